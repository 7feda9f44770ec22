/*
 * Runs the program at one value of a chosen field and sweeps that field over a range. Three cases
 * run through the functions: a wage goes to the income sweep's functions on the scenario from
 * SweepStart, an indicator with its own periods has its table shifted, and another field has the
 * value typed in as text. Values travel as integers in the field's units, hundredths for a field
 * with decimals. ParseFieldSweepRange makes the range from text, and SweepField passes it to
 * RunSweep with a source that makes a fresh run for a point.
 */
#include "flow/field_sweep.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/types.h"
#include "flow/headless_windows.h"
#include "flow/income_sweep.h"
#include "flow/sweep_driver.h"
#include "flow/sweep_range.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace zev {

int SweptField(const TScenario& scenario, int number)
{
    return number == 0 ? SweptWageField(scenario) : number;
}

TScenario SweepStart(const TScenario& scenario, int number)
{
    TScenario start = scenario;
    // Number 0 leaves ActiveWage as the scenario has it.
    if (number == field::GrossWage || number == field::OwnerIncome)
        start.ActiveWage = number;
    return start;
}

bool ShiftsPeriods(const TScenario& scenario, int number)
{
    // Fields outside the indicators' range leave here, before their Indicator is used as an index.
    if (number < field::Inflation || number > field::PensionFundReturn)
        return false;
    // Indicators count from 1 and the flags from 0: indicator 3 reads element 2.
    return scenario.UsesPeriods.at(static_cast<std::size_t>(Field(number).Indicator - 1));
}

