/*
 * Checks the text MoneyText makes of an amount, and the values of IntegerPower, against tables of
 * literal cases. Each loop streams the case's input into its assertion, so a failing row can be
 * told apart. The tests share no state and can run in any order.
 */
#include "result_fixtures.h"

#include "results/money_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zev {
namespace {

using testing::FailureOf;

// Below 1000 one space stands before Sk; from 1 000 on there are two, with or without a minus
// sign.
TEST(MoneyText, WholeKorunaInGroupsOfThreeThenSk)
{
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {0, "0 Sk"},
        {7, "7 Sk"},
        {999, "999 Sk"},
        {-42, "-42 Sk"},
        {-5, "-5 Sk"},
        {1000, "1 000  Sk"},
        {-1000, "-1 000  Sk"},
        {12345, "12 345  Sk"},
        {123456, "123 456  Sk"},
        {1234567, "1 234 567  Sk"},
        {-1234567, "-1 234 567  Sk"},
        {1000000, "1 000 000  Sk"},
        {100200300, "100 200 300  Sk"},
        {-7008009, "-7 008 009  Sk"},
        // The largest double below 2^63: nineteen digits.
        {9223372036854774784.0, "9 223 372 036 854 774 784  Sk"},
        {-9223372036854774784.0, "-9 223 372 036 854 774 784  Sk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyText(c.amount), c.text) << c.amount;
}

TEST(MoneyText, AnotherCurrencyTakesThePlaceOfSkAndKeepsTheLayout)
{
    const struct {
        double amount;
        const char* currency;
        const char* text;
    } cases[] = {
        {0, "€", "0 €"},
        {-42, "€", "-42 €"},
        {999.5, "€", "1 000  €"},
        {-1234567, "€", "-1 234 567  €"},
        {1620, "EUR", "1 620  EUR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyText(c.amount, c.currency), c.text) << c.amount;
}

// Rounding can change the layout: 999.5 becomes 1000 and takes the grouped form, while 999.4 stays
// at three digits. On a tie the even neighbour wins, so 1234.5 goes down and 1235.5 goes up.
TEST(MoneyText, RoundsHalvesToEvenBeforeCountingDigits)
{
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {0.3, "0 Sk"},
        {0.5, "0 Sk"},
        {0.6, "1 Sk"},
        {1.5, "2 Sk"},
        {2.5, "2 Sk"},
        {-0.3, "-0 Sk"}, // negative, rounds to 0
        {-0.5, "-0 Sk"},
        {-0.0, "0 Sk"}, // zero counts as not negative
        {999.4, "999 Sk"},
        {999.5, "1 000  Sk"},
        {9999.6, "10 000  Sk"},
        {1234.5, "1 234  Sk"},
        {1235.5, "1 236  Sk"},
        {-999.5, "-1 000  Sk"},
        {190793.60, "190 794  Sk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyText(c.amount), c.text) << c.amount;
}

TEST(MoneyText, AnAmountBeyondSixtyFourBitsFailsAsAnOverflow)
{
    // 2^63 itself does not fit, whatever the sign: the text is built from the magnitude.
    for (double amount : {9223372036854775808.0, -9223372036854775808.0, 1e300,
                          std::numeric_limits<double>::infinity(), std::nan("")}) {
        // Infinity and NaN must give the same message as a finite amount that is too large.
        EXPECT_EQ(FailureOf([&] { MoneyText(amount); }), "Floating point overflow") << amount;
    }
}

// The exponent comes first and the base second. Exact comparison works because a double holds each
// expected value exactly, 1e18 and 0.03125 included.
TEST(IntegerPower, MultipliesTheBaseNTimesStartingFromOne)
{
    const struct {
        int n;
        double base, result;
    } cases[] = {
        {0, 10, 1}, {1, 10, 10}, {3, 10, 1000},     {18, 10, 1e18},
        {2, -3, 9}, {3, -2, -8}, {5, 0.5, 0.03125}, {0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntegerPower(c.n, c.base), c.result) << c.n << " " << c.base;
}

} // namespace
} // namespace zev
