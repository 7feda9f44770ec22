/*
 * Keeps the entered field texts, their shades and the own-periods marks, and passes changes on to
 * the engine state and to a view if one is attached. After construction, text changes go through
 * Type, which also ends own periods or marks the default ones as due; start-up, wage conversion, a
 * change of rules and the engine's linking all write that way. The rules and period tables
 * themselves live in the engine state. ConvertWageField relies on the average wage that an earlier
 * ReadParameters left there, so StartUp or another read has to come first. Recalculate lends the
 * model and the result windows to the engine through a host object.
 */
#include "flow/input_model.h"

#include "base/numeric.h"
#include "engine/hand_off.h"
#include "engine/labour_cost.h"

#include <stdexcept>

namespace zev {

namespace {

// Ordered by indicator number, which starts at 1: indicator 4, the income multiple, is entry 3.
constexpr TIndicatorTexts kIndicatorTexts[kIndicatorCount] = {
    {"Inflácia", "Vývoj medziročnej inflácie v jedotlivých obdobiach (v %)"},
    {"Rast miezd", "Ročný nominálny rast miezd v jedotlivých obdobiach (v %)"},
    {"Úrok", "Ročné nominálne zhodnotenie investícií v jedotlivých obdobiach (v %)"},
    {"Násobok", "Koľkonásobku priemernej mzdy je rovný príjem v jednotlivých obdobiach"},
    {"Úrok", "Ročné nominálne zhodnotenie dôchodkových fondov v jednotlivých obdobiach (v %)"},
};

bool IsWageField(int number)
{
    return number == field::GrossWage || number == field::OwnerIncome;
}

// Anything but the gross wage gives the gross wage back, so callers test IsWageField first.
int OtherWageField(int number)
{
    return number == field::GrossWage ? field::OwnerIncome : field::GrossWage;
}

// The engine's side of a recalculation: the model's fields, the windows' sliders and
// hand-offs.
class RecalcHost final : public TRecalcHost {
public:
    // Holds references only, so the model and the windows must outlive it; Recalculate keeps it on
    // the stack for one run.
    RecalcHost(TInputModel& model, TResultWindows& windows) : model_(model), windows_(windows) {}

