#include "flow/typed_income.h"

#include "base/failure.h"
#include "engine/fields.h"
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

// The text with its no-break spaces and tabs as plain blanks and without blanks around it;
// empty when it holds nothing else.
std::string Trimmed(const std::string& text)
{
    const std::string s = PlainBlanks(text);
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Takes `end` ("%", the currency) and the blanks before it off a trimmed text that ends
// with it.
void DropEnd(std::string& s, const std::string& end)
{
    if (!EndsWith(s, end))
        return;
    s.resize(s.size() - end.size());
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// An optional sign at the start of a text: whether it is a minus, and where the digits
// start.
struct TSign {
    bool Negative = false;
    std::size_t Start = 0;
};

TSign SignOf(const std::string& s)
{
    if (s.empty() || (s[0] != '-' && s[0] != '+'))
        return {};
    return {s[0] == '-', 1};
}

// The currencies the shipped sets write amounts in.
constexpr std::array<const char*, 2> kKnownCurrencies = {"Sk", "\u20AC"};

} // namespace

std::int64_t ReadRangeValue(const std::string& text, const std::string& name, int number,
                            const std::string& currency)
{
    if (number == field::OwnerSalary)
        return ReadRangeIncome(text, name, currency);
    const int decimals = SweepDecimals(number);
    const std::string wrong = decimals == 0
                                  ? "Hodnotu „" + name + "“ zadajte ako celé číslo, napríklad 62."
                                  : "Hodnotu „" + name +
                                        "“ zadajte ako číslo s najviac dvoma desatinnými miestami, "
                                        "napríklad 5,79.";
    std::string s = Trimmed(text);
    if (s.empty())
        throw Failure(wrong);
    DropEnd(s, "%");
    const auto [negative, start] = SignOf(s);
    std::size_t i = start;
    std::string whole;
    std::string fraction;
    bool mark = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i]))
            (mark ? fraction : whole) += s[i];
        else if ((s[i] == ',' || s[i] == '.') && !mark && decimals > 0)
            mark = true;
        else
            throw Failure(wrong);
    }
    if ((whole.empty() && fraction.empty()) || (mark && fraction.empty()) ||
        fraction.size() > static_cast<std::size_t>(decimals))
        throw Failure(wrong);
    // Ages, years, rates and shares: nine digits are far beyond any the program computes.
    const auto significant = whole.find_first_not_of('0');
    const std::string digits = significant == std::string::npos ? "0" : whole.substr(significant);
    if (digits.size() > 9)
        throw Failure("Hodnota „" + name + "“ je príliš veľká.");
    std::int64_t value = std::stoll(digits);
    for (int d = 0; d < decimals; ++d)
        value = value * 10 + (static_cast<std::size_t>(d) < fraction.size()
                                  ? fraction[static_cast<std::size_t>(d)] - '0'
                                  : 0);
    return negative ? -value : value;
}

std::array<std::int64_t, 2> ReadTypedRange(const std::array<std::string, 2>& texts, int number,
                                           const std::string& currency)
{
    const bool wage = number == 0;
    std::array<std::int64_t, 2> range{};
    for (std::size_t end = 0; end < 2; ++end) {
        const std::string name = end == 0 ? "od" : "do";
        range.at(end) = wage ? ReadRangeIncome(texts.at(end), name, currency)
                             : ReadRangeValue(texts.at(end), name, number, currency);
    }
    if (range[0] > range[1])
        throw Failure(wage ? "Príjem „od“ nesmie byť vyšší ako príjem „do“."
                           : "Hodnota „od“ nesmie byť vyššia ako hodnota „do“.");
    return range;
}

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
    std::string s = Trimmed(text);
    if (s.empty())
        throw Failure(notWhole);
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
    DropEnd(s, currency);
    const auto [negative, start] = SignOf(s);
    std::size_t i = start;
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
