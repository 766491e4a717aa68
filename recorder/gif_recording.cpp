/*
 * Turns the run's pictures into an animated GIF, holding one picture back because its delay is
 * known only when the next different one arrives. Prepare drops every other picture and converts
 * the rest to palette indices at the recording's size; Take compares each arrival with pending_
 * and passes the held one to Emit; Finish emits the last one and commits the file. Emit works
 * against canvas_, which mirrors what is on the viewer's screen, so pictures must be emitted in
 * the order of their times.
 */
#include "recorder/gif_recording.hpp"

#include "recorder/printable.hpp"
#include "recorder/record_error.hpp"

#include <algorithm>
#include <cerrno>

namespace recorder {

namespace {

using emulator::Picoseconds;
using presentation::ToXrgb;

constexpr Picoseconds Hundredth = emulator::Milliseconds(10);
constexpr unsigned ShortestDelay = 2; // hundredths; browsers slow anything shorter

// Rounds to the nearest hundredth by adding half of one first: 28.5 ms gives (28.5 + 5) / 10 = 3,
// and 114.1 ms gives 11.
unsigned Hundredths(Picoseconds time)
{
    return static_cast<unsigned>((time + Hundredth / 2) / Hundredth);
}

} // namespace

std::unique_ptr<Recording> MakeGifRecording(const std::filesystem::path& target, Sizing sizing,
                                            Picoseconds picture_period)
{
    return std::make_unique<GifRecording>(target, sizing, picture_period);
}

// gif_ is built on the stream of file_, so file_ has to stay declared before gif_ in the class:
// members are constructed in that order and destroyed in reverse.
GifRecording::GifRecording(const std::filesystem::path& target, Sizing sizing,
                           Picoseconds picture_period)
    : file_(target), picture_period_(picture_period), scaler_(sizing), gif_(file_.Stream())
{
}

const emulator::Frame* GifRecording::Prepare(const emulator::Frame& picture, bool last_of_mode)
{
    // Every second picture of the retrace rhythm, and every last picture of
    // a mode.
    if (!last_of_mode && retrace_pictures_++ % 2 != 0) {
        // Null means the picture is dropped. A last picture of a mode skips the count altogether,
        // so it does not shift which of the following pictures are kept.
        return nullptr;
    }
    Convert(picture, prepared_);
    // The caller gets a pointer to a member that the next kept picture overwrites.
    return &prepared_;
}

void GifRecording::Take(const emulator::Frame& picture, bool last_of_mode)
{
    (void)last_of_mode;
    // The first picture fixes the size of the whole GIF.
    if (size_.width == 0) {
        size_ = {picture.width, picture.height};
    }
    incoming_.time = picture.time;
    incoming_.palette = picture.colours;
    incoming_.indices = picture.pixels;
    incoming_.colours.resize(picture.pixels.size());
    std::array<Xrgb, 256> shown{};
    // The palette is translated once per picture, so each pixel costs only a table lookup.
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i] = ToXrgb(picture.colours[i]);
    }
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        incoming_.colours[i] = shown[picture.pixels[i]];
    }
    // Set before the comparison, so that a repeated picture still lengthens the time Finish gives
    // to the last one.
    last_seen_ = picture.time;
    if (have_pending_) {
        // Compares the colours shown, not the indices: a picture that uses other indices for the
        // same colours counts as a repeat.
        if (incoming_.colours == pending_.colours) {
            return; // the picture before goes on showing
        }
        // A picture close behind the one before replaces it: a GIF cannot
        // show anything shorter than two hundredths.
        if (incoming_.time - pending_.time >= picture_period_) {
            Emit(pending_, incoming_.time);
        }
    }
    // Swapping instead of copying lets the old picture's buffers be filled again by the next Take.
    std::swap(pending_, incoming_);
    have_pending_ = true;
}

void GifRecording::Finish()
{
    RequireSomePicture(have_pending_);
    // The last picture shows as long as every other: two retraces.
    Emit(pending_, last_seen_ + 2 * picture_period_);
    // Closing may still write, so its errors are checked before the commit: Check throws, and the
    // file is then not committed.
    gif_.Close();
    Check();
    file_.Commit();
}

// Scales one picture into `converted`. Where the scaler keeps indices they are scaled directly;
// otherwise the picture is scaled as colours and each is matched back to an entry of the picture's
// own palette.
void GifRecording::Convert(const emulator::Frame& frame, emulator::Frame& converted)
{
    PictureScaler& scaler = scaler_.For(frame);
    converted.kind = emulator::Frame::Kind::Graphics;
    converted.number = frame.number;
    converted.time = frame.time;
    converted.width = static_cast<unsigned>(scaler.Target().width);
    converted.height = static_cast<unsigned>(scaler.Target().height);
    converted.colours = frame.colours;
    if (scaler.KeepsIndices()) {
        scaler.ScaleIndices(frame, converted.pixels);
        return;
    }
    scaler.ScaleColours(frame, scaled_);
    matcher_.Use(frame.colours);
    converted.pixels.resize(scaled_.size());
    // Pixels come in runs of one colour: each run is looked up once.
    Xrgb before = 0;
    uint8_t index = 0;
    for (size_t i = 0; i < scaled_.size(); ++i) {
        // The first pixel needs its own test, since its colour may equal the 0 that `before`
        // starts with.
        if (i == 0 || scaled_[i] != before) {
            before = scaled_[i];
            index = matcher_.IndexOf(before);
        }
        converted.pixels[i] = index;
    }
}

