// The command line's emulated times: --from and --to take seconds from 0 to
// a million, in any decimal form (what is refused, and the message naming
// the range, is in record_errors_test.cpp).
#include "recorder/options.hpp"

#include <gtest/gtest.h>

#include <array>

namespace recorder {
namespace {

TEST(RecordOptions, SecondsUpToAMillionAreTaken)
{
    struct SecondsCase
    {
        const char* text;
        emulator::Picoseconds picoseconds;
    };
    const SecondsCase cases[] = {
        {"0", 0},
        {"2.5", 2'500'000'000'000},
        {"1e6", 1'000'000'000'000'000'000},
    };
    for (const SecondsCase& seconds : cases) {
        SCOPED_TRACE(seconds.text);
        const std::array<const char*, 6> arguments{"plasma",     "out.png", "--from",
                                                   seconds.text, "--to",    "1000000"};
        const Options options = ParseOptions(arguments);
        EXPECT_EQ(options.span.from, seconds.picoseconds);
        EXPECT_EQ(options.span.to, emulator::Picoseconds{1'000'000'000'000'000'000});
    }
}

} // namespace
} // namespace recorder
