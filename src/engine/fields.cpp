/*
 * Describes the 21 numbered input fields: label, unit, default text, the parameter each one fills
 * and what typing in it clears. A constant table holds the rows, with null pointers where the unit
 * or the default text depends on the rule set. The first lookup fills a copy of it from the
 * default rules, and Field, Fields and FieldOfIndicator then read that one shared copy. Row order
 * matters, because a field is found by its number minus one.
 */
#include "engine/fields.h"

#include "engine/parameters.h"
#include "engine/rule_set.h"

#include <stdexcept>
#include <string>

namespace zev {

namespace {

using P = TParameters;
// Filled from the default rule set: the unit of an amount of money is its currency, and
// the fields it gives default texts start with them.
constexpr const char* kMoney = nullptr;
constexpr const char* kRules = nullptr;
// The three clearing rules of the table: kOwn goes with the fields that have an indicator, kSpan
// with fields 1, 3, 4 and 5, kNone with the rest.
constexpr TTypingClears kNone = TTypingClears::Nothing;
constexpr TTypingClears kSpan = TTypingClears::DefaultPeriods;
constexpr TTypingClears kOwn = TTypingClears::IndicatorPeriods;

// clang-format off
const std::array<TFieldDescription, kFieldCount> kPlainFields = {{
    {1,  "aktuálny vek",                        "",   "40",    3, &P::CurrentAge,               0,                 kSpan, false, false},
    {2,  "nástup do prvého zamestnania",        "",   "18",    3, &P::EntryAge,                 0,                 kNone, false, false},
    {3,  "odchod do dôchodku",                  "",   "62",    3, &P::RetirementAge,            0,                 kSpan, false, false},
    {4,  "počet rokov poberania dôchodku",      "",   "16",    3, &P::PensionYears,             0,                 kSpan, false, false},
    {5,  "počet odpracovaných rokov",           "",   "22",    3, &P::YearsWorked,              0,                 kSpan, false, false},
    {6,  "hrubá mzda zamestnanca",              kMoney, kRules, 9, nullptr,                      IncomeMultiple,    kOwn,  false, true},
    {7,  "príjem SZČO / s.r.o.",                kMoney, kRules, 9, nullptr,                      0,                 kNone, false, true},
    {8,  "medziročná inflácia",                 "%",  "3,42",  5, &P::Inflation,                Inflation,         kOwn,  true,  false},
    {9,  "nominálny rast miezd",                "%",  "5,79",  5, &P::WageGrowth,               WageGrowth,        kOwn,  true,  false},
    {10, "nominálne zhodnotenie investícíí",    "%",  "9,22",  5, &P::InvestmentReturn,         InvestmentReturn,  kOwn,  true,  false},
    {11, "nominálny výnos dôchodkových fondov", "%",  "6,22",  5, &P::PensionFundReturn,        PensionFundReturn, kOwn,  true,  false},
    {12, "aktuálny rok",                        "",     kRules, 4, &P::CurrentYear,              0,                 kNone, false, false},
    {13, "priemerná hrubá mzda",                kMoney, kRules, 7, &P::AverageWage,              0,                 kNone, false, false},
    {14, "nezdaniteľné minimum",                kMoney, kRules, 7, &P::NonTaxableMinimum,        0,                 kNone, false, false},
    {15, "daň z príjmu",                        "%",  "19",    5, &P::TaxRate,                  0,                 kNone, false, false},
    {16, "miera náhrady príjmu dôchodkom",      "",     kRules, 5, &P::ReplacementRate,          0,                 kNone, false, false},
    {17, "reálne",                              "%",  "0",     3, &P::SoleTraderRealExpenses,   0,                 kNone, false, false},
    {18, "evidované v účtovníctve",             "%",    kRules, 3, &P::SoleTraderBookedExpenses, 0,                 kNone, false, false},
    {19, "akú mzdu si vypláca",                 kMoney, kRules, 9, &P::OwnerSalary,              0,                 kNone, false, false},
    {20, "reálne",                              "%",  "0",     3, &P::CompanyRealExpenses,      0,                 kNone, false, false},
    {21, "evidované v účtovníctve",             "%",  "0",     3, &P::CompanyBookedExpenses,    0,                 kNone, false, false},
}};
// clang-format on

// The table with the default rule set's currency and default texts. The texts live as long
// as the shipped rule sets, that is as long as the program.
std::array<TFieldDescription, kFieldCount> WithDefaultRules()
{
    // Must stay a reference: the c_str pointers stored below point into this object, and a local
    // copy would leave them dangling on return.
    const TRuleSet& rules = DefaultRuleSet();
    std::array<TFieldDescription, kFieldCount> fields = kPlainFields;
    for (TFieldDescription& field : fields) {
        // Only null is a marker; an empty unit means the field has none and is kept.
        if (field.Unit == nullptr)
            field.Unit = rules.Currency.c_str();
        // A text from the rules also replaces one written in the table, and with a repeated number
        // the last entry wins.
        for (const auto& [number, text] : rules.FieldDefaults)
            if (number == field.Number)
                field.DefaultText = text.c_str();
        // Eight fields, such as 6 and 12, have no text of their own, so a rule set that omits one
        // stops here instead of passing a null pointer on.
        if (field.DefaultText == nullptr)
            throw std::logic_error("the default rules give no text of field " +
                                   std::to_string(field.Number));
    }
    return fields;
}

const std::array<TFieldDescription, kFieldCount>& Table()
{
    // Built on the first call and kept until the program ends, so references handed out stay
    // valid. If building throws, the next call tries again.
    static const std::array<TFieldDescription, kFieldCount> fields = WithDefaultRules();
    return fields;
}

} // namespace

// The indicators first, then the personal data, the tax parameters, and last the
// parameters of the sole trader and the company; field 6 is divided by field 13 after all.
const std::array<int, 19> kReadOrder = {8,  9,  10, 11, 1,  2,  3,  4,  5, 12,
                                        13, 14, 15, 16, 17, 18, 19, 20, 21};

const TFieldDescription& Field(int number)
{
    // Checked before the cast below, where number 0 would turn into a huge index.
    if (number < 1 || number > kFieldCount)
        throw std::out_of_range("no input field " + std::to_string(number));
    // Numbers start at 1: field 13 is element 12.
    return Table()[static_cast<std::size_t>(number - 1)];
}

const std::array<TFieldDescription, kFieldCount>& Fields()
{
    return Table();
}

// Searches the table in order, so Inflation gives 8 and IncomeMultiple gives 6. The indicator must
// not be 0, the value held by fields without one.
int FieldOfIndicator(int indicator)
{
    for (const TFieldDescription& field : Table())
        if (field.Indicator == indicator)
            return field.Number;
    throw std::out_of_range("no indicator " + std::to_string(indicator));
}

} // namespace zev
