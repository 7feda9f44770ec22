/*
 * Converts between numbers and the texts of fields, options and messages, with a decimal comma
 * that does not depend on the locale, and holds the checks that turn arithmetic errors into
 * Failure exceptions. The two strict readers trim blanks, check the text by hand and report the
 * untrimmed input in their message, while the option parser returns an empty optional instead.
 * Writers go through the standard conversions and then adjust separators. Amounts pass through
 * RoundToInt64 of the header, which calls back here to throw when a value does not fit. No state
 * is kept between calls.
 */
#include "base/numeric.h"

#include "base/failure.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace zev {

namespace {

// Only space and tab count; a line break or a non-breaking space stays in the text and makes the
// number invalid.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's characters, so they must outlive it.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[noreturn]] void NotAReal(const std::string& text)
{
    // The text is inserted literally, never used as a format.
    throw Failure("'" + text + "' is not a valid floating point value");
}

[[noreturn]] void NotAnInteger(const std::string& text)
{
    throw Failure("'" + text + "' is not a valid integer value");
}

// The power of ten of the leading significant digit of a plain number text
// ("[-]digits[.digits][e[+-]digits]"), as far as it matters for telling an overflow
// from an underflow; saturates instead of overflowing.
long long DecimalMagnitude(const std::string& plain)
{
    std::size_t i = plain[0] == '-' ? 1 : 0;
    long long position = 0; // digits before the point after leading zeros
    bool seen = false;
    long long leadingFractionZeros = 0;
    bool inFraction = false;
    for (; i < plain.size() && plain[i] != 'e'; ++i) {
        if (plain[i] == '.') {
            inFraction = true;
            continue;
        }
        // Leading zeros are skipped, later ones count: "0012" gives position 2.
        if (!inFraction) {
            if (seen || plain[i] != '0') {
                seen = true;
                ++position;
            }
        } else if (!seen) {
            if (plain[i] == '0')
                ++leadingFractionZeros;
            else
                seen = true;
        }
    }
    // "123.4" gives 2 and "0.005" gives -3, the exponents of their scientific notation.
    long long magnitude = position > 0 ? position - 1 : -(leadingFractionZeros + 1);
    if (i < plain.size()) {
        long long exponent = 0;
        bool negative = false;
        ++i;
        if (i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
            negative = plain[i++] == '-';
        for (; i < plain.size(); ++i) {
            // Digits are dropped once the exponent reaches a thousand million, so a text with an
            // endless exponent cannot overflow the 64-bit sum.
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (plain[i] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

} // namespace

void FailOverflow()
{
    throw Failure(kOverflow);
}

void FailYearOutOfRange()
{
    throw Failure(kYearOutOfRange);
}

double CheckedAmount(double amount)
{
    // Called only for its exception; the rounded result is dropped so that the caller keeps the
    // fraction.
    RoundToInt64(amount);
    return amount;
}

double Divide(double dividend, double divisor)
{
    // Negative zero compares equal to 0.0, so it is refused as well.
    if (divisor == 0.0)
        throw Failure(dividend == 0.0 ? kInvalidOperation : kDivisionByZero);
    return dividend / divisor;
}

double TextToReal(const std::string& text)
{
    const std::string_view s = Trimmed(text);
    // Validate the shape ourselves, then let from_chars (locale-free) do the rounding.
    std::string plain;
    plain.reserve(s.size());
    std::size_t i = 0;
    // A leading plus is dropped because from_chars does not accept one in front of the number.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            plain += '-';
        ++i;
    }
    int digits = 0;
    bool comma = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            plain += s[i];
            ++digits;
        } else if (s[i] == ',' && !comma) {
            // A second comma, like a point, ends the loop and is then refused as leftover text:
            // "1,5" is read, "1.5" is not.
            plain += '.';
            comma = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        NotAReal(text);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // Written in lower case whatever was typed, since DecimalMagnitude looks for 'e' to find
        // the end of the mantissa.
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            plain += s[i++];
        int expDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++expDigits)
            plain += s[i];
        if (expDigits == 0)
            NotAReal(text);
    }
    if (i != s.size())
        NotAReal(text);

    double value = 0.0;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Out of range is either an overflow (not a valid value) or an underflow to a
        // tiny number, which we read as zero. The decimal magnitude tells them apart.
        if (DecimalMagnitude(plain) > 0)
            NotAReal(text);
        // The sign survives the underflow: "-1e-400" becomes negative zero, "1e-400" plain zero.
        return plain.front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != last || !std::isfinite(value))
        NotAReal(text);
    return value;
}

std::int32_t TextToInteger(const std::string& text)
{
    const std::string_view s = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == s.size())
        NotAnInteger(text);
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i]))
            NotAnInteger(text);
        value = value * 10 + (s[i] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing on long input. The
        // limit is one above the largest positive result, because -2147483648 is valid; without a
        // minus, 2147483648 is refused after the loop.
        if (value > 2147483648LL)
            NotAnInteger(text);
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        NotAnInteger(text);
    return static_cast<std::int32_t>(value);
}