    std::string FieldText(int number) const override { return model_.Text(number); }
    bool SecondPillarChecked() const override { return model_.SecondPillar(); }
    bool WageFieldIsBlack(int number) const override
    {
        // OwnPeriods counts as not black, just like Inactive: a gross wage replaced by its own
        // periods does not drive the linking.
        return model_.Shade(number) == TFieldShade::Active;
    }
    // Writing a wage field counts as typing it: field 6 ends the income multiple's periods.
    void WriteWageField(int number, const std::string& text) override { model_.Type(number, text); }
    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override
    {
        windows_.ResetBaseYearSlider(window, minimum, maximum, position);
    }
    void CheckHandOff(const TResultHandOff& handOff, int baseYear) override
    {
        windows_.CheckHandOff(handOff, baseYear);
    }
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override
    {
        windows_.HandOff(window, handOff);
    }

private:
    TInputModel& model_;
    TResultWindows& windows_;
};

} // namespace

bool IsRulesField(int number)
{
    // The owner's income is computed from the average wage at start-up, so it is never compared
    // with a set's default.
    if (number == field::OwnerIncome)
        return false;
    // Membership is taken from the default set, not the one in use, so the answer stays the same
    // when the rules change.
    for (const auto& entry : DefaultRuleSet().FieldDefaults)
        if (entry.first == number)
            return true;
    return false;
}

const TIndicatorTexts& IndicatorTexts(int indicator)
{
    if (indicator < 1 || indicator > kIndicatorCount)
        throw std::out_of_range("no indicator " + std::to_string(indicator));
    return kIndicatorTexts[indicator - 1];
}

TInputModel::TInputModel(TEngineState& engine) : engine_(engine)
{
    // Texts are indexed by field number and the fields count from 1, so slot 0 belongs to no
    // field.
    texts_[0] = "";
    shades_.fill(TFieldShade::Active);
    captionShades_.fill(TFieldShade::Active);
    for (const TFieldDescription& field : Fields())
        texts_[static_cast<std::size_t>(field.Number)] = field.DefaultText;
    // The tax parameters are fixed and shown in grey; at start field 6 drives field 7.
    for (int number = field::CurrentYear; number <= field::ReplacementRate; ++number)
        shades_[static_cast<std::size_t>(number)] = TFieldShade::Inactive;
    shades_[field::OwnerIncome] = TFieldShade::Inactive;
    captionShades_[field::OwnerIncome] = TFieldShade::Inactive;
}

void TInputModel::SetShade(int number, TFieldShade shade)
{
    shades_.at(static_cast<std::size_t>(number)) = shade;
    if (view_)
        view_->ShowFieldShade(number, shade);
}

void TInputModel::SetCaptionShade(int number, TFieldShade shade)
{
    captionShades_.at(static_cast<std::size_t>(number)) = shade;
    if (view_)
        view_->ShowWageCaptionShade(number, shade);
}

void TInputModel::SetOwnPeriods(int indicator, bool own)
{
    ownPeriods_.at(static_cast<std::size_t>(indicator - 1)) = own;
    if (view_)
        view_->ShowIndicatorPeriods(indicator, own);
}

void TInputModel::StartUp()
{
    engine_.UsesPeriods.fill(false);
    engine_.DefaultPeriodsWritten = false;
    // The gross wage starts equal to the average wage. ReadParameters must follow before the
    // engine's average wage is used below to work out the matching labour cost.
    Type(field::GrossWage, Text(field::AverageWage));
    ReadParameters(engine_, *this);
    const double averageWage = engine_.Parameters.AverageWage;
    Type(field::OwnerIncome,
         WageFieldText(GrossToLabourCost(engine_.Rules, TextToReal(Text(field::AverageWage)),
                                         WagesOfYear(engine_.Rules, 1, averageWage, averageWage)),
                       engine_.Rules.CurrencyDecimals));
}

void TInputModel::Type(int number, const std::string& text)
{
    const TFieldDescription& field = Field(number);
    std::string& held = texts_.at(static_cast<std::size_t>(number));
    // Typing the text already held is no change: own periods stay in use, default periods stay
    // valid and the view hears nothing.
    if (held == text)
        return;
    // Stored before the view and the rules mark are updated, because the mark compares the held
    // text with the default.
    held = text;
    if (view_)
        view_->ShowFieldText(number, text);
    ShowRulesMark(number);
    switch (field.Clears) {
    case TTypingClears::Nothing:
        break;
    case TTypingClears::DefaultPeriods:
        // Nothing is rewritten yet; WriteDefaultPeriods does it when the table is next needed.
        engine_.DefaultPeriodsWritten = false;
        break;
    case TTypingClears::IndicatorPeriods:
        // The engine's flag and the model's own mark are cleared together, so that the calculation
        // and the display agree.
        engine_.UsesPeriods.at(static_cast<std::size_t>(field.Indicator - 1)) = false;
        SetOwnPeriods(field.Indicator, false);
        if (field.TypingShowsSingleValue)
            SetShade(number, TFieldShade::Active);
        break;
    }
}

namespace {

// The default text a set gives field `number`, or null.
const std::string* RulesDefault(const TRuleSet& rules, int number)
{
    for (const auto& [field, text] : rules.FieldDefaults)
        if (field == number)
            return &text;
    return nullptr;
}

} // namespace

bool TInputModel::DiffersFromRules(int number) const
{
    if (!IsRulesField(number))
        return false;
    // A set that gives the field no default cannot be differed from, so the result is then false.
    const std::string* text = RulesDefault(engine_.Rules, number);
    return text != nullptr && *text != Text(number);
}

void TInputModel::ShowRulesMark(int number)
{
    if (view_ && IsRulesField(number))
        view_->ShowDiffersFromRules(number, DiffersFromRules(number));
}

void TInputModel::ChooseRules(const TRuleSet& rules)
{
    if (engine_.Rules == rules)
        return;
    // A copy, since UseRules overwrites the engine's set and the old defaults are still needed to
    // tell untouched fields from edited ones.
    const TRuleSet previous = engine_.Rules;
    UseRules(rules);
    // In the order of the fields, so that field 6 (and the linking after it) comes first.
    for (int number = 1; number <= kFieldCount; ++number) {
        const std::string* before = RulesDefault(previous, number);
        const std::string* after = RulesDefault(rules, number);
        // Only a field still at its old default follows the new set. With a default going from 10
        // to 12, a field holding 10 becomes 12 and one holding 11 stays. Going through Type, a
        // changed text also has its usual effect on periods.
        if (after != nullptr && before != nullptr && Text(number) == *before)
            Type(number, *after);
        ShowRulesMark(number);
    }
}

void TInputModel::UseRules(const TRuleSet& rules)
{
    // Field texts are left as they are. The set is stored first because the marks below compare
    // the texts with the engine's rules.
    engine_.Rules = rules;
    if (view_)
        view_->ShowRules(rules);
    for (int number = 1; number <= kFieldCount; ++number)
        ShowRulesMark(number);
}

void TInputModel::SelectSecondPillar(bool selected)
{
    if (secondPillar_ == selected)
        return;
    secondPillar_ = selected;
    if (view_)
        view_->ShowSecondPillar(selected);
}

void TInputModel::EnterWageField(int number)
{
    if (!IsWageField(number))
        return;
    const int other = OtherWageField(number);
    // The other field is turned off first, so the two are not both Active on the way. The shades
    // are the record of which field drives the linking: LinkingSource and the recalculation's host
    // read them.
    SetShade(other, TFieldShade::Inactive);
    SetCaptionShade(other, TFieldShade::Inactive);
    SetShade(number, TFieldShade::Active);
    SetCaptionShade(number, TFieldShade::Active);
}

void TInputModel::ClickWageField(int number)
{
    if (!IsWageField(number))
        return;
    // Unlike EnterWageField, this leaves the caption shades alone.
    SetShade(OtherWageField(number), TFieldShade::Inactive);
    SetShade(number, TFieldShade::Active);
}

void TInputModel::ConvertWageField(int number)
{
    if (!IsWageField(number))
        return;
    const std::string text = Text(number);
    // An empty field leaves the other one untouched.
    if (text.empty())
        return;
    // Converted before anything is typed, so a failure here changes neither field.
    const double amount = TextToReal(text);
    // At the wages of the first simulated year under the engine's rules.
    const double averageWage = engine_.Parameters.AverageWage;
    // Uses the average wage the engine last read, which may lag behind a text typed into that
    // field since.
    const TWages wages = WagesOfYear(engine_.Rules, 1, averageWage, averageWage);
    if (number == field::GrossWage)
        Type(field::OwnerIncome, WageFieldText(GrossToLabourCost(engine_.Rules, amount, wages),
                                               engine_.Rules.CurrencyDecimals));
    else
        Type(field::GrossWage, WageFieldText(LabourCostToGross(engine_.Rules, amount, wages),
                                             engine_.Rules.CurrencyDecimals));
}

TEditorContents TInputModel::OpenEditor(int indicator)
{
    const TIndicatorTexts& texts = IndicatorTexts(indicator);
    // Has to come before the table is read, or the editor could show default periods from an
    // earlier life span.
    WriteDefaultPeriods();
    TEditorContents contents{texts.Title, texts.Description, {}};
    const TPeriodTable& table = engine_.Table(indicator);
    const int rows = RowsInUse(table);
    for (int r = 0; r < rows; ++r) {
        const TPeriod& period = table[static_cast<std::size_t>(r)];
        contents.Rows.push_back({IntegerToText(period.FromYear), IntegerToText(period.ToYear),
                                 RealToText(period.Value)});
    }
    return contents;
}

void TInputModel::WriteDefaultPeriods()
{
    // A life-span field changed since the last read: the default periods are written anew
    // before the table is shown.
    if (!engine_.DefaultPeriodsWritten)
        ReadParameters(engine_, *this);
}

void TInputModel::ConfirmEditor(int indicator, std::vector<TPeriodRowTexts>& rows)
{
    // Runs before the marks change, so if it fails the field keeps its shade and its single value
    // on display.
    ConfirmPeriods(engine_, indicator, rows);
    if (indicator >= 1 && indicator <= kIndicatorCount)
        ShowOwnPeriods(indicator);
}

void TInputModel::ShowOwnPeriods(int indicator)
{
    SetOwnPeriods(indicator, true);
    // For the income multiple this takes Active away from the gross wage, so LinkingSource no
    // longer returns that field.
    SetShade(FieldOfIndicator(indicator), TFieldShade::OwnPeriods);
}

void TInputModel::Recalculate(TResultWindows& windows)
{
    RecalcHost host(*this, windows);
    // The qualification is needed: inside the class the plain name finds this member, not the
    // engine's function.
    zev::Recalculate(engine_, host);
    // Reached only when the recalculation succeeded; a failure leaves the previously shown rate in
    // place.
    if (view_ && engine_.Rules.Pension)
        view_->ShowFormulaReplacementRate(engine_.FormulaReplacementRate);
}

void TInputModel::RestorePeriods(int indicator, const std::vector<TPeriod>& rows, bool inUse)
{
    // Checked before the table is cleared, so too many rows leave the old periods intact.
    if (rows.size() > static_cast<std::size_t>(kCapacity))
        throw std::out_of_range("more than 200 periods");
    TPeriodTable& table = engine_.Table(indicator);
    // Cleared first so that a shorter list leaves no old rows behind: after 2 rows replace 5, rows
    // 3 to 5 are blank.
    table = TPeriodTable{};
    for (std::size_t r = 0; r < rows.size(); ++r)
        table[r] = rows[r];
    // DefaultPeriodsWritten is not touched. PutIncome therefore writes the default periods first
    // and restores its scaled rows afterwards.
    engine_.UsesPeriods.at(static_cast<std::size_t>(indicator - 1)) = inUse;
    if (inUse) {
        ShowOwnPeriods(indicator);
    } else {
        // The rows stay in the table though they are not in use, and the field's single value
        // counts again.
        SetOwnPeriods(indicator, false);
        const TFieldDescription& field = Field(FieldOfIndicator(indicator));
        if (field.TypingShowsSingleValue)
            SetShade(field.Number, TFieldShade::Active);
    }
}

void TInputModel::SetLinkingSource(int number)
{
    // RestorePeriods for the income multiple also sets the gross wage's shade, so calling it after
    // this can change the source again.
    if (IsWageField(number)) {
        EnterWageField(number);
        return;
    }
    // Any other number, such as the 0 from LinkingSource, means that neither wage field drives the
    // linking; LinkingSource then returns 0 again.
    SetShade(field::OwnerIncome, TFieldShade::Inactive);
    SetCaptionShade(field::OwnerIncome, TFieldShade::Inactive);
    SetShade(field::GrossWage, TFieldShade::OwnPeriods);
    SetCaptionShade(field::GrossWage, TFieldShade::Active);
}

int TInputModel::LinkingSource() const
{
    // The gross wage is tested first and wins if both fields are Active.
    if (Shade(field::GrossWage) == TFieldShade::Active)
        return field::GrossWage;
    if (Shade(field::OwnerIncome) == TFieldShade::Active)
        return field::OwnerIncome;
    return 0;
}

} // namespace zev
