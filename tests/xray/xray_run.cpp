/*
 * Runs a program on an emulated machine until a chosen picture is presented, and returns that
 * picture's X-ray with the state behind it. The probe is the machine's screen: it fills the
 * caller's capture through a reference, then requests a stop, which unwinds the program as an
 * exception.
 */
#include "tests/xray/xray_run.hpp"

#include "emulator/current_machine.hpp"

#include <utility>

namespace testing_support {

namespace {

class XrayProbe final : public emulator::Screen
{
  public:
    XrayProbe(uint64_t number, XrayCapture& capture, emulator::StopRequest& stop)
        : number_(number), capture_(capture), stop_(stop)
    {
        watch_.SetOn(true);
    }
    Scan Pictures() const override { return Scan::AsTheBeamShows; }
    emulator::AdapterWatch* Watch() override { return &watch_; }

    void Present(const emulator::Frame& frame) override
    {
        // For number 5, picture 4 sets the start and picture 5 the end, so the log entries from
        // frame_begin up to but excluding frame_end came between the two.
        if (frame.number + 1 == number_) {
            capture_.frame_begin = capture_.log.size();
        }
        // Once a stop is requested, later pictures leave the capture as it is.
        if (frame.number != number_ || stop_.Requested()) {
            return;
        }
        capture_.frame_end = capture_.log.size();
        const emulator::AdapterView view = watch_.View(frame);
        host::xray::Compose(view, capture_.image);
        // The second image differs in input only by its empty store list.
        const std::vector<emulator::StoreEvent> none;
        host::xray::Compose(
            {view.picture, view.vga, view.timing, none, view.written_planes, view.written_entries},
            capture_.image_no_stores);
        capture_.dots = host::xray::StoreDots(view);
        capture_.picture = frame;
        capture_.dac = view.vga.dac.Entries();
        capture_.timing = view.timing;
        stop_.Request(0);
    }

  private:
    uint64_t number_;
    XrayCapture& capture_;
    emulator::StopRequest& stop_;
    emulator::AdapterWatch watch_;
};

} // namespace

XrayCapture CaptureXray(runs::Program program, uint64_t number, pc::TimeOfDay time_of_day,
                        bool attach_log)
{
    // Declared before the machine, so both outlive the probe that refers to them.
    XrayCapture capture;
    emulator::StopRequest stop;
    emulator::MachineOptions options;
    options.screen = std::make_unique<XrayProbe>(number, capture, stop);
    options.host = std::make_unique<emulator::FixedHost>(time_of_day);
    options.stop = &stop;
    emulator::Machine machine(std::move(options));
    if (attach_log) {
        machine.SystemBus().AttachLog(&capture.log);
    }
    emulator::ScopedMachine installed(machine);
    try {
        runs::EntryOf(program)();
    } catch (const emulator::RunStopped&) {
    }
    return capture;
}

} // namespace testing_support