void GifRecording::Emit(const Picture& picture, Picoseconds until)
{
    // Opening waits for the first picture, which supplies the start time and the global palette.
    if (!opened_) {
        Open(picture);
    }
    // Both calls compare with canvas_ as the previous image left it, so they must run before
    // PutImage updates it.
    const Rectangle box = Changed(picture);
    const std::optional<uint8_t> transparent = TransparentIndex(picture, box);
    // Ends are rounded from the start of the recording, not from picture to picture, so rounding
    // errors do not add up: ends at 28.5, 57.1, 85.6 and 114.1 ms become 3, 6, 9 and 11, which
    // gives delays of 3, 3, 3 and 2.
    const unsigned end = Hundredths(until - start_);
    // The comparison keeps the unsigned subtraction from wrapping when raised delays have run
    // ahead of the clock; later delays then shrink until elapsed_ has caught up.
    const unsigned delay = std::max(ShortestDelay, end > elapsed_ ? end - elapsed_ : 0);
    elapsed_ += delay;

    gif_.BeginImage({box.left, box.top, box.width, box.height}, delay, transparent,
                    picture.palette == global_palette_ ? nullptr : &picture.palette);
    PutImage(picture, box, transparent);
    gif_.EndImage();
    Check();
    ++images_;
}

void GifRecording::Open(const Picture& picture)
{
    opened_ = true;
    start_ = picture.time;
    const auto pixels = picture.indices.size();
    // Widening one factor to size_t makes the product a size_t, so it is not cut to the width of
    // unsigned.
    if (size_.width == 0 || size_t{size_.width} * size_.height != pixels) {
        throw RecordError("cannot make " + Printable(file_.Target().string()) +
                          ": unexpected picture size");
    }
    canvas_.assign(pixels, 0);
    global_palette_ = picture.palette;
    gif_.Open(size_.width, size_.height, global_palette_);
}

GifRecording::Rectangle GifRecording::Changed(const Picture& picture) const
{
    const unsigned width = size_.width;
    const unsigned height = size_.height;
    if (images_ == 0) {
        return {0, 0, width, height}; // the first image covers the screen
    }
    // The edges start crossed over, so left stays greater than right unless some pixel differs.
    unsigned left = width;
    unsigned right = 0;
    unsigned top = height;
    unsigned bottom = 0;
    for (unsigned y = 0; y < height; ++y) {
        const Xrgb* now = &picture.colours[y * width];
        const Xrgb* shown = &canvas_[y * width];
        for (unsigned x = 0; x < width; ++x) {
            if (now[x] != shown[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    if (left > right) {
        // This happens when a short-lived picture was replaced by one equal to the image before
        // it; an image is still written, because it carries the delay.
        return {0, 0, 1, 1}; // nothing changed: one pixel, as it is
    }
    // Both edges are inclusive: changes in columns 10 to 14 make a width of 5.
    return {left, top, right - left + 1, bottom - top + 1};
}

// Looks for a palette index that no changed pixel in the box uses, and returns it only if drawing
// the unchanged pixels with it saves runs. Unchanged pixels may use that index themselves, as they
// are all replaced by it.
std::optional<uint8_t> GifRecording::TransparentIndex(const Picture& picture,
                                                      const Rectangle& box) const
{
    const auto width = static_cast<size_t>(size_.width);
    std::array<bool, 256> used{};
    for (unsigned y = box.top; y < box.top + box.height; ++y) {
        for (unsigned x = box.left; x < box.left + box.width; ++x) {
            const size_t at = y * width + x;
            if (picture.colours[at] != canvas_[at]) {
                used[picture.indices[at]] = true;
            }
        }
    }
    const auto free = std::find(used.begin(), used.end(), false);
    if (free == used.end()) {
        return std::nullopt;
    }
    const auto candidate = static_cast<uint8_t>(free - used.begin());
    // Runs of equal values along each row, with and without transparency:
    // fewer runs compress better.
    size_t opaque_runs = 0;
    size_t transparent_runs = 0;
    for (unsigned y = box.top; y < box.top + box.height; ++y) {
        // No index is -1, so the first pixel of each row starts a run.
        int opaque_before = -1;
        int transparent_before = -1;
        for (unsigned x = box.left; x < box.left + box.width; ++x) {
            const size_t at = y * width + x;
            const int opaque = picture.indices[at];
            // In a row of indices 5 7 5 9 where only the 9 changed, the candidate is 0: the opaque
            // row has four runs, the transparent one (0 0 0 9) two.
            const int transparent = picture.colours[at] != canvas_[at] ? opaque : candidate;
            opaque_runs += opaque != opaque_before;
            transparent_runs += transparent != transparent_before;
            opaque_before = opaque;
            transparent_before = transparent;
        }
    }
    if (transparent_runs < opaque_runs) {
        return candidate;
    }
    return std::nullopt;
}

void GifRecording::PutImage(const Picture& picture, const Rectangle& box,
                            std::optional<uint8_t> transparent)
{
    const auto width = static_cast<size_t>(size_.width);
    line_.resize(box.width);
    for (unsigned y = box.top; y < box.top + box.height; ++y) {
        for (unsigned x = box.left; x < box.left + box.width; ++x) {
            const size_t at = y * width + x;
            const bool same = picture.colours[at] == canvas_[at];
            line_[x - box.left] = same && transparent ? *transparent : picture.indices[at];
            // Pixels outside the box already match, so after the last row canvas_ equals the whole
            // picture.
            canvas_[at] = picture.colours[at];
        }
        gif_.PutRow(line_);
    }
}

void GifRecording::Check() const
{
    if (gif_.Error() != 0) {
        errno = gif_.Error();
        ThrowSystemError("cannot write " + Printable(file_.Target().string()));
    }
}

} // namespace recorder
