/*
 * Keeps one constant table row for each program and answers every lookup from it. Names are
 * searched for, while the other lookups index the table by the program's value, which is why the
 * row order is checked at compile time. The picture period is not stored but read from an adapter
 * put into the program's mode.
 */
#include "runs/programs.hpp"

#include "display/vga_registers.hpp"
#include "emulator/bios_video.hpp"
#include "plasma/plasma.hpp"
#include "starfield/starfield.hpp"

#include <memory>

namespace runs {

namespace {

struct Facts
{
    Program program;
    std::string_view name;
    Entry entry;
    unsigned frames;
    uint8_t mode;
    bool reads_time_of_day;
};

// The plasma's unchained mode is mode 13h with the planes addressed apart:
// the beam's timing is 13h's.
constexpr std::array<Facts, Programs.size()> Table{{
    {Program::Starfield, "starfield", &starfield::Run, starfield::FrameLimit + 1u, vga::Mode13h,
     true},
    {Program::Plasma, "plasma", &plasma::Run, plasma::FrameLimit + 1u, vga::Mode13h, false},
}};

// Swapping the two rows would make Table[0] differ from Programs[0] and stop the build.
constexpr bool InOrder()
{
    for (size_t i = 0; i < Table.size(); ++i) {
        if (Table[i].program != Programs[i]) {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "one row a program, in the order of Programs");

const Facts& Find(Program program)
{
    // No search and no bounds check: this relies on Programs listing the enumerators by value from
    // 0, which InOrder does not test.
    return Table[static_cast<size_t>(program)];
}

} // namespace

std::optional<Program> ProgramNamed(std::string_view name)
{
    for (const Facts& facts : Table) {
        if (facts.name == name) {
            return facts.program;
        }
    }
    // The match is exact, so "Plasma" with a capital ends here.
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

unsigned FramesOf(Program program)
{
    return Find(program).frames;
}

bool ReadsTimeOfDay(Program program)
{
    return Find(program).reads_time_of_day;
}

uint8_t ModeOf(Program program)
{
    return Find(program).mode;
}

emulator::Picoseconds PicturePeriodOf(Program program)
{
    // On the heap: the adapter's memory is too big for a caller's stack.
    const auto adapter = std::make_unique<emulator::Vga>();
    // The mode must be set first, as the timing is then read back from this adapter. No program is
    // run for it.
    emulator::BiosVideo(*adapter).SetMode(ModeOf(program));
    return adapter->Timing().Frame();
}

} // namespace runs
