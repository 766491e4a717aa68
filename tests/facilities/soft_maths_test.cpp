// The soft maths (the DOS programs' sine, cosine, exponential and rounding)
// against the host's C library: within one unit in the last place over the
// effects' inputs and beyond, and the very same tables in both effects.
#include "facilities/maths.hpp"
#include "plasma/plasma.hpp"
#include "starfield/starfield.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Units in the last place between two finite doubles of one sign.
int64_t UlpDistance(double a, double b)
{
    const auto x = std::bit_cast<int64_t>(a);
    const auto y = std::bit_cast<int64_t>(b);
    return x > y ? x - y : y - x;
}

struct Function
{
    const char* name;
    double (*soft)(double);
    double (*library)(double);
};

const Function Functions[] = {
    {"sine", Sine, [](double x) { return std::sin(x); }},
    {"cosine", Cosine, [](double x) { return std::cos(x); }},
    {"exponential", Exponential, [](double x) { return std::exp(x); }},
};

// The angles the effects pass, accumulated as they accumulate them.
std::vector<double> AccumulatedAngles(double step, int count)
{
    std::vector<double> angles;
    double angle = 0.0;
    for (int i = 0; i < count; ++i) {
        angles.push_back(angle);
        angle += step;
    }
    return angles;
}

std::vector<double> EffectInputs()
{
    std::vector<double> inputs = AccumulatedAngles(Pi / 128.0, plasma::SineTableSize);
    for (const double x :
         AccumulatedAngles(3.0 * Pi / starfield::WaveLength, starfield::WaveLength)) {
        inputs.push_back(x);
        inputs.push_back(1.0 / (x + 1.0)); // the exponential's argument
    }
    return inputs;
}

TEST(SoftMaths, WithinOneUlpOfTheLibraryOverTheEffectsInputs)
{
    for (const Function& function : Functions) {
        int exact = 0;
        const std::vector<double> inputs = EffectInputs();
        for (const double x : inputs) {
            const double expected = function.library(x);
            const double actual = function.soft(x);
            // Near a zero of the function an ulp of the result is tiny: there
            // the error is measured against the argument's scale instead.
            if (std::fabs(expected) < 1e-6) {
                EXPECT_NEAR(actual, expected, 1e-16 * std::fabs(x) + 1e-300) << function.name << x;
                continue;
            }
            EXPECT_LE(UlpDistance(actual, expected), 1) << function.name << "(" << x << ")";
            exact += actual == expected ? 1 : 0;
        }
        RecordProperty(std::string(function.name) + "_exact_of_" + std::to_string(inputs.size()),
                       exact);
    }
}

TEST(SoftMaths, WithinOneUlpOfTheLibraryOnRandomArguments)
{
    std::mt19937_64 generator(5);
    std::uniform_real_distribution<double> angle(-200.0, 200.0);
    std::uniform_real_distribution<double> power(-700.0, 700.0);
    for (int i = 0; i < 200000; ++i) {
        const double x = angle(generator);
        for (const Function& function : Functions) {
            const double argument = function.soft == Exponential ? power(generator) : x;
            const double expected = function.library(argument);
            if (std::fabs(expected) < 1e-6) {
                continue; // near a zero of sine or cosine: see above
            }
            ASSERT_LE(UlpDistance(function.soft(argument), expected), 1)
                << function.name << "(" << argument << ")";
        }
    }
    EXPECT_EQ(Exponential(710.0), HUGE_VAL);
    EXPECT_EQ(Exponential(-746.0), 0.0);
    EXPECT_EQ(Exponential(0.0), 1.0);
    EXPECT_EQ(Sine(0.0), 0.0);
    EXPECT_EQ(Cosine(0.0), 1.0);
}

TEST(SoftMaths, RoundsHalvesAwayFromZeroLikeTheLibrary)
{
    const double cases[] = {0.0,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            2.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            62.5,
                            -63.5,
                            1e9 + 0.5,
                            -1e9 - 0.5,
                            2147483646.5,
                            -2147483647.5,
                            32767.4999999};
    for (const double x : cases) {
        EXPECT_EQ(RoundToNearest(x), std::lround(x)) << x;
    }
}

// The tables as the effects define them, from the C library.
TEST(SoftMaths, EffectsBuildTheSameTablesAsWithTheLibrary)
{
    plasma::BuildSineTable(); // on the soft maths
    double angle = 0.0;
    for (int i = 0; i < plasma::SineTableSize; ++i) {
        const auto expected = static_cast<uint8_t>(std::lround(63.0 * std::sin(angle)) + 224);
        ASSERT_EQ(plasma::SineTable[i], expected) << "sine entry " << i;
        angle += Pi / 128.0;
    }

    starfield::BuildWaveTable();
    double x = 0.0;
    for (int i = 0; i < starfield::WaveLength; ++i) {
        const double r = 1.0 / (x + 1.0);
        const double v = std::exp(r) * r * std::cos(x) * std::cos(x) * std::sin(x) * 32767.0;
        ASSERT_EQ(starfield::WaveTable[i], static_cast<int16_t>(std::lround(v)))
            << "wave entry " << i;
        x += 3.0 * Pi / starfield::WaveLength;
    }
}

} // namespace
