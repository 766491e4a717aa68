// Every routine that runs a register sequence enables maskable interrupts
// when it is done, whatever the state before: it does not restore it.
#include "display/display.hpp"
#include "display/pc.hpp"
#include "runs/virtual_pc.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Routine
{
    const char* name;
    void (*run)();
};

class InterruptFlagAfter : public testing::TestWithParam<Routine>
{
};

TEST_P(InterruptFlagAfter, IsEnabledEvenIfDisabledBefore)
{
    // One machine serves both passes, so the second starts from the registers the first left; only
    // the interrupt flag is set anew.
    runs::VirtualPc pc(runs::VirtualPc::StartingIn(0x13));
    for (const bool enabled_before : {false, true}) {
        enabled_before ? pc::EnableInterrupts() : pc::DisableInterrupts();
        GetParam().run();
        EXPECT_TRUE(pc.machine.SystemBus().InterruptsEnabled())
            << "enabled before: " << enabled_before;
    }
}

// GoogleTest finds this overload by argument-dependent lookup and names the routine in its
// messages instead of dumping the struct's bytes.
void PrintTo(const Routine& routine, std::ostream* out)
{
    *out << routine.name;
}

// The name generator gives each case its routine's name, which must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Routines, InterruptFlagAfter,
    testing::Values(Routine{"SetPaletteEntry", [] { SetPaletteEntry(1, 2, 3, 4); }},
                    Routine{"WaitVerticalRetrace", WaitVerticalRetrace},
                    Routine{"InitUnchainedMode", InitUnchainedMode},
                    Routine{"ClearAllPlanes", ClearAllPlanes}),
    [](const testing::TestParamInfo<Routine>& param) { return std::string(param.param.name); });

} // namespace
