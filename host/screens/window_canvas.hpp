// What the window shows, drawn on the CPU into the window's own pixels and
// handed to the display server: the adapter's picture or the X-ray, scaled
// to the window with black bars round it, or a blank for the text modes.
// After a picture drawn whole, only the pixels that change are drawn and
// handed on.
#pragma once

#include "emulator/frame.hpp"
#include "presentation/sharp_bilinear.hpp"
#include "presentation/window_geometry.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace host {

// The window system counts pixels in signed ints, never negative ones.
inline presentation::Size SizeOf(int width, int height)
{
    return {static_cast<unsigned>(std::max(width, 0)), static_cast<unsigned>(std::max(height, 0))};
}

class WindowCanvas
{
  public:
    explicit WindowCanvas(SDL_Window* window) : window_(window) {}
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    // `frame` scaled into the window; `whole_pixels` enlarges by whole
    // numbers only. False where nothing could be drawn.
    bool Draw(const emulator::Frame& frame, bool whole_pixels);
    // Black all over, for the text modes.
    void Blank();
    // The window changed size or was exposed: the next drawing lays out and
    // draws afresh.
    void Invalidate()
    {
        layout_stale_ = true;
        blank_shown_ = false;
    }

    // The picture's pixel under a point of the window, in the window's
    // coordinates, as last drawn.
    std::optional<presentation::Point> PictureAt(int x, int y) const;

  private:
    bool Layout(presentation::Size picture, bool whole_pixels);
    bool DrawLaidOut(const emulator::Frame& frame);
    bool Update(const SDL_Rect* part = nullptr);

    SDL_Window* window_;
    // The window's own pixels: the picture is scaled straight into them, so
    // it is written once a frame. Owned by the window, renewed when it
    // resizes.
    SDL_Surface* surface_ = nullptr;
    // Where the window's pixels are not 0x00RRGGBB words: the picture is
    // scaled here and converted into the window by one blit.
    SDL_Surface* staging_ = nullptr;
    presentation::Size picture_size_;
    bool whole_pixels_ = false;
    presentation::Size window_size_;
    presentation::ScalePlan plan_;
    presentation::SharpBilinear scaler_;
    bool layout_stale_ = true;
    // The window's pixels hold nothing drawn for this layout yet: bars and
    // picture are drawn whole, after which only what changes is.
    bool drawn_whole_ = false;
    bool blank_shown_ = false;
};

} // namespace host
