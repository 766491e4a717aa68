/*
 * Draws frames into an SDL window's surface by software and hands only the changed part to the
 * display server where it can. A frame passes through Layout, which fits it to the window and
 * picks the drawing surface, then DrawLaidOut, which scales, copies and updates. A refused update
 * or a blanked window marks the layout stale, so the next frame fetches the surface again and is
 * painted whole.
 */
#include "host/screens/window_canvas.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace host {

namespace {

SDL_Rect ToSdl(const presentation::Rect& rect)
{
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

} // namespace

// Only the staging surface is freed here; the window's surface belongs to SDL.
WindowCanvas::~WindowCanvas()
{
    if (staging_ != nullptr) {
        SDL_FreeSurface(staging_);
    }
}

bool WindowCanvas::Draw(const emulator::Frame& frame, bool whole_pixels)
{
    // Cleared before drawing, even if that fails, so a later Blank paints again.
    blank_shown_ = false;
    return Layout({frame.width, frame.height}, whole_pixels) && DrawLaidOut(frame);
}

std::optional<presentation::Point> WindowCanvas::PictureAt(int x, int y) const
{
    int points_wide = 0;
    int points_high = 0;
    SDL_GetWindowSize(window_, &points_wide, &points_high);
    // Rejected before the casts below, where -1 would turn into a huge unsigned coordinate.
    if (x < 0 || y < 0) {
        return std::nullopt;
    }
    // The position is in window points while the layout is in surface pixels, and the two differ
    // on high-density displays; both sizes go along so that it can be converted.
    return presentation::PictureAt(picture_size_, plan_.target, window_size_,
                                   SizeOf(points_wide, points_high),
                                   {static_cast<unsigned>(x), static_cast<unsigned>(y)});
}

// Hands the window's pixels to the display server: all of them, or only
// the part given.
bool WindowCanvas::Update(const SDL_Rect* part)
{
    const int refused = part != nullptr ? SDL_UpdateWindowSurfaceRects(window_, part, 1)
                                        : SDL_UpdateWindowSurface(window_);
    if (refused != 0) {
        // The surface went stale (a resize not yet seen): fetch it again.
        layout_stale_ = true;
        return false;
    }
    return true;
}

void WindowCanvas::Blank()
{
    // Text modes show nothing here: their text went to the terminal.
    if (blank_shown_) {
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // The picture drawn before is gone: the next one is laid out afresh.
    layout_stale_ = true;
    // Stays false when the update is refused, so the next call tries again instead of returning
    // early.
    blank_shown_ = Update();
}

bool WindowCanvas::Layout(presentation::Size picture, bool whole_pixels)
{
    if (!layout_stale_ && picture == picture_size_ && whole_pixels == whole_pixels_) {
        return surface_ != nullptr;
    }
    layout_stale_ = false;
    // Makes the next draw paint the bars and send the full surface.
    drawn_whole_ = false;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) {
        return false;
    }
    window_size_ = SizeOf(surface_->w, surface_->h);
    plan_ = whole_pixels ? presentation::PlanWholeScale(picture, window_size_)
                         : presentation::PlanScale(picture, window_size_);
    whole_pixels_ = whole_pixels;
    scaler_.Prepare(picture, plan_);
    picture_size_ = picture;
    const presentation::Size output = scaler_.Output();
    if (output.width == 0 || output.height == 0) {
        return false; // minimised: nothing to show
    }
    // In this format the scaler can write straight into the window's surface; any other needs a
    // staging surface and a converting blit.
    const bool direct = surface_->format->format == SDL_PIXELFORMAT_RGB888;
    if (staging_ != nullptr && (direct || SizeOf(staging_->w, staging_->h) != output)) {
        SDL_FreeSurface(staging_);
        staging_ = nullptr;
    }
    if (!direct && staging_ == nullptr) {
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(output.width),
                                                  static_cast<int>(output.height), 32,
                                                  SDL_PIXELFORMAT_RGB888);
        if (staging_ == nullptr) {
            // With no surface recorded, later calls for the same layout also report failure until
            // something marks it stale.
            surface_ = nullptr;
            return false;
        }
    }
    return true;
}

bool WindowCanvas::DrawLaidOut(const emulator::Frame& frame)
{
    const presentation::Rect& box = plan_.target;
    // For a 1000x800 window and a target of 800x700 at (100, 50), the top and bottom bars are
    // 1000x50 at y 0 and 750, and the side bars 100x700 at x 0 and 900.
    if (!drawn_whole_) {
        // Black bars round the picture, never under it: each pixel drawn once.
        const std::array<SDL_Rect, 4> bars{{
            ToSdl({0, 0, window_size_.width, box.y}),
            ToSdl({0, box.Bottom(), window_size_.width, window_size_.height - box.Bottom()}),
            ToSdl({0, box.y, box.x, box.height}),
            ToSdl({box.Right(), box.y, window_size_.width - box.Right(), box.height}),
        }};
        SDL_FillRects(surface_, bars.data(), static_cast<int>(bars.size()),
                      SDL_MapRGB(surface_->format, 0, 0, 0));
        scaler_.Forget();
    }

    // The scaler writes 0x00RRGGBB words, the window's own format or the
    // staging surface's.
    SDL_Surface* canvas = staging_ != nullptr ? staging_ : surface_;
    // The staging surface holds the picture alone, from its own corner; the window's surface needs
    // the target's offset.
    const auto left = static_cast<ptrdiff_t>(staging_ != nullptr ? 0u : box.x);
    const auto top = static_cast<ptrdiff_t>(staging_ != nullptr ? 0u : box.y);
    if (SDL_LockSurface(canvas) != 0) {
        return false;
    }
    // The pitch is in bytes and may exceed the visible row, so rows are stepped by it, not by the
    // width.
    auto* pixels = static_cast<std::byte*>(canvas->pixels) + top * canvas->pitch +
                   left * static_cast<ptrdiff_t>(sizeof(presentation::Xrgb));
    const bool drawn = scaler_.Draw(frame, pixels, canvas->pitch);
    // Unlocked before the blit below, since SDL does not blit from a locked surface.
    SDL_UnlockSurface(canvas);
    if (!drawn) {
        scaler_.Forget();
        return false;
    }
    // Only what changed goes on to the window and to the display server.
    const presentation::Rect changed = scaler_.Changed();
    // An unchanged picture needs no update once the window has been sent whole; before that, the
    // bars still have to go out.
    if (changed.width == 0) {
        return drawn_whole_ || Update();
    }
    if (staging_ != nullptr) {
        SDL_Rect from = ToSdl(changed);
        // Changed areas are relative to the picture, so the target's corner is added to find them
        // in the window.
        SDL_Rect to = ToSdl({box.x + changed.x, box.y + changed.y, changed.width, changed.height});
        SDL_BlitSurface(staging_, &from, surface_, &to);
    }
    // The first update after a layout covers the full window because the bars lie outside the
    // changed area.
    if (!drawn_whole_) {
        drawn_whole_ = Update();
        return drawn_whole_;
    }
    const SDL_Rect part =
        ToSdl({box.x + changed.x, box.y + changed.y, changed.width, changed.height});
    return Update(&part);
}

} // namespace host
