// What a recording takes from the machine: every graphics picture the screen
// is handed, in order, inside a span of emulated time, passed on to a sink
// (a file writer, a test). Text pictures are not recorded.
#pragma once

#include "emulator/screen.hpp"

#include <exception>
#include <optional>
#include <vector>

namespace runs {

// The pictures wanted, by emulated time since power-on, both ends included.
struct Span
{
    emulator::Picoseconds from = 0;
    std::optional<emulator::Picoseconds> to;
    bool Holds(emulator::Picoseconds time) const { return time >= from && (!to || time <= *to); }
};

class PictureSink
{
  public:
    virtual ~PictureSink() = default;
    // One picture; `last_of_mode` when it is the finished picture before a
    // mode set, taken off the retrace rhythm. The frame is valid only for
    // the call. May throw: the capture then stops.
    virtual void Take(const emulator::Frame& picture, bool last_of_mode) = 0;
};

class Capture final : public emulator::Screen
{
  public:
    // `scan`: AsTheBeamShows or Settled.
    Capture(PictureSink& sink, Scan scan, Span span = {}) : sink_(sink), scan_(scan), span_(span) {}

    void Present(const emulator::Frame& frame) override { Offer(frame, false); }
    void BeforeModeSet(const emulator::Frame& settled) override { Offer(settled, true); }
    Scan Pictures() const override { return scan_; }

    // What the sink threw, if it did; it was handed nothing after that.
    std::exception_ptr Failure() const { return failure_; }

  private:
    void Offer(const emulator::Frame& frame, bool last_of_mode)
    {
        if (failure_ || frame.kind != emulator::Frame::Kind::Graphics || frame.width == 0 ||
            !span_.Holds(frame.time)) {
            return;
        }
        try {
            sink_.Take(frame, last_of_mode);
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    PictureSink& sink_;
    Scan scan_;
    Span span_;
    std::exception_ptr failure_;
};

// A picture kept whole; `last_of_mode` as for PictureSink::Take.
struct Shown
{
    emulator::Frame frame;
    bool last_of_mode = false;
};

// Keeps every picture it takes, in order: for spans short enough to hold.
class KeptPictures final : public PictureSink
{
  public:
    void Take(const emulator::Frame& picture, bool last_of_mode) override
    {
        pictures.push_back({picture, last_of_mode});
    }
    std::vector<Shown> pictures;
};

// Screens the caller keeps, behind one machine: every call goes to each in
// turn; the first chooses the pictures.
class TeeScreen final : public emulator::Screen
{
  public:
    explicit TeeScreen(std::vector<emulator::Screen*> screens) : screens_(std::move(screens)) {}

    void Present(const emulator::Frame& frame) override
    {
        for (emulator::Screen* screen : screens_) {
            screen->Present(frame);
        }
    }
    void ModeSet(uint8_t mode, bool text) override
    {
        for (emulator::Screen* screen : screens_) {
            screen->ModeSet(mode, text);
        }
    }
    void BeforeModeSet(const emulator::Frame& settled) override
    {
        for (emulator::Screen* screen : screens_) {
            screen->BeforeModeSet(settled);
        }
    }
    Scan Pictures() const override { return screens_.front()->Pictures(); }
    // The first screen that wants a watch has it.
    emulator::AdapterWatch* WantedWatch() override
    {
        for (emulator::Screen* screen : screens_) {
            if (emulator::AdapterWatch* watch = screen->WantedWatch()) {
                return watch;
            }
        }
        return nullptr;
    }

  private:
    std::vector<emulator::Screen*> screens_;
};

} // namespace runs
