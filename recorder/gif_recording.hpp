// An animated, looping GIF. Browsers stretch delays under two hundredths of
// a second to ten, so every second picture is kept (35 a second) and each
// one's delay, two or three hundredths, is rounded from the emulated times
// so that the animation keeps the run's pace on average. Each picture is
// stored as the rectangle that changed, with unchanged pixels transparent
// where that makes the rows more uniform (and so smaller once compressed).
#pragma once

#include "process/pending_output.hpp"
#include "recorder/gif_encoder.hpp"
#include "recorder/palette_matcher.hpp"
#include "recorder/recording.hpp"

#include <array>
#include <optional>
#include <vector>

namespace recorder {

class GifRecording final : public Recording
{
  public:
    // `picture_period`: a retrace to the next, in the program's mode.
    GifRecording(const std::filesystem::path& target, Sizing sizing,
                 emulator::Picoseconds picture_period);

    // Thins out and converts on the emulating thread: a picture to keep,
    // at the recording's size, each pixel a palette index.
    const emulator::Frame* Prepare(const emulator::Frame& picture, bool last_of_mode) override;
    void Take(const emulator::Frame& picture, bool last_of_mode) override;
    void Finish() override;

  private:
    struct Picture
    {
        std::vector<uint8_t> indices;
        std::vector<Xrgb> colours;
        std::array<emulator::Rgb, 256> palette{};
        emulator::Picoseconds time = 0;
    };
    struct Rectangle
    {
        unsigned left = 0;
        unsigned top = 0;
        unsigned width = 0;
        unsigned height = 0;
    };

    void Convert(const emulator::Frame& frame, emulator::Frame& converted);
    void Emit(const Picture& picture, emulator::Picoseconds until);
    void Open(const Picture& picture);
    Rectangle Changed(const Picture& picture) const;
    std::optional<uint8_t> TransparentIndex(const Picture& picture, const Rectangle& box) const;
    void PutImage(const Picture& picture, const Rectangle& box, std::optional<uint8_t> transparent);
    // Throws when the file could not be written.
    void Check() const;

    process::PendingFile file_;
    emulator::Picoseconds picture_period_;

    // The emulating thread's (Prepare).
    ScalerForFrames scaler_;
    PaletteMatcher matcher_;
    uint64_t retrace_pictures_ = 0;
    emulator::Frame prepared_;
    std::vector<Xrgb> scaled_;

    // The encoding thread's (Take, Finish).
    GifEncoder gif_;
    Size size_;
    std::array<emulator::Rgb, 256> global_palette_{};

    Picture pending_;
    Picture incoming_;
    bool have_pending_ = false;
    emulator::Picoseconds last_seen_ = 0;

    emulator::Picoseconds start_ = 0;
    unsigned elapsed_ = 0; // hundredths written so far
    bool opened_ = false;
    uint64_t images_ = 0;
    std::vector<Xrgb> canvas_; // what a viewer shows after the last image
    std::vector<uint8_t> line_;
};

} // namespace recorder
