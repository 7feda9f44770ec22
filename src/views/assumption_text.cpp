/*
 * Turns the numbers of a sweep or a sensitivity run into Slovak sentences. Each function looks up
 * the declined forms of an assumption by field number in one constant table, writes the value with
 * its unit, and joins the two into a phrase. The sweep functions walk a box's list of changes and
 * report them or their absence. The sensitivity functions first reduce each row to its nearest
 * change on either side of the entered value, then name them all or only the closest. No state is
 * kept between calls, but the changes of a box must arrive in ascending order, since several loops
 * rely on it.
 */
#include "views/assumption_text.h"

#include "engine/fields.h"
#include "views/answer.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace zev {

namespace {

// How the sentences name an assumption and write a change beyond a value. `{}` stands for
// the value with its unit.
struct TWords {
    // The lookup key, one of the field:: constants; the order of the rows carries no meaning.
    int Field;
    const char* Nominative; // "rast miezd"
    const char* Genitive;   // "rastu miezd": "od rastu miezd 6,4 %"
    const char* Locative;   // "raste miezd": "pri raste miezd nad 6,4 %"
    const char* Above;      // "nad {}"
    const char* Below;      // "pod {}"
};

// The size must equal the number of rows. With fewer rows the spare entries would have Field 0 and
// null strings, and a lookup of 0, which ComparisonTitle gets for the wage, would match one of
// them instead of falling back.
constexpr std::array<TWords, 14> kWords = {{
    {field::CurrentAge, "aktuálny vek", "aktuálneho veku", "aktuálnom veku", "nad {}", "pod {}"},
    {field::EntryAge, "nástup do prvého zamestnania", "veku nástupu do prvého zamestnania",
     "nástupe do prvého zamestnania", "po {}", "skôr ako v {}"},
    {field::RetirementAge, "odchod do dôchodku", "veku odchodu do dôchodku", "odchode do dôchodku",
     "po {}", "skôr ako v {}"},
    {field::PensionYears, "poberanie dôchodku", "počtu rokov poberania dôchodku",
     "poberaní dôchodku", "dlhšie ako {}", "kratšie ako {}"},
    {field::YearsWorked, "počet odpracovaných rokov", "počtu odpracovaných rokov",
     "počte odpracovaných rokov", "nad {}", "pod {}"},
    {field::Inflation, "inflácia", "inflácie", "inflácii", "nad {}", "pod {}"},
    {field::WageGrowth, "rast miezd", "rastu miezd", "raste miezd", "nad {}", "pod {}"},
    {field::InvestmentReturn, "zhodnotenie investícií", "zhodnotenia investícií",
     "zhodnotení investícií", "nad {}", "pod {}"},
    {field::PensionFundReturn, "výnos dôchodkových fondov", "výnosu dôchodkových fondov",
     "výnose dôchodkových fondov", "nad {}", "pod {}"},
    {field::SoleTraderRealExpenses, "reálne výdavky SZČO", "reálnych výdavkov SZČO",
     "reálnych výdavkoch SZČO", "nad {}", "pod {}"},
    {field::SoleTraderBookedExpenses, "evidované výdavky SZČO", "evidovaných výdavkov SZČO",
     "evidovaných výdavkoch SZČO", "nad {}", "pod {}"},
    {field::OwnerSalary, "mzda vlastníka s.r.o.", "mzdy vlastníka s.r.o.", "mzde vlastníka s.r.o.",
     "nad {}", "pod {}"},
    {field::CompanyRealExpenses, "reálne výdavky s.r.o.", "reálnych výdavkov s.r.o.",
     "reálnych výdavkoch s.r.o.", "nad {}", "pod {}"},
    {field::CompanyBookedExpenses, "evidované výdavky s.r.o.", "evidovaných výdavkov s.r.o.",
     "evidovaných výdavkoch s.r.o.", "nad {}", "pod {}"},
}};

// Returns null for a field without a row, such as the gross wage, so callers need a fallback. The
// pointer leads into the constant table and stays valid for the whole run.
const TWords* WordsOf(int number)
{
    const auto it = std::find_if(kWords.begin(), kWords.end(),
                                 [&](const TWords& w) { return w.Field == number; });
    return it == kWords.end() ? nullptr : &*it;
}

// The template with the value in place of `{}`.
std::string Filled(const char* pattern, const std::string& value)
{
    std::string text = pattern;
    // Only the first `{}` is replaced; a pattern without one comes back unchanged.
    const auto at = text.find("{}");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// The years after "po" and "skôr ako v" are in the locative: "po 66 rokoch".
std::string YearsAfter(const char* pattern, std::int64_t years)
{
    return Filled(pattern, std::to_string(years) + " rokoch");
}

// Indexed by the numeric value of TLegalForm, so the order must follow the enum. These are the
// lower-case forms for use inside a sentence; BreakEvenSentence has its own capitalised set.
constexpr std::array<const char*, 3> kShortNames = {"zamestnanec", "živnostník", "s.r.o."};

std::string Name(TLegalForm form)
{
    return kShortNames.at(static_cast<std::size_t>(form));
}

// A change written beyond the entered value: "rast miezd nad 6,4 %" (`above`) or "pod".
std::string Beyond(int number, int decimals, std::int64_t value, bool above,
                   const std::string& currency)
{
    const TWords* words = WordsOf(number);
    // Without words there is no "nad" or "pod" to write, so the bare value stands alone.
    if (words == nullptr)
        return AssumptionValueText(number, decimals, value, currency);
    const char* pattern = above ? words->Above : words->Below;
    // These two patterns need "rokoch", while AssumptionValueText would give "rokov". The value is
    // written as a plain whole number of years: 66 gives "po 66 rokoch" above and "skôr ako v 66
    // rokoch" below.
    if (number == field::EntryAge || number == field::RetirementAge)
        return YearsAfter(pattern, value);
    return Filled(pattern, AssumptionValueText(number, decimals, value, currency));
}

// Whether a change below `value` of the owner's salary means no salary at all: below one
// whole unit of the currency nothing but none is paid.
bool NoSalaryBelow(int number, int decimals, std::int64_t value)
{
    std::int64_t unit = 1;
    // Swept values are integers scaled by 10^decimals, so this builds one whole unit: 1 for no
    // decimals, 10 for one.
    for (int d = 0; d < decimals; ++d)
        unit *= 10;
    // The bound is inclusive because the phrase speaks of amounts below the value: below exactly
    // one unit there is no whole unit left. With no decimals, 1 and 0 qualify and 2 does not.
    return number == field::OwnerSalary && value <= unit;
}

// A change beyond the entered value as the sentences name it after "Verdikt by sa zmenil"
// and in the answer's clause: "pri raste miezd nad 6,4 %", "bez mzdy vlastníka s.r.o.".
std::string AtChange(int number, int decimals, std::int64_t value, bool above,
                     const std::string& currency)
{
    // Only the lower side can mean no salary; a change above the same value still gets the "nad"
    // wording.
    if (!above && NoSalaryBelow(number, decimals, value))
        return "bez mzdy vlastníka s.r.o.";
    const TWords* words = WordsOf(number);
    const std::string where = words != nullptr ? words->Locative : Field(number).Caption;
    return "pri " + where + " " + Beyond(number, decimals, value, above, currency);
}

} // namespace

std::string AssumptionValueText(int number, int decimals, std::int64_t value,
                                const std::string& currency)
{
    std::string plain = SweepValueText(decimals, value);
    switch (number) {
    case field::GrossWage:
    case field::OwnerIncome:
    case field::OwnerSalary:
        return MoneyInText(static_cast<double>(value), currency);
    case field::CurrentAge:
    case field::EntryAge:
    case field::RetirementAge:
    case field::PensionYears:
        return plain + " rokov";
    // No unit here, because the assumption's name already says that it counts years.
    case field::YearsWorked:
        return plain;
    // Whatever is not listed above is written as a percentage, so a new field with another unit
    // needs its own case.
    default:
        return plain + " %";
    }
}

std::string AssumptionAxisName(int number)
{
    const TFieldDescription& field = Field(number);
    std::string name = field.Caption;
    // The prefix says whose expenses are meant, which tells the sole trader's fields from the
    // company's.
    if (number == field::SoleTraderRealExpenses || number == field::SoleTraderBookedExpenses)
        name = std::string("výdavky SZČO ") + field.Caption;
    else if (number == field::CompanyRealExpenses || number == field::CompanyBookedExpenses)
        name = std::string("výdavky s.r.o. ") + field.Caption;
    else if (number == field::OwnerSalary)
        name = "mzda, akú si vypláca vlastník s.r.o.";
    if (std::string(field.Unit) == "%")
        name += " v %";
    return name + " (pole " + std::to_string(number) + ")";
}

std::string AssumptionName(int number)
{
    const TWords* words = WordsOf(number);
    return words == nullptr ? Field(number).Caption : words->Nominative;
}

std::string ComparisonTitle(int number)
{
    const TWords* words = WordsOf(number);
    // Any number without a row falls back to the income wording, not only 0.
    return std::string("Porovnanie podľa ") + (words != nullptr ? words->Genitive : "príjmu");
}

// Despite its name, change.Income holds the value of the swept field, for instance a rate or an
// age. The sentence has no full stop; AssumptionAnswerText adds it.
std::string BreakEvenSentence(int number, int decimals, const TBreakEven& change,
                              const std::string& currency)
{
    const TWords* words = WordsOf(number);
    constexpr std::array<const char*, 3> kCapitalNames = {"Zamestnanec", "Živnostník", "s.r.o."};
    // The adjective agrees in gender with the form: "s.r.o." is feminine, the other two are
    // masculine.
    const std::string best = change.To == TLegalForm::CompanyOwner ? "najlepšia" : "najlepší";
    return std::string(kCapitalNames.at(static_cast<std::size_t>(change.To))) + " je " + best +
           " od " + (words != nullptr ? words->Genitive : "") + " " +
           AssumptionValueText(number, decimals, change.Income, currency);
}

std::string SweepChangesText(const TIncomeSweep& sweep, TTotalsBox box,
                             const TSweepValueWords& words,
                             const std::function<std::string(std::int64_t)>& value)
{
    const std::size_t b = static_cast<std::size_t>(box);
    const auto title = [](TLegalForm form) {
        return std::string(kFormTitles.at(static_cast<std::size_t>(form)));
    };
    // The first computed point supplies the best form when nothing changes; failed points are
    // passed over.
    const auto firstGood = std::find_if(sweep.Points.begin(), sweep.Points.end(),
                                        [](const TSweepPoint& p) { return !p.Failed; });
    std::string text;
    if (firstGood == sweep.Points.end()) {
        text = std::string(words.NoneComputed) + " z rozsahu sa výsledky nepodarilo vypočítať";
        // Every point failed if there are any at all, so the first one's message gives the reason.
        // The check for an empty message also guards the back() call below, and a full stop is
        // added only where the message lacks one.
        if (!sweep.Points.empty() && !sweep.Points.front().Message.empty()) {
            const std::string& why = sweep.Points.front().Message;
            return text + ": " + why + (why.back() == '.' ? "" : ".");
        }
        return text + ".";
    }
    if (sweep.BreakEvens.at(b).empty()) {
        text = "Najlepšia forma sa v tomto rozsahu nemení: " + title(firstGood->Best.at(b)) + ".";
    } else {
        text = "Najlepšia forma sa mení pri " + words.Locative + ":";
        bool first = true;
        for (const TBreakEven& change : sweep.BreakEvens.at(b)) {
            text += (first ? " od " : "; od ") + value(change.Income) + " " + title(change.From) +
                    " → " + title(change.To);
            first = false;
        }
        text += ".";
    }
    // The values that failed: up to three by name, more as "…" with the count.
    std::vector<std::int64_t> failed;
    for (const TSweepPoint& point : sweep.Points)
        if (point.Failed)
            failed.push_back(point.Income);
    if (failed.empty())
        return text;
    constexpr std::size_t kNamed = 3;
    std::string names;
    for (std::size_t i = 0; i < std::min(failed.size(), kNamed); ++i) {
        // Compared with the count of all failures, not of the named ones. Three failures read "A,
        // B a C"; with five the names stay "A, B, C", since ", …" follows them.
        if (i > 0)
            names += i + 1 == failed.size() ? " a " : ", ";
        names += value(failed[i]);
    }
    if (failed.size() == 1)
        text += std::string(" Pri ") + words.One + " " + names;
    else if (failed.size() <= kNamed)
        text += std::string(" Pri ") + words.Few + " " + names;
    else
        text += " Pri " + std::to_string(failed.size()) + " z " +
                std::to_string(sweep.Points.size()) + " " + words.Many + " (" + names + ", …)";
    return text + " sa výsledky nepodarilo vypočítať.";
}

std::string AssumptionBreakEvenText(const TIncomeSweep& sweep, TTotalsBox box)
{
    const TWords* words = WordsOf(sweep.Field);
    const std::string locative = words != nullptr ? words->Locative : Field(sweep.Field).Caption;
    return SweepChangesText(
        sweep, box, {"Pri žiadnej hodnote", locative, "hodnote", "hodnotách", "hodnôt"},
        [&](std::int64_t v) {
            return AssumptionValueText(sweep.Field, sweep.Decimals, v, sweep.Currency);
        });
}

std::string AssumptionAnswerText(const TSweepPoint& entered, std::int64_t enteredValue,
                                 TTotalsBox box, const TIncomeSweep& sweep)
{
    std::string text = AnswerText(entered, box, nullptr, sweep.Currency);
    // A failed point has no verdict to extend, so the answer stands alone.
    if (entered.Failed)
        return text;
    const std::size_t b = static_cast<std::size_t>(box);
    // Returns at the first change above the entered value, which is the nearest one because the
    // list ascends.
    for (const TBreakEven& change : sweep.BreakEvens.at(b))
        if (change.Income > enteredValue)
            return text + " " +
                   BreakEvenSentence(sweep.Field, sweep.Decimals, change, sweep.Currency) + ".";
    // The claim is made only if the last point was computed and lies above the entered value;
    // otherwise the answer gets no addition.
    if (!sweep.Points.empty() && !sweep.Points.back().Failed &&
        sweep.Points.back().Income > enteredValue) {
        const TWords* words = WordsOf(sweep.Field);
        text += std::string(" Pri vyšších hodnotách ") + (words != nullptr ? words->Genitive : "") +
                " až do " +
                AssumptionValueText(sweep.Field, sweep.Decimals, sweep.Points.back().Income,
                                    sweep.Currency) +
                " sa to nemení.";
    }
    return text;
}

TRowFlips RowFlips(const TSensitivityRow& row, TTotalsBox box)
{
    TRowFlips flips;
    const std::int64_t entered = row.Entered.Income;
    // Above keeps the first match and Below is overwritten until the last. With 50 entered and
    // changes at 30, 45, 60 and 80, Below ends as 45 and Above as 60. A change exactly at 50
    // counts as Below, since its new form already holds there.
    for (const TBreakEven& change : row.BreakEvens.at(static_cast<std::size_t>(box))) {
        if (change.Income > entered) {
            if (!flips.Above)
                flips.Above = change;
        } else {
            flips.Below = change;
        }
    }
    return flips;
}

std::string SensitivitySentence(const TSensitivity& sensitivity, TTotalsBox box)
{
    if (sensitivity.Entered.Failed)
        return "Čo rozhoduje, sa pri zadaných údajoch nepodarilo vypočítať.";
    std::vector<std::string> parts;
    for (const TSensitivityRow& row : sensitivity.Rows) {
        const TRowFlips flips = RowFlips(row, box);
        // Going down across a change brings back the form that held before it, hence From; going
        // up leads to To.
        if (flips.Below)
            parts.push_back(AtChange(row.Field, row.Decimals, flips.Below->Income, false,
                                     sensitivity.Currency) +
                            " (" + Name(flips.Below->From) + ")");
        if (flips.Above)
            parts.push_back(
                AtChange(row.Field, row.Decimals, flips.Above->Income, true, sensitivity.Currency) +
                " (" + Name(flips.Above->To) + ")");
    }
    if (parts.empty())
        return "Verdikt sa nezmení v žiadnom z rozsahov.";
    std::string text = "Verdikt by sa zmenil ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i + 1 == parts.size() ? " a " : ", ";
        text += parts[i];
    }
    return text + ".";
}

