// Holding a run where a condition is met, and stepping on from there. The
// expectations come from runs never held: their access logs say where each
// condition is first met, and an observer of their own copies the planes
// after a given store.
#include "console/session.hpp"
#include "emulator/hold_condition.hpp"
#include "runs/programs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

using emulator::Access;
using emulator::HoldCondition;

constexpr pc::TimeOfDay Noon{12, 0, 0, 0};

// Keeps every picture's number and pixels.
class KeepingScreen final : public emulator::Screen
{
  public:
    void Present(const emulator::Frame& frame) override { pictures.push_back(frame); }
    std::vector<emulator::Frame> pictures;
};

bool IsStore(const Access& access)
{
    return access.kind == Access::Kind::StoreByte || access.kind == Access::Kind::StoreWord ||
           access.kind == Access::Kind::StoreDword;
}

unsigned StoreBytes(const Access& access)
{
    return access.kind == Access::Kind::StoreByte   ? 1
           : access.kind == Access::Kind::StoreWord ? 2
                                                    : 4;
}

// A run of `program`, its accesses logged, held where `condition` is first
// met (when given).
struct HeldRun
{
    explicit HeldRun(runs::Program program, std::optional<HoldCondition> condition = {})
        : host(Noon), session({.program = runs::EntryOf(program), .screen = &screen, .host = &host})
    {
        session.Machine().SystemBus().Attach(log);
        if (condition) {
            session.HoldAt(*condition);
        }
    }
    Session::Event RunToHold()
    {
        Session::Event event;
        do {
            event = session.RunToNextEvent();
        } while (event != Session::Event::Held && event != Session::Event::Ended);
        return event;
    }
    emulator::FixedHost host;
    KeepingScreen screen;
    emulator::AccessLog log;
    Session session;
};

// The whole run's accesses, never held.
std::vector<Access> WholeRunAccesses(runs::Program program)
{
    HeldRun run(program);
    run.RunToHold();
    return run.log.accesses;
}

TEST(HoldConditionText, ParsesTheFormsAndRefusesTheRest)
{
    struct Case
    {
        const char* text;
        bool good;
        const char* back = ""; // the text it gives back
    };
    for (const Case& c :
         {Case{"store:1F40", true, "store:1F40"}, Case{"store:0", true, "store:0"},
          Case{"port:3C9", true, "port:3C9"}, Case{"port:3c4[2]", true, "port:3C4[02]"},
          Case{"line:0", true, "line:0"}, Case{"line:448", true, "line:448"},
          Case{"picture:12", true, "picture:12"}, Case{"behind", true, "behind"},
          Case{"store:10000", false}, Case{"store:", false}, Case{"store:1F40x", false},
          Case{"port:3C4[100]", false}, Case{"port:3C4[02", false}, Case{"line:-1", false},
          Case{"line:ten", false}, Case{"pictures:1", false}, Case{"behind:1", false},
          Case{"", false}}) {
        SCOPED_TRACE(c.text);
        const std::optional<HoldCondition> condition = emulator::ParseHoldCondition(c.text);
        ASSERT_EQ(condition.has_value(), c.good);
        if (c.good) {
            EXPECT_EQ(emulator::HoldConditionText(*condition), c.back);
        }
    }
}

