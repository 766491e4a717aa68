/*
 * Runs a program on the virtual clock with a probe in place of its screen. Each picture reaches
 * Present(), where the earlier ones only extend the X-ray's timeline; the wanted one fills the
 * capture and requests the stop. CaptureXray() owns the capture and the stop request, which the
 * probe holds by reference.
 */
#include "tests/support/xray_run.hpp"

#include "runs/program_run.hpp"
#include "xray/run_xray.hpp"

#include <utility>

namespace testing_support {

namespace {

class XrayProbe final : public emulator::Screen
{
  public:
    XrayProbe(uint64_t number, XrayCapture& capture, emulator::StopRequest& stop)
        : number_(number), capture_(capture), stop_(stop)
    {
    }
    Scan Pictures() const override { return Scan::AsTheBeamShows; }
    emulator::AdapterWatch& Watch() { return watch_; }

    void Present(const emulator::Frame& frame) override
    {
        // The wanted picture's accesses start where the one before it ended: for number 5, picture
        // 4 sets the beginning and picture 5 the end. Number 0 has no predecessor and keeps the
        // initial 0.
        if (frame.number + 1 == number_) {
            capture_.frame_begin = capture_.log.accesses.size();
        }
        // Pictures still arriving after the stop request must not alter the capture.
        if (stop_.Requested()) {
            return;
        }
        const emulator::AdapterView view = watch_.View(frame);
        if (frame.number != number_) {
            run_xray_.Mark(view); // the timeline, as the X-ray of a whole run has it
            return;
        }
        capture_.frame_end = capture_.log.accesses.size();
        run_xray_.Compose(view, {}, capture_.image);
        // The same view with an empty store list, composed without the timeline gathered in
        // `run_xray_`.
        const std::vector<emulator::StoreEvent> none;
        xray::Compose(
            {view.picture, view.vga, view.timing, none, view.written_planes, view.written_entries},
            capture_.image_no_stores);
        capture_.dots = xray::StoreDots(view);
        capture_.picture = frame;
        capture_.kept.Take(view);
        capture_.dac = view.vga.dac.Entries();
        capture_.timing = view.timing;
        stop_.Request(0);
    }

  private:
    uint64_t number_;
    XrayCapture& capture_;
    emulator::StopRequest& stop_;
    emulator::AdapterWatch watch_;
    xray::RunXray run_xray_;
};

} // namespace

XrayCapture CaptureXray(runs::Program program, uint64_t number, pc::TimeOfDay time_of_day,
                        bool attach_log)
{
    XrayCapture capture;
    emulator::StopRequest stop;
    XrayProbe probe(number, capture, stop);
    runs::RunParts parts{.stop = &stop, .watch = &probe.Watch()};
    if (attach_log) {
        // The log can attach only once the run has made its machine, hence a callback.
        parts.switched_on = [&capture](emulator::Machine& machine) {
            machine.SystemBus().Attach(capture.log);
        };
    }
    // If the run ends before the wanted picture, the images stay as default-constructed.
    runs::RunOnVirtualClock(program, probe, time_of_day, parts);
    return capture;
}

} // namespace testing_support