namespace {

bool IsWage(int number)
{
    return number == 0 || number == field::GrossWage || number == field::OwnerIncome;
}

// The first working year's value of an indicator's table as the recalculation reads it;
// nothing when field 12 does not convert.
std::optional<double> FirstYearValue(const TInputModel& model, int indicator)
{
    try {
        const std::int32_t year = RoundToYear(TextToReal(model.Text(field::CurrentYear)));
        return PeriodValue(model.Engine().Table(indicator), year);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<std::int64_t> ScenarioValue(const TScenario& scenario, int number)
{
    if (IsWage(number))
        return ScenarioIncome(SweepStart(scenario, number));
    try {
        double amount = 0.0;
        if (ShiftsPeriods(scenario, number)) {
            // The table exists only inside a program, so one is set up for the lookup, on the
            // heap; no recalculation is asked for here.
            const auto run = std::make_unique<THeadlessProgram>();
            ApplyScenario(run->Model(), scenario);
            const int indicator = Field(number).Indicator;
            // The same steps as in PutFieldValue, so that the value reported here comes from the
            // first-year value its shift is measured from.
            run->Model().WriteDefaultPeriods();
            const std::optional<double> first = FirstYearValue(run->Model(), indicator);
            if (!first)
                return std::nullopt;
            amount = *first;
        } else {
            amount = TextToReal(scenario.Texts.at(static_cast<std::size_t>(number)));
        }
        return SweepValueOf(number, amount);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

void PutFieldValue(TInputModel& model, const TScenario& scenario, int number, std::int64_t value)
{
    if (IsWage(number)) {
        PutIncome(model, SweepStart(scenario, number), value);
        return;
    }
    // The scenario goes in first, as the value has to replace the scenario's own text or periods.
    ApplyScenario(model, scenario);
    const std::string text = SweepValueText(SweepDecimals(number), value);
    if (!ShiftsPeriods(scenario, number)) {
        model.Type(number, text);
        return;
    }
    const int indicator = Field(number).Indicator;
    model.WriteDefaultPeriods();
    const std::optional<double> first = FirstYearValue(model, indicator);
    if (!first)
        return; // the recalculation fails on field 12 by itself
    // With 5.0 in the first year and a swept value of 640 hundredths, the shift is 1.4: rows of
    // 5.0 and 3.0 become 6.4 and 4.4, and the differences between periods stay.
    const double shift = TextToReal(text) - *first;
    const TPeriodTable& table = model.Engine().Table(indicator);
    // A copy of the rows in use; the empty row that ends the table is left out.
    std::vector<TPeriod> rows(table.begin(), table.begin() + RowsInUse(table));
    for (TPeriod& row : rows)
        row.Value += shift;
    model.RestorePeriods(indicator, rows, true);
}

TSweepPoint RunFieldPoint(const TScenario& scenario, int number, std::int64_t value)
{
    if (IsWage(number))
        return RunIncomePoint(SweepStart(scenario, number), value);
    return RunPointWith(scenario, value,
                        [&](TInputModel& model) { PutFieldValue(model, scenario, number, value); });
}

TIncomeSweep SweepHeader(const TScenario& scenario, int number)
{
    // A sweep of field 6 in a scenario driven by field 7 must be described by the wage it varies,
    // so FirstYearWage is judged on start and not on the scenario.
    const TScenario start = SweepStart(scenario, number);
    TIncomeSweep sweep;
    sweep.Field = SweptField(start, number);
    sweep.FirstYearWage = IsWage(number) && SweepsFirstYearWage(start);
    sweep.Decimals = IsWage(number) ? 0 : SweepDecimals(number);
    sweep.ShiftedPeriods = ShiftsPeriods(start, number);
    sweep.Currency = scenario.Rules.Currency;
    return sweep;
}

TSweepPoint TFreshFieldSource::GridPoint(std::size_t /*index*/, std::int64_t value)
{
    // Income is compared as the swept value in the field's units, whichever field that is. No
    // member is changed here, so the order in which points are asked for does not matter.
    return known_ != nullptr && value == known_->Income ? *known_
                                                        : RunFieldPoint(scenario_, number_, value);
}

TSweepPoint TFreshFieldSource::SearchPoint(std::size_t /*search*/, std::int64_t value)
{
    // A search makes its run even at the value of known_.
    return RunFieldPoint(scenario_, number_, value);
}

namespace {

// A number of the field's precision in its units: "6,4" is 640 hundredths.
std::optional<std::int64_t> ParseFieldValue(const std::string& text, int decimals)
{
    // Without decimals a comma or point is not looked for, and the whole text must be a whole
    // number.
    if (decimals == 0)
        return ParseWholeNumber(text);
    const auto mark = text.find_first_of(",.");
    if (mark == std::string::npos) {
        const std::optional<std::int64_t> whole = ParseWholeNumber(text);
        // The limit keeps the product in 64 bits: 90'000'000'000'000'000 times 100 is 9 * 10^18,
        // below the largest std::int64_t of about 9.22 * 10^18, with room for 99 hundredths more.
        if (!whole || *whole > 90'000'000'000'000'000 || *whole < -90'000'000'000'000'000)
            return std::nullopt;
        return *whole * 100;
    }
    const std::string fraction = text.substr(mark + 1);
    // Digits alone may follow the mark, at least one and no more than the precision allows. This
    // also keeps a sign or a second mark from std::stoll below.
    if (fraction.empty() || fraction.size() > static_cast<std::size_t>(decimals) ||
        fraction.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::string wholeText = text.substr(0, mark);
    // The sign is taken from the text because the number loses it: "-0,5" has the whole part 0,
    // yet must give -50.
    const bool negative = wholeText.find('-') != std::string::npos;
    // A lone sign before the mark counts as 0, so "-,5" gives -50 too.
    const std::optional<std::int64_t> whole = wholeText == "-" || wholeText == "+"
                                                  ? std::optional<std::int64_t>(0)
                                                  : ParseWholeNumber(wholeText);
    if (!whole || *whole > 90'000'000'000'000'000 || *whole < -90'000'000'000'000'000)
        return std::nullopt;
    // One digit means tenths: "4" is 40 hundredths, while "04" is 4.
    std::int64_t hundredths = std::stoll(fraction) * (fraction.size() == 1 ? 10 : 1);
    // The fraction moves away from zero with the sign: "-6,4" is -600 - 40 = -640.
    return *whole * 100 + (negative ? -hundredths : hundredths);
}

} // namespace

TIncomeSweep SweepField(const TScenario& scenario, int number, const TSweepRange& range,
                        int workers)
{
    // The source keeps a reference to the scenario, which therefore has to live until RunSweep
    // returns.
    TFreshFieldSource source(scenario, number);
    return RunSweep(scenario, number, range, workers, source);
}

TSweepRange ParseFieldSweepRange(const std::string& text, int number)
{
    if (IsWage(number))
        return ParseSweepRange(text);
    const int decimals = SweepDecimals(number);
    const auto parts = SweepRangeParts(
        text, [decimals](const std::string& part) { return ParseFieldValue(part, decimals); });
    // One unreadable part refuses the whole text, before the range itself is checked.
    if (!parts[0] || !parts[1] || !parts[2])
        throw TSweepRangeError(SweepRangeSubject(number) + " má tvar FROM:TO:STEP " +
                               (decimals == 2 ? "v percentách s presnosťou 0,01 (s desatinnou "
                                                "čiarkou alebo bodkou)"
                                              : "v celých číslach") +
                               ": " + QuotedOptionText(text));
    const TSweepRange range{*parts[0], *parts[1], *parts[2]};
    CheckSweepRange(range, number);
    return range;
}

} // namespace zev