// Each condition holds just after the first access that meets it: the log of
// the held run ends with that access, the one a run never held has there.
TEST(SessionHold, EachConditionHoldsAtItsFirstOccurrence)
{
    const std::vector<Access> starfield = WholeRunAccesses(runs::Program::Starfield);
    const std::vector<Access> plasma = WholeRunAccesses(runs::Program::Plasma);
    struct Case
    {
        runs::Program program;
        const char* condition;
        // Whether the access at `i` of the whole run meets it, given the
        // sequencer index selected before it.
        bool (*meets)(const Access& access, uint8_t sequencer_index);
    };
    const Case cases[] = {
        {runs::Program::Starfield, "store:1F40",
         [](const Access& a, uint8_t) {
             return IsStore(a) && static_cast<uint16_t>(0x1F40 - a.address) < StoreBytes(a);
         }},
        {runs::Program::Starfield, "port:3C9",
         [](const Access& a, uint8_t) {
             return a.kind == Access::Kind::Out && a.address == 0x3C9;
         }},
        {runs::Program::Plasma, "port:3C4[02]",
         [](const Access& a, uint8_t index) {
             return (a.kind == Access::Kind::OutWord && a.address == 0x3C4 &&
                     (a.value & 0xFF) == 2) ||
                    (a.kind == Access::Kind::Out && a.address == 0x3C5 && index == 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const std::vector<Access>& whole = c.program == runs::Program::Plasma ? plasma : starfield;
        size_t first = whole.size();
        uint8_t index = 0;
        for (size_t i = 0; i < whole.size() && first == whole.size(); ++i) {
            if (c.meets(whole[i], index)) {
                first = i;
            }
            if (whole[i].kind == Access::Kind::Out && whole[i].address == 0x3C4) {
                index = static_cast<uint8_t>(whole[i].value);
            }
        }
        ASSERT_LT(first, whole.size()) << "the run never meets it";
        HeldRun run(c.program, emulator::ParseHoldCondition(c.condition));
        ASSERT_EQ(run.RunToHold(), Session::Event::Held);
        ASSERT_EQ(run.log.accesses.size(), first + 1);
        EXPECT_EQ(run.log.accesses.back(), whole[first]);
        EXPECT_EQ(run.session.Held().time, run.session.Machine().Now());
    }
}

// n store steps from a held moment reach the state a run never held has
// after those n stores: the planes, and the time.
class PlanesAfterStore final : public emulator::BusObserver
{
  public:
    PlanesAfterStore(emulator::Machine& machine, size_t store) : machine_(machine), store_(store) {}
    void Stored(emulator::Picoseconds, uint16_t, uint8_t, uint32_t, const pc::SourceSite&) override
    {
        if (++stores_ == store_) {
            planes = machine_.Adapter().memory;
            now = machine_.Now();
        }
    }
    emulator::VgaMemory planes;
    emulator::Picoseconds now = 0;

  private:
    emulator::Machine& machine_;
    size_t store_;
    size_t stores_ = 0;
};

TEST(SessionHold, StoreStepsReachTheStateOfARunNeverHeld)
{
    constexpr size_t Steps = 25;
    HeldRun held(runs::Program::Starfield, emulator::ParseHoldCondition("store:1F40"));
    ASSERT_EQ(held.RunToHold(), Session::Event::Held);
    size_t stores = 0;
    for (const Access& access : held.log.accesses) {
        stores += IsStore(access) ? 1 : 0;
    }
    for (size_t step = 0; step < Steps; ++step) {
        held.session.HoldAt(HoldCondition{HoldCondition::Kind::AnyStore});
        ASSERT_EQ(held.RunToHold(), Session::Event::Held);
    }
    HeldRun whole(runs::Program::Starfield);
    PlanesAfterStore after(whole.session.Machine(), stores + Steps);
    whole.session.Machine().SystemBus().Attach(after);
    whole.RunToHold();
    ASSERT_NE(after.now, 0);
    EXPECT_EQ(held.session.Machine().Now(), after.now);
    for (unsigned plane = 0; plane < emulator::VgaMemory::PlaneCount; ++plane) {
        EXPECT_TRUE(held.session.Machine().Adapter().memory[plane] == after.planes[plane])
            << "plane " << plane;
    }
}

// Held as the beam begins a scan line, the picture is half drawn: the rows
// above the beam are the next picture's, the rows below it the last one's.
TEST(SessionHold, ALineHoldShowsThePictureHalfDrawn)
{
    constexpr unsigned Line = 201; // the second line of row 100 in a 200-row mode
    HeldRun run(runs::Program::Starfield);
    // Well into the run, where the stars move every frame.
    run.session.HoldAt(HoldCondition{HoldCondition::Kind::Picture, 0, 0, std::nullopt, 0, 150});
    ASSERT_EQ(run.RunToHold(), Session::Event::Held);
    run.session.HoldAt(*emulator::ParseHoldCondition("line:" + std::to_string(Line)));
    ASSERT_EQ(run.RunToHold(), Session::Event::Held);
    EXPECT_EQ(run.session.Held().scan_line, Line);
    const emulator::Frame held = run.session.HeldPicture();
    const emulator::Frame last = run.screen.pictures.back();
    run.session.HoldNowhere();
    while (run.screen.pictures.back().number == last.number) {
        ASSERT_EQ(run.session.RunToNextEvent(), Session::Event::Picture);
    }
    const emulator::Frame& next = run.screen.pictures.back();
    ASSERT_EQ(held.number, next.number);
    const size_t width = held.width;
    const size_t above = 101 * width; // rows 0 to 100 fetched by line 201
    ASSERT_EQ(held.pixels.size(), next.pixels.size());
    EXPECT_TRUE(std::equal(held.pixels.begin(), held.pixels.begin() + above, next.pixels.begin()));
    EXPECT_TRUE(
        std::equal(held.pixels.begin() + above, held.pixels.end(), last.pixels.begin() + above));
    EXPECT_FALSE(
        std::equal(next.pixels.begin() + above, next.pixels.end(), last.pixels.begin() + above))
        << "the pictures do not differ below the beam: the test shows nothing";
}

TEST(SessionHold, AConditionNeverMetEndsTheRunUnheld)
{
    HeldRun run(runs::Program::Plasma, emulator::ParseHoldCondition("line:4000"));
    EXPECT_EQ(run.RunToHold(), Session::Event::Ended);
    EXPECT_EQ(run.session.HoldsMet(), 0u);
}

} // namespace
} // namespace console