std::string SureClause(const TSensitivity& sensitivity, TTotalsBox box)
{
    if (sensitivity.Entered.Failed || sensitivity.Rows.empty())
        return "";
    const TSensitivityRow* nearestRow = nullptr;
    TBreakEven nearest;
    bool above = false;
    double distance = 0.0;
    for (const TSensitivityRow& row : sensitivity.Rows) {
        // The floor of 1 prevents a division by zero when both ends of the range are equal.
        const double span = std::max(1.0, static_cast<double>(row.High.Income) -
                                              static_cast<double>(row.Low.Income));
        const TRowFlips flips = RowFlips(row, box);
        const auto consider = [&](const std::optional<TBreakEven>& change, bool up) {
            if (!change)
                return;
            const double d = std::fabs(static_cast<double>(change->Income) -
                                       static_cast<double>(row.Entered.Income)) /
                             span;
            // Dividing by the range makes years and percentages comparable: 10 away in a range of
            // 100 gives 0.1 and beats 2 away in a range of 10, which gives 0.2. On a tie the
            // earlier row stays, and within a row the change below.
            if (nearestRow == nullptr || d < distance) {
                nearestRow = &row;
                // Copied, because flips lives only for this pass of the loop, while the row
                // pointer refers to the caller's data.
                nearest = *change;
                above = up;
                distance = d;
            }
        };
        consider(flips.Below, false);
        consider(flips.Above, true);
    }
    if (nearestRow == nullptr)
        return "; verdikt platí v celom rozsahu každého predpokladu.";
    const TLegalForm form = above ? nearest.To : nearest.From;
    return "; " +
           AtChange(nearestRow->Field, nearestRow->Decimals, nearest.Income, above,
                    sensitivity.Currency) +
           " by " + (form == TLegalForm::CompanyOwner ? "vyšla " : "vyšiel ") + Name(form) +
           // "s.r.o." ends the sentence with its own full stop.
           (form == TLegalForm::CompanyOwner ? "" : ".");
}

std::string WithSureClause(const std::string& answer, const std::string& clause)
{
    // The clause starts with a semicolon and brings its own ending, so it can only replace a final
    // full stop. An answer that ends otherwise is returned unchanged.
    if (clause.empty() || answer.empty() || answer.back() != '.')
        return answer;
    return answer.substr(0, answer.size() - 1) + clause;
}

} // namespace zev