std::string RealToText(double value)
{
    // Also catches negative zero, which would otherwise be written "-0".
    if (value == 0.0)
        return "0";
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (ec != std::errc())
        return "0";
    std::string raw(buffer, end);
    // to_chars gives "1.5", "1e+20", "1.5e-05"; we write "1,5", "1E20", "1,5E-5".
    std::string out;
    // Without an exponent e is npos, and substr then takes the whole text as the mantissa.
    const std::size_t e = raw.find('e');
    const std::string mantissa = raw.substr(0, e);
    for (char c : mantissa)
        out += c == '.' ? ',' : c;
    if (e != std::string::npos) {
        std::string exponent = raw.substr(e + 1);
        bool negative = false;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            negative = exponent[0] == '-';
            exponent.erase(0, 1);
        }
        // At least one digit stays: "05" becomes "5".
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        out += negative ? "E-" : "E";
        out += exponent;
    }
    return out;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign, not a plus; a plus is skipped here, and a minus after
    // it is not a number.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The first test refuses an empty text and a lone "+", the second a value beyond 64 bits, the
    // third trailing characters as in "12a".
    if (first == last || ec != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::string IntegerToText(std::int64_t value)
{
    return std::to_string(value);
}

std::string GroupedCount(std::size_t count)
{
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever the digits still to come form whole groups of three: for 100000
        // that is at i = 3. The test i > 0 prevents a leading space.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::string QuotedOptionText(const std::string& text)
{
    constexpr std::size_t kMost = 40;
    if (text.size() <= kMost)
        return "'" + text + "'";
    std::size_t cut = kMost;
    // If the first byte left out is a continuation byte, the cut would split a character, so it
    // moves back to that character's lead byte. A two-byte character at bytes 39 and 40 moves the
    // cut from 40 to 39.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 sequence
    return "'" + text.substr(0, cut) + "...' (" + std::to_string(text.size()) + " bajtov)";
}

std::string WageFieldText(double amount, int decimals)
{
    // Any positive number of decimals gives cents, not just 2.
    if (decimals <= 0)
        return IntegerToText(RoundToInt64(amount));
    const std::int64_t cents = RoundToInt64(amount * 100);
    const std::int64_t whole = cents / 100;
    std::int64_t rest = cents % 100;
    // Integer division loses the sign below one unit: -0.05 gives cents -5 and whole 0, so "-0" is
    // written by hand and the result is "-0,05". An amount that rounds to zero cents is plain "0".
    std::string text = cents < 0 && whole == 0 ? "-0" : IntegerToText(whole);
    if (rest == 0)
        return text;
    if (rest < 0)
        rest = -rest;
    text += ',';
    // The tens digit is written even when it is 0, but a zero units digit is left out: rest 40
    // gives ",4", rest 5 gives ",05".
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0)
        text += static_cast<char>('0' + rest % 10);
    return text;
}

} // namespace zev
