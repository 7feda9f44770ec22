/*
 * Checks the number helpers the engine rests on: rounding halves to even, reading reals and whole
 * numbers from text, dividing, narrowing to integers and years, and writing reals back with a
 * decimal comma. Most tests run a table of inputs against exact results. Where a helper must
 * refuse its input, FailureOf runs the call and yields the failure's message, so the wording is
 * part of what is tested.
 */
#include "base/failure.h"
#include "base/numeric.h"

#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::FailureOf;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    // The row for -0.3 can't tell -0.0 from 0.0, because EXPECT_EQ on doubles treats them as
    // equal; the bitwise test below settles the sign.
    const struct {
        double in, out;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.3, -0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// The rounding without the library call against std::nearbyint, bit for bit: halves on
// both sides of zero, the signs of zeros, the edge at 2^52, huge values, subnormals, the
// infinities and NaN, and a spread of values in between.
TEST(RoundHalfEven, EqualsNearbyintBitForBit)
{
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 and taking the floor would
    // give 1 instead of 0. 4503599627370495.5 is 2^52 - 0.5, the last double with a fraction.
    // 9007199254740993 has no double of its own and is stored as 2^53.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  4503599627370495.5,
                                  -4503599627370495.5,
                                  4503599627370496.0,
                                  4503599627370497.0,
                                  9007199254740993.0,
                                  1e300,
                                  -1e300,
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Tripling and adding 1 keeps the fraction at one half: 0.5, 2.5, 8.5, 26.5. Each half comes
    // with its negative and its nearest double on either side, which must not be taken for a tie.
    for (double half = 0.5; half < 1e7; half = half * 3 + 1)
        for (double v : {half, -half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)})
            values.push_back(v);
    // A fixed start makes each run test the same values, so a failure can be repeated.
    std::uint64_t bits = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 6364136223846793005ULL + 1442695040888963407ULL;
        // Magnitudes from about 2^-20 to 2^60.
        const double unit = static_cast<double>(bits >> 11) / 9007199254740992.0;
        // The shift by 11 leaves 53 bits, as many as a double holds exactly, so unit lies in [0,
        // 1). The remainder is cast to int before 20 is taken off, since an unsigned difference
        // would wrap instead of reaching -20.
        values.push_back((i % 2 == 0 ? 1 : -1) *
                         std::ldexp(unit, static_cast<int>(bits % 80) - 20));
    }
    for (const double v : values) {
        const double expected = std::nearbyint(v);
        const double actual = RoundHalfEven(v);
        // Comparing bits tells -0.0 from 0.0 and lets NaN match NaN; == would do neither.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
            << std::hexfloat << v << ": " << actual << " vs " << expected;
    }
}

TEST(TextToReal, AcceptsTheDecimalCommaForms)
{
    // Digits on one side of the comma are enough, and outer spaces are ignored. A value too small
    // for a double becomes 0, while one too large (1E400 below) is refused.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3,42", 3.42},     {"1,", 1.0},     {",5", 0.5},       {"  -2,5  ", -2.5},
        {"+7", 7.0},        {"1E3", 1000.0}, {"1,5e-2", 0.015}, {"9E99", 9e99},
        {"20443", 20443.0}, {"0", 0.0},      {"1e-400", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToReal(c.text), c.value) << c.text;
}

TEST(TextToReal, RejectsEverythingElseWithTheTextAsTyped)
{
    // The message must quote the text unchanged, blanks and percent signs included.
    const char* bad[] = {"3.42", "1 000", "inf",   "nan",   "0x10", "",    " ",   ",",    "-",
                         "1e",   "1e+",   "1,2,3", "1E400", "%s%n", "12a", "--1", "1,5 %"};
    for (const char* text : bad) {
        EXPECT_EQ(FailureOf([&] { TextToReal(text); }),
                  "'" + std::string(text) + "' is not a valid floating point value");
    }
}

TEST(ParseWholeNumber, OneOptionalSignThenDigitsOnly)
{
    // The lowest value has a magnitude one above the highest, so it can't be read as a positive
    // number and then negated. Unlike TextToInteger, outer spaces are refused.
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"2030", 2030},
        {"+5", 5},
        {"-12", -12},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"++5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1 000", std::nullopt},
        {"3,0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << "'" << c.text << "'";
}

TEST(TextToInteger, ThirtyTwoBitDecimalsOnly)
{
    EXPECT_EQ(TextToInteger(" 2045 "), 2045);
    EXPECT_EQ(TextToInteger("-2147483648"), -2147483648LL);
    EXPECT_EQ(TextToInteger("+2147483647"), 2147483647);
    // The first two lie one step past either end of the range; the last doesn't even fit 64 bits,
    // yet gives the same message.
    for (const char* text :
         {"2147483648", "-2147483649", "3,0", "", "1e3", "20 45", "99999999999999999999"}) {
        EXPECT_EQ(FailureOf([&] { TextToInteger(text); }),
                  "'" + std::string(text) + "' is not a valid integer value");
    }
}

TEST(Divide, ReportsTheTwoPlatformMessages)
{
    EXPECT_EQ(Divide(6.0, 3.0), 2.0);
    // The numerator picks the message: nonzero over zero is a division by zero, 0/0 an invalid
    // operation. A divisor of -0.0 counts as zero.
    EXPECT_EQ(FailureOf([] { Divide(1.0, 0.0); }), "Floating point division by zero");
    EXPECT_EQ(FailureOf([] { Divide(0.0, 0.0); }), "Invalid floating point operation");
    EXPECT_EQ(FailureOf([] { Divide(-1.0, -0.0); }), "Floating point division by zero");
}

TEST(RoundToInt64, OverflowsOutsideSixtyFourBits)
{
    EXPECT_EQ(RoundToInt64(27638.936), 27639);
    // -2^63 is exactly a double and still fits; 2^63 is the first double too large.
    EXPECT_EQ(RoundToInt64(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(FailureOf([] { RoundToInt64(9223372036854775808.0); }), "Floating point overflow");
    EXPECT_EQ(FailureOf([] { RoundToInt64(INFINITY); }), "Floating point overflow");
    EXPECT_EQ(FailureOf([] { RoundToInt64(NAN); }), "Floating point overflow");
    // 1e12 fits 64 bits, so the year has a narrower limit with its own message.
    EXPECT_EQ(FailureOf([] { RoundToYear(1e12); }), kYearOutOfRange);
    EXPECT_EQ(RoundToYear(2045.5), 2046);
}

TEST(RealToText, GeneralFormatWithDecimalComma)
{
    // 0.1 + 0.2 is stored as 0.30000000000000004, so the text must carry fewer than 17 digits,
    // while the last row needs all 15 of its digits.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.42, "3,42"},           {1.0, "1"},         {0.0, "0"},
        {-2.5, "-2,5"},           {1e20, "1E20"},     {1e-5, "1E-5"},
        {20443.0 / 20443.0, "1"}, {0.1 + 0.2, "0,3"}, {123456789012345.0, "123456789012345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealToText(c.value), c.text) << c.value;
}

} // namespace
} // namespace zev
