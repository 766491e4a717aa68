// The page's scrubber: the X-ray of any picture of a whole run, made by a
// session of the same program on the virtual clock, with the same time of
// day, run up to that picture and no further. It runs in a module of its
// own beside the one that runs the demo (the programs keep their state in
// globals, which a run in the same module would share). The page works a
// position out in steps of a few milliseconds, so that it answers input
// meanwhile; a later position goes on from where the last one stopped, an
// earlier one starts the program again.
#include "console/session.hpp"
#include "runs/program_run.hpp"
#include "web/page_arguments.hpp"
#include "web/page_outlet.hpp"
#include "xray/run_xray.hpp"

#include <emscripten.h>
#include <memory>
#include <vector>

// Implemented by the page (page_library.js).
extern "C" void PagePresentScrubbed(const uint8_t* rgba, unsigned width, unsigned height,
                                    uint32_t number);

namespace {

// Watches the run from power-on, marks every picture on the run's
// timeline, and composes the X-ray of the picture wanted.
class XrayAtPicture final : public emulator::Screen
{
  public:
    uint64_t wanted = 0;
    bool found = false;

    emulator::AdapterWatch* WantedWatch() override { return &watch_; }
    void Present(const emulator::Frame& frame) override { Offer(frame); }
    // A mode change's last picture has a number of its own too.
    void BeforeModeSet(const emulator::Frame& settled) override { Offer(settled); }
    // The number of the last picture handed on.
    uint64_t Last() const { return last_; }

  private:
    void Offer(const emulator::Frame& frame)
    {
        last_ = frame.number;
        if (frame.kind != emulator::Frame::Kind::Graphics) {
            return;
        }
        const emulator::AdapterView view = watch_.View(frame);
        run_xray_.Mark(view);
        if (frame.number == wanted) {
            emulator::Frame xray;
            run_xray_.Compose(view, {}, xray);
            std::vector<uint8_t> rgba;
            web::RgbaOf(xray, rgba);
            PagePresentScrubbed(rgba.data(), xray.width, xray.height,
                                static_cast<uint32_t>(frame.number));
            found = true;
        }
    }

    emulator::AdapterWatch watch_;
    xray::RunXray run_xray_;
    uint64_t last_ = 0;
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

struct ScrubRun
{
    ScrubRun(runs::Program program, int time_of_day)
        : program(program), time_of_day(time_of_day), host(web::TimeOfDayAt(time_of_day)),
          session({.program = runs::EntryOf(program), .screen = &screen, .host = &host})
    {
    }
    runs::Program program;
    int time_of_day;
    XrayAtPicture screen;
    emulator::FixedHost host;
    console::Session session;
};

std::unique_ptr<ScrubRun> scrub;

constexpr int Found = 1;
constexpr int Working = 0;
constexpr int NoSuchPicture = -1;
int outcome = NoSuchPicture;
int pictures = 0;

} // namespace

extern "C" {

// Begins to work out the X-ray of picture `number` of program `demo` (as
// ProgramName numbers them) run from power-on with the DOS clock at
// `time_of_day` (centiseconds since midnight). Returns 0, or -1 for no
// such program.
int ScrubTo(int demo, int time_of_day, int number)
{
    const std::optional<runs::Program> program = web::ProgramAt(demo);
    if (!program || number < 0) {
        return -1;
    }
    const auto wanted = static_cast<uint64_t>(number);
    if (!scrub || scrub->program != *program || scrub->time_of_day != time_of_day ||
        scrub->screen.Last() >= wanted) {
        scrub.reset();
        scrub = std::make_unique<ScrubRun>(*program, time_of_day);
    }
    scrub->screen.wanted = wanted;
    scrub->screen.found = false;
    outcome = Working;
    return 0;
}

// Works on for about `budget` milliseconds at most. What came of it is
// ScrubOutcome's: 1 the X-ray handed to the page, 0 more to do, -1 the run
// has no such picture. (A switch between the program's stack and the
// page's unwinds this call, so it returns nothing itself.)
void ScrubStep(double budget)
{
    if (!scrub || outcome != Working) {
        return;
    }
    const double began = emscripten_get_now();
    while (emscripten_get_now() - began < budget) {
        if (scrub->session.RunToNextEvent() == console::Session::Event::Ended) {
            outcome = NoSuchPicture;
            scrub.reset();
            return;
        }
        if (scrub->screen.found) {
            outcome = Found;
            return;
        }
    }
}

int ScrubOutcome()
{
    return outcome;
}

// Measures the number of the last graphics picture the whole run of `demo`
// hands on, with the DOS clock at `time_of_day`, the mode change's last
// picture included: the scrubber's length, which PicturesMeasured then
// gives (0 for no such program).
void MeasurePictures(int demo, int time_of_day)
{
    pictures = 0;
    const std::optional<runs::Program> program = web::ProgramAt(demo);
    if (!program) {
        return;
    }
    LastGraphicsPicture screen;
    emulator::FixedHost host(web::TimeOfDayAt(time_of_day));
    console::Session session(
        {.program = runs::EntryOf(*program), .screen = &screen, .host = &host});
    while (session.RunToNextEvent() != console::Session::Event::Ended) {
    }
    pictures = static_cast<int>(screen.number);
}

int PicturesMeasured()
{
    return pictures;
}
}
