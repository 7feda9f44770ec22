#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zev {

// Messages of the platform's failures, used word for word.
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";
// Our own message for a calendar year that the 32-bit year fields cannot hold.
inline constexpr const char* kYearOutOfRange =
    "Rok výpočtu je mimo povoleného rozsahu: roky musia ležať medzi -2147483648 a 2147483647.";

// The failures of the roundings below, out of line: "Floating point overflow" and
// kYearOutOfRange.
[[noreturn]] void FailOverflow();
[[noreturn]] void FailYearOutOfRange();

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Inline: the
// calculation rounds some million times per comparison across incomes.
inline double RoundHalfEven(double x)
{
    // Below 2^52 in magnitude, adding and taking away 2^52 leaves the value rounded to an
    // integer in the current mode, which the program never changes from round-to-nearest-
    // even: exactly std::nearbyint, the sign of a zero restored, without the library call
    // (a baseline x86-64 build has no rounding instruction to inline). From 2^52 on every
    // double is an integer; those, the infinities and NaN take std::nearbyint itself.
    constexpr double kTwo52 = 4503599627370496.0;
    if (std::fabs(x) < kTwo52) {
        const double r = x >= 0.0 ? (x + kTwo52) - kTwo52 : (x - kTwo52) + kTwo52;
        return std::copysign(r, x);
    }
    return std::nearbyint(x);
}

// RoundHalfEven as a 64-bit integer; a value that is not finite or does not fit
// fails with "Floating point overflow".
inline std::int64_t RoundToInt64(double x)
{
    const double r = RoundHalfEven(x);
    // 2^63 is exactly representable; every double below it fits. NaN fails both tests.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        FailOverflow();
    return static_cast<std::int64_t>(r);
}

// RoundHalfEven as a 32-bit calendar year; fails with kYearOutOfRange when it does not fit.
inline std::int32_t RoundToYear(double x)
{
    const double r = RoundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        FailYearOutOfRange();
    return static_cast<std::int32_t>(r);
}

// A computed amount that may be shown: it must be finite and its rounded value must fit
// 64 bits, otherwise "Floating point overflow". Returns the amount unchanged.
double CheckedAmount(double amount);

// Division as the platform does it: a divisor of 0 fails with "Floating point division
// by zero", or with "Invalid floating point operation" when the dividend is 0 too.
double Divide(double dividend, double divisor);

// Text to real with a fixed decimal comma, independent of the machine's locale.
// Accepts optional blanks, an optional sign, digits with at most one comma (at least
// one digit), an optional exponent, optional blanks. Anything else (including an
// overflowing value) fails with "'<text>' is not a valid floating point value".
double TextToReal(const std::string& text);

// Text to 32-bit integer: optional blanks, an optional sign, decimal digits, optional
// blanks. Otherwise fails with "'<text>' is not a valid integer value".
std::int32_t TextToInteger(const std::string& text);

// Real to text in general format: up to 15 significant digits, no trailing zeros,
// decimal comma ("3,42", "1", "1E20", "1E-5").
std::string RealToText(double value);

// A whole number as typed into an option or a range ("2030", "+5", "-12"): one optional
// sign, then decimal digits and nothing else, no blanks. Nothing when the text is not such
// a number or does not fit 64 bits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// A whole number as a plain decimal text ("27639", "-5").
std::string IntegerToText(std::int64_t value);

// A count as running text writes it, its thousands separated by spaces: "100 000".
std::string GroupedCount(std::size_t count);

// The text a wage field receives from the other, and the default of an amount field that a
// rule set derives: the amount rounded to whole units (decimals 0) or to cents (decimals 2),
// halves to even, written with a decimal comma, without digit groups and without trailing
// zeros: 6118, 6118,4, 6118,37.
std::string WageFieldText(double amount, int decimals);

// A text typed by the user (a command-line option, a range edit) quoted in a message, cut
// cleanly after a few dozen characters: 'TEXT' or 'FIRST...' (N bajtov).
std::string QuotedOptionText(const std::string& text);

} // namespace zev
