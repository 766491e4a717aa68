// The page's scrubber: the X-ray of any picture of a whole run, made by
// running the same program on the virtual clock, with the same time of day,
// up to that picture. It runs in a module of its own beside the one that
// runs the demo (the programs keep their state in globals, which a run in
// the same module would share), and synchronously: nothing waits.
#include "emulator/adapter_watch.hpp"
#include "emulator/current_machine.hpp"
#include "runs/programs.hpp"
#include "web/page_arguments.hpp"
#include "web/page_outlet.hpp"
#include "xray/run_xray.hpp"

#include <cstddef>
#include <memory>
#include <vector>

// Implemented by the page (page_library.js).
extern "C" void PagePresentScrubbed(const uint8_t* rgba, unsigned width, unsigned height,
                                    uint32_t number);

namespace {

// Watches the whole run from power-on, and composes the X-ray of the picture
// asked for. The page's module unwinds no exception, so the run is not
// stopped there (a stop ends a run by one): it goes on to its end, quickly,
// with the watch let go.
class XrayAtPicture final : public emulator::Screen
{
  public:
    explicit XrayAtPicture(uint64_t number) : number_(number) {}
    emulator::AdapterWatch watch;
    emulator::Frame xray;
    bool found = false;
    emulator::Bus* bus = nullptr;

    void Present(const emulator::Frame& frame) override { Offer(frame); }
    // A mode change's last picture has a number of its own too.
    void BeforeModeSet(const emulator::Frame& settled) override { Offer(settled); }

  private:
    void Offer(const emulator::Frame& frame)
    {
        if (found || frame.kind != emulator::Frame::Kind::Graphics) {
            return;
        }
        const emulator::AdapterView view = watch.View(frame);
        run_xray_.Mark(view);
        if (frame.number == number_) {
            run_xray_.Compose(view, {}, xray);
            found = true;
            bus->Detach(watch);
        }
    }

    uint64_t number_;
    xray::RunXray run_xray_;
};

// The number of the last graphics picture a run hands on, at a retrace or
// at a mode set. Only the numbers matter: each picture is fetched at once.
class LastGraphicsPicture final : public emulator::Screen
{
  public:
    uint64_t number = 0;
    void Present(const emulator::Frame& frame) override { Offer(frame); }
    void BeforeModeSet(const emulator::Frame& settled) override { Offer(settled); }
    Scan Pictures() const override { return Scan::Settled; }

  private:
    void Offer(const emulator::Frame& frame)
    {
        if (frame.kind == emulator::Frame::Kind::Graphics) {
            number = frame.number;
        }
    }
};

void PresentXray(const emulator::Frame& xray)
{
    std::vector<uint8_t> rgba;
    web::RgbaOf(xray, rgba);
    PagePresentScrubbed(rgba.data(), xray.width, xray.height, static_cast<uint32_t>(xray.number));
}

} // namespace

extern "C" {

// The X-ray of picture `number` of program `demo` (as ProgramName numbers
// them) run from power-on with the DOS clock at `time_of_day` (centiseconds
// since midnight), handed to the page. Returns 0, or -1 where the run has
// no such graphics picture.
int XrayOfPicture(int demo, int time_of_day, int number)
{
    const std::optional<runs::Program> program = web::ProgramAt(demo);
    if (!program || number < 0) {
        return -1;
    }
    XrayAtPicture screen(static_cast<uint64_t>(number));
    emulator::FixedHost host(web::TimeOfDayAt(time_of_day));
    const auto machine =
        std::make_unique<emulator::Machine>(emulator::MachineParts{nullptr, &screen, &host});
    screen.watch.Connect(machine->Adapter(), machine->VideoBeam().Timing());
    screen.bus = &machine->SystemBus();
    screen.bus->Attach(screen.watch);
    const emulator::ScopedMachine installed(*machine);
    runs::EntryOf (*program)();
    if (!screen.found) {
        return -1;
    }
    PresentXray(screen.xray);
    return 0;
}

// The number of the last graphics picture the whole run of `demo` hands
// on, with the DOS clock at `time_of_day`: the scrubber's end, the mode
// change's last picture included.
int PicturesInRun(int demo, int time_of_day)
{
    const std::optional<runs::Program> program = web::ProgramAt(demo);
    if (!program) {
        return 0;
    }
    LastGraphicsPicture screen;
    emulator::FixedHost host(web::TimeOfDayAt(time_of_day));
    const auto machine =
        std::make_unique<emulator::Machine>(emulator::MachineParts{nullptr, &screen, &host});
    const emulator::ScopedMachine installed(*machine);
    runs::EntryOf (*program)();
    return static_cast<int>(screen.number);
}
}
