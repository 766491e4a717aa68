#include "emulator/screens/terminal_screen.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace emulator {

namespace {

// How long the way out waits for a terminal that takes nothing.
constexpr int LeaveTimeoutMs = 2000;
constexpr size_t RecordedFrames = 8192;

} // namespace

std::unique_ptr<TerminalScreen> TerminalScreen::Open(ColourDepth depth)
{
    if (isatty(STDOUT_FILENO) == 0) {
        return nullptr;
    }
    // A description of our own, so that not blocking stays ours: standard
    // output is shared with the shell.
    char path[256];
    if (ttyname_r(STDOUT_FILENO, path, sizeof path) != 0) {
        return nullptr;
    }
    const int fd = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<TerminalScreen>(fd, depth);
}

TerminalScreen::TerminalScreen(int fd, ColourDepth depth) : depth_(depth), output_(fd), session_(fd)
{
    statistics_.bytes_per_frame.reserve(RecordedFrames);
}

TerminalScreen::~TerminalScreen()
{
    LeaveGraphics();
}

void TerminalScreen::Present(const Frame& frame)
{
    if (output_.Failed()) {
        // The terminal is gone: drawing ends quietly, the run goes on.
        LeaveGraphics();
        return;
    }
    if (frame.kind != Frame::Kind::Graphics) {
        return;
    }
    ++statistics_.frames_offered;
    if (!in_graphics_) {
        EnterGraphics();
    }
    if (session_.TakeResize() || frame.width != source_width_ || frame.height != source_height_) {
        LayOut(frame);
    }
    output_.Pump();
    if (!output_.Idle()) {
        ++statistics_.frames_dropped;
        return;
    }
    Compose(frame);
    std::string& out = output_.Buffer();
    encoder_.Encode(depth_, out);
    if (out.empty()) {
        return;
    }
    ++statistics_.frames_drawn;
    if (statistics_.bytes_per_frame.size() < RecordedFrames) {
        statistics_.bytes_per_frame.push_back(static_cast<unsigned>(out.size()));
    }
    output_.Pump();
}

void TerminalScreen::ModeSet(uint8_t mode, bool text)
{
    (void)mode;
    if (!text) {
        // Graphics start with the first frame.
        return;
    }
    LeaveGraphics();
    // As the video BIOS does: a cleared screen, the cursor at the top left.
    if (!output_.Failed()) {
        output_.Buffer().append(ClearTextSequence);
        output_.Drain(LeaveTimeoutMs);
    }
}

void TerminalScreen::Idle()
{
    output_.Pump();
}

void TerminalScreen::EnterGraphics()
{
    // Nothing is pending outside graphics: every way out drains.
    output_.Buffer().append(EnterGraphicsSequence);
    session_.GraphicsEntered();
    in_graphics_ = true;
    source_width_ = 0; // lay out afresh on the clean screen
    output_.Pump();
}

void TerminalScreen::LeaveGraphics()
{
    if (!in_graphics_) {
        return;
    }
    in_graphics_ = false;
    if (!output_.Drain(LeaveTimeoutMs)) {
        output_.Discard();
    }
    output_.Buffer().append(LeaveGraphicsSequence);
    output_.Drain(LeaveTimeoutMs);
    session_.GraphicsLeft();
}

void TerminalScreen::LayOut(const Frame& frame)
{
    unsigned columns = 0;
    unsigned rows = 0;
    if (!session_.Size(columns, rows)) {
        columns = 80;
        rows = 24;
    }
    source_width_ = frame.width;
    source_height_ = frame.height;
    const PictureFit fit = FitPicture(columns, rows);
    MapAxis(columns, fit.left, fit.width, frame.width, column_source_);
    MapAxis(2 * rows, fit.top, fit.height, frame.height, row_source_);
    encoder_.Resize(columns, rows);
}

void TerminalScreen::Compose(const Frame& frame)
{
    for (size_t i = 0; i < frame.colours.size(); ++i) {
        colours_[i] = TerminalColour(frame.colours[i], depth_);
    }
    const uint32_t border = TerminalColour({0, 0, 0}, depth_);
    const auto pixel = [&](uint32_t x, uint32_t y) {
        return x == OutsidePicture || y == OutsidePicture ? border : colours_[frame.Pixel(x, y)];
    };
    CellColours* cell = encoder_.Cells().data();
    const unsigned columns = encoder_.Columns();
    for (unsigned row = 0; row < encoder_.Rows(); ++row) {
        const uint32_t top = row_source_[2 * row];
        const uint32_t bottom = row_source_[2 * row + 1];
        for (unsigned column = 0; column < columns; ++column) {
            const uint32_t x = column_source_[column];
            *cell++ = {pixel(x, top), pixel(x, bottom)};
        }
    }
}

} // namespace emulator
