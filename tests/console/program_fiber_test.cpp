// The program's own stack: resumed to each yield, an exception it lets out
// handed to whoever resumed it, and, let go unfinished, its stack unwound.
// Deep frames with arrays on the program's stack give a sanitizer's stack
// bookkeeping something to get wrong across the switches.
#include "console/program_fiber.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using console::ProgramFiber;

// Recurses `depth` frames, each with an array on the stack, then runs `at_bottom`.
int Deep(int depth, const std::function<void()>& at_bottom)
{
    std::array<volatile char, 512> frame{};
    frame[0] = static_cast<char>(depth);
    if (depth > 0) {
        return Deep(depth - 1, at_bottom) + frame[0];
    }
    at_bottom();
    return frame[0];
}

// Notes its end in `ended`, as a frame of the program's stack unwound.
struct Marker
{
    std::vector<std::string>* ended;
    std::string name;
    ~Marker() { ended->push_back(name); }
};

TEST(ProgramFiber, RunsTheBodyFromOneYieldToTheNextUntilItReturns)
{
    std::string steps;
    ProgramFiber* self = nullptr;
    ProgramFiber fiber([&] {
        steps += 'a';
        Deep(20, [&] { self->Yield(); });
        steps += 'b';
        self->Yield();
        steps += 'c';
    });
    self = &fiber;
    EXPECT_EQ(steps, "") << "the body starts at the first Resume";
    EXPECT_TRUE(fiber.Resume());
    EXPECT_EQ(steps, "a");
    EXPECT_TRUE(fiber.Resume());
    EXPECT_EQ(steps, "ab");
    EXPECT_FALSE(fiber.Finished());
    EXPECT_FALSE(fiber.Resume());
    EXPECT_EQ(steps, "abc");
    EXPECT_TRUE(fiber.Finished());
    EXPECT_FALSE(fiber.Resume());
    EXPECT_EQ(steps, "abc");
}

TEST(ProgramFiber, AnExceptionTheBodyLetsOutComesOutOfResume)
{
    std::vector<std::string> ended;
    ProgramFiber* self = nullptr;
    ProgramFiber fiber([&] {
        const Marker outer{&ended, "outer"};
        self->Yield();
        Deep(20, [] { throw std::runtime_error("from the program's stack"); });
    });
    self = &fiber;
    EXPECT_TRUE(fiber.Resume());
    try {
        fiber.Resume();
        FAIL() << "the body's exception did not come out";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "from the program's stack");
    }
    EXPECT_EQ(ended, std::vector<std::string>{"outer"});
    EXPECT_TRUE(fiber.Finished());
    EXPECT_FALSE(fiber.Resume());
}

// A stop: the session is not resumed and lets its program go. Each round
// takes a new stack, as runs one after another do.
TEST(ProgramFiber, LetGoUnfinishedItsFramesUnwindInnermostFirst)
{
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> ended;
        bool after_yield = false;
        {
            ProgramFiber* self = nullptr;
            ProgramFiber fiber([&] {
                const Marker outer{&ended, "outer"};
                Deep(20, [&] {
                    const Marker inner{&ended, "inner"};
                    self->Yield();
                    after_yield = true;
                });
            });
            self = &fiber;
            ASSERT_TRUE(fiber.Resume());
            ASSERT_TRUE(ended.empty());
        }
        ASSERT_EQ(ended, (std::vector<std::string>{"inner", "outer"})) << "round " << round;
        ASSERT_FALSE(after_yield) << "the body ran on past its yield";
    }
}

TEST(ProgramFiber, LetGoBeforeItsFirstResumeTheBodyNeverRuns)
{
    bool ran = false;
    {
        const ProgramFiber fiber([&] { ran = true; });
    }
    EXPECT_FALSE(ran);
}

// A program that catches everything cannot keep its stack: each yield
// after the let-go unwinds it again.
TEST(ProgramFiber, LetGoEndsABodyThatCatchesEverything)
{
    int caught = 0;
    {
        ProgramFiber* self = nullptr;
        ProgramFiber fiber([&] {
            for (int attempt = 0; attempt < 3; ++attempt) {
                try {
                    self->Yield();
                } catch (...) {
                    ++caught;
                }
            }
            self->Yield();
        });
        self = &fiber;
        ASSERT_TRUE(fiber.Resume());
    }
    EXPECT_EQ(caught, 3);
}

} // namespace
