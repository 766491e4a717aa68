// Whole runs at a fixed time of day show the same pictures every time: the
// digests of a picture in the middle and of the last, pinned from a run of
// the emulated PC as it stood when both programs were first seen right.
#include "timedemo/timedemo.hpp"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    runs::Program program;
    timedemo::Expected expected;
};

// Shown by name where the test is listed, not as the bytes of the case.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class Timedemo : public testing::TestWithParam<Case>
{
};

TEST_P(Timedemo, ShowsThePinnedPictures)
{
    const timedemo::Expected& expected = GetParam().expected;
    const timedemo::Run run = timedemo::RunProgram(GetParam().program);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.pictures, expected.pictures);
    EXPECT_EQ(run.last_number, expected.last_number);
    ASSERT_TRUE(run.digests.contains(expected.middle_number));
    EXPECT_EQ(run.digests.at(expected.middle_number), expected.middle_digest);
    ASSERT_TRUE(run.digests.contains(expected.last_number));
    EXPECT_EQ(run.digests.at(expected.last_number), expected.last_digest);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Timedemo,
    testing::Values(Case{"Starfield", runs::Program::Starfield, timedemo::StarfieldExpected},
                    Case{"Plasma", runs::Program::Plasma, timedemo::PlasmaExpected}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

} // namespace
