#include "engine/parameters.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/engine_detail.h"
#include "engine/engine_state.h"
#include "engine/fields.h"

#include <cstddef>

namespace zev {

TFieldTexts::TFieldTexts()
{
    for (const TFieldDescription& field : Fields())
        Texts[static_cast<std::size_t>(field.Number)] = field.DefaultText;
}

const char* const kCapacityMessage =
    "Výpočet zvládne najviac 199 rokov do dôchodku, 198 rokov poberania dôchodku a spolu "
    "najviac 200 rokov.";

void ReadParameters(TEngineState& state, const TInputForm& form)
{
    TParameters& p = state.Parameters;
    // Each value is stored as soon as its field converts: a failing field leaves the
    // fields read before it updated and everything after it as it was.
    const auto field = [&form](int number) { return TextToReal(form.FieldText(number)); };

    // The indicators, the personal data and the tax parameters; then the working years
    // follow from the ages; then the parameters of the sole trader and the company.
    for (int number : kReadOrder) {
        p.*Field(number).Parameter = field(number);
        if (number == kLastSpanField)
            p.YearsToRetirement = p.RetirementAge - p.CurrentAge;
    }

    p.IncomeMultiple = Divide(field(field::GrossWage), p.AverageWage);

    p.SecondPillar = form.SecondPillarChecked();

    // A retirement age below the current age means one more working year; the field
    // keeps what the user typed.
    if (!(p.YearsToRetirement >= 0)) {
        p.YearsToRetirement = 1;
        p.RetirementAge = p.CurrentAge + 1;
    }
    if (!(p.PensionYears >= 0))
        p.PensionYears = 0;

    if (!state.DefaultPeriodsWritten) {
        detail::WriteDefaultPeriods(state);
        state.DefaultPeriodsWritten = true;
    }
}

void CheckCapacity(const TParameters& parameters)
{
    // Compared as reals, so that no value is converted to an integer before it is known
    // to fit. W + 1 and R + 2 are the last records the pension model writes.
    const double w = RoundHalfEven(parameters.YearsToRetirement);
    const double r = RoundHalfEven(parameters.PensionYears);
    if (!(w >= 0 && r >= 0 && w <= 199 && r <= 198 && w + r <= 200))
        throw Failure(kCapacityMessage);
}

namespace detail {

int RecordCount(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= 0 && r <= kCapacity))
        throw Failure(kCapacityMessage);
    return static_cast<int>(r);
}

} // namespace detail

} // namespace zev
