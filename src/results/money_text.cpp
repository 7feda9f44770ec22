#include "results/money_text.h"

#include "base/numeric.h"

#include <cmath>

namespace zev {

double IntegerPower(int n, double base)
{
    double result = 1.0;
    for (int k = 0; k < n; ++k)
        result *= base;
    return result;
}

std::string MoneyText(double amount, const std::string& currency)
{
    const bool negative = amount < 0.0; // -0 counts as not negative
    const double a = std::fabs(amount);
    if (a == 0.0)
        return "0 " + currency;

    const std::int64_t n = RoundToInt64(a);
    int digits = 1;
    for (std::int64_t rest = n / 10; rest != 0; rest /= 10)
        ++digits;

    if (digits < 4)
        return (negative ? "-" : "") + std::to_string(n) + " " + currency;

    // From four digits on the text is laid out in a buffer of blanks: the digits go to
    // their places, leaving one blank between the groups of three; the blank that
    // precedes the currency stays, so two blanks separate the amount from the currency.
    std::string text = negative ? "-" : "";
    const int width = digits + (digits - 1) / 3 + 1;
    text.append(static_cast<std::size_t>(width), ' ');
    text += " " + currency;
    std::size_t p = negative ? 1 : 0;
    for (int i = 1; i <= digits; ++i) {
        p += (i > 1 && (digits + 1 - i) % 3 == 0) ? 2 : 1;
        const auto power = static_cast<std::int64_t>(IntegerPower(digits - i, 10.0));
        text[p - 1] = static_cast<char>('0' + (n / power) % 10);
    }
    return text;
}

} // namespace zev
