#include "runs/program_run.hpp"

#include "plasma/plasma.hpp"
#include "runs/virtual_pc.hpp"
#include "starfield/starfield.hpp"

#include <memory>
#include <utility>

namespace runs {

namespace {

struct Named
{
    Program program;
    std::string_view name;
    Entry entry;
};

constexpr std::array<Named, Programs.size()> Table{{
    {Program::Starfield, "starfield", &starfield::Run},
    {Program::Plasma, "plasma", &plasma::Run},
}};

const Named& Find(Program program)
{
    return Table[static_cast<size_t>(program)];
}

// The caller's screen until the program has exited: the pictures of the
// frames run afterwards, to see what the adapter shows, are not its.
class UntilExit final : public emulator::Screen
{
  public:
    explicit UntilExit(emulator::Screen& screen) : screen_(screen) {}
    void Close() { open_ = false; }

    void Present(const emulator::Frame& frame) override
    {
        if (open_) {
            screen_.Present(frame);
        }
    }
    void ModeSet(uint8_t mode, bool text) override
    {
        if (open_) {
            screen_.ModeSet(mode, text);
        }
    }
    void BeforeModeSet(const emulator::Frame& settled) override
    {
        if (open_) {
            screen_.BeforeModeSet(settled);
        }
    }
    void Idle() override { screen_.Idle(); }
    Scan Pictures() const override { return screen_.Pictures(); }

  private:
    emulator::Screen& screen_;
    bool open_ = true;
};

} // namespace

std::optional<Program> ProgramNamed(std::string_view name)
{
    for (const Named& named : Table) {
        if (named.name == name) {
            return named.program;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(Program program)
{
    return Find(program).name;
}

Entry EntryOf(Program program)
{
    return Find(program).entry;
}

Finished RunOnVirtualClock(Program program, emulator::Screen& screen, pc::TimeOfDay time_of_day)
{
    auto until_exit = std::make_unique<UntilExit>(screen);
    UntilExit& gate = *until_exit;
    VirtualPc::Setup setup;
    setup.time_of_day = time_of_day;
    setup.screen = std::move(until_exit);
    // On the heap: the adapter's memory is too big for a caller's stack.
    const auto pc = std::make_unique<VirtualPc>(std::move(setup));
    Finished finished;
    finished.exit_code = EntryOf(program)();
    finished.ended_at = pc->machine.Now();
    gate.Close();
    finished.final_screen = pc->ShownPicture();
    finished.frame_period = pc->machine.VideoBeam().Timing().Frame();
    finished.console = pc->Console();
    return finished;
}

} // namespace runs
