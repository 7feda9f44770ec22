#include "flow/typed_income.h"

#include "base/failure.h"
#include "results/money_text.h"
#include "views/shown_figures.h"

#include <array>
#include <charconv>
#include <system_error>

namespace zev {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The no-break spaces that a copied amount may hold, as plain blanks.
std::string PlainBlanks(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\xC2\xA0") == 0) { // U+00A0
            plain += ' ';
            ++i;
        } else if (text.compare(i, 3, "\xE2\x80\xAF") == 0 ||
                   text.compare(i, 3, "\xE2\x80\x89") == 0) { // U+202F, U+2009
            plain += ' ';
            i += 2;
        } else {
            plain += text[i] == '\t' ? ' ' : text[i];
        }
    }
    return plain;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The currencies the shipped sets write amounts in.
constexpr std::array<const char*, 2> kKnownCurrencies = {"Sk", "\u20AC"};

} // namespace

std::string CurrencyUnitsText(const std::string& currency)
{
    if (currency == "Sk")
        return "v korunách";
    if (currency == "\u20AC")
        return "v eurách";
    return "v mene " + currency;
}

std::int64_t ReadRangeIncome(const std::string& text, const std::string& name,
                             const std::string& currency)
{
    // The example in the set's currency: a koruna wage as the program always showed it, a
    // euro wage as the program writes it.
    const std::string example =
        currency == "Sk" ? "40000 alebo 40 000" : "2000 alebo 2 000 " + currency;
    const std::string notWhole = "Príjem „" + name + "“ zadajte ako celé číslo " +
                                 CurrencyUnitsText(currency) + ", napríklad " + example + ".";
    std::string s = PlainBlanks(text);
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        throw Failure(notWhole);
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    // The currency of a money text, after one or two blanks: the set's, never another.
    for (const char* other : kKnownCurrencies) {
        if (other == currency || !EndsWith(s, other) || EndsWith(s, currency))
            continue;
        std::string message = "Príjem „" + name + "“ zadajte ";
        message += CurrencyUnitsText(currency);
        message += " (" + currency + ") ako zvolené pravidlá, nie ";
        message += CurrencyUnitsText(other);
        message += ", napríklad " + example + ".";
        throw Failure(message);
    }
    if (EndsWith(s, currency)) {
        s.resize(s.size() - currency.size());
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
    }
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        ++i;
    // Digits, either plain or in groups of three after a first group of one to three,
    // single blanks between the groups.
    std::string digits;
    std::size_t group = 0;
    bool grouped = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            digits += s[i];
            ++group;
        } else if (s[i] == ' ' && group > 0 && i + 1 < s.size() && IsDigit(s[i + 1]) &&
                   (grouped ? group == 3 : group <= 3)) {
            grouped = true;
            group = 0;
        } else {
            throw Failure(notWhole);
        }
    }
    if (digits.empty() || (grouped && group != 3))
        throw Failure(notWhole);
    const auto significant = digits.find_first_not_of('0');
    const std::string value = significant == std::string::npos ? "0" : digits.substr(significant);
    std::int64_t amount = 0;
    if (value.size() <= 18)
        std::from_chars(value.data(), value.data() + value.size(), amount);
    if (value.size() > 18 || amount > kMaxRangeIncome) {
        const std::string limit = MoneyInText(static_cast<double>(kMaxRangeIncome), currency);
        throw Failure(negative ? "Príjem „" + name + "“ musí byť aspoň -" + limit + "."
                               : "Príjem „" + name + "“ môže byť najviac " + limit + ".");
    }
    return negative ? -amount : amount;
}

} // namespace zev
