#include "ui/main_window_layout.h"

#include <array>
#include <string>

#include "engine/fields.h"
#include "engine/types.h"

namespace zev {

namespace {

// ---------------------------------------------------------------------------------------
// The top row

namespace top_row {

constexpr TTopButtonPlace Button(TTopButton button, const char* frameName, const char* name,
                                 const char* caption, TTopButtonKind kind, int left, int top,
                                 int width, int height)
{
    return {button, frameName, name, caption, kind, {left, top, width, height}};
}

using enum TTopButton;
using enum TTopButtonKind;

constexpr std::array<TTopButtonPlace, kTopButtonCount> kTopRowButtons{
    Button(Input, "InputButtonFrame", "InputButton", "Vstupné údaje", Command, 16, 18, 113, 16),
    Button(OutputsTogether, "OutputsTogetherButtonFrame", "OutputsTogetherButton", "Výstupy spolu",
           Command, 168, 18, 113, 16),
    Button(Numbers, "NumbersButtonFrame", "NumbersButton", "Čísla", ResultWindow, 287, 19, 52, 14),
    Button(Tables, "TablesButtonFrame", "TablesButton", "Tabulky", ResultWindow, 345, 19, 64, 14),
    Button(Graphs, "GraphsButtonFrame", "GraphsButton", "Grafy", ResultWindow, 415, 19, 55, 14),
    // "Podľa príjmu" stands in the free space after "Grafy"; "Informácie" keeps its right
    // edge and gives up the width its caption does not need.
    Button(Income, "IncomeButtonFrame", "IncomeButton", "Podľa príjmu", ResultWindow, 476, 19, 66,
           14),
    Button(Information, "InformationButtonFrame", "InformationButton", "Informácie", Command, 548,
           18, 63, 16),
    // The scenario commands, the exports and "Informácie" in one menu, since the window has
    // no menu bar.
    Button(File, "FileButtonFrame", "FileButton", "Súbor", Command, kFileButtonLeft, 18,
           kFileButtonWidth, 16),
};

// Each button once, in the order of TTopButton.
constexpr bool InButtonOrder()
{
    for (int i = 0; i < kTopButtonCount; ++i)
        if (kTopRowButtons[static_cast<std::size_t>(i)].Button != static_cast<TTopButton>(i))
            return false;
    return true;
}
static_assert(InButtonOrder(), "the top row's table lists the buttons in the order of TTopButton");

} // namespace top_row

// ---------------------------------------------------------------------------------------
// The input form

using enum TFormPart;
using enum TFormPartKind;
using enum TFormLook;

constexpr TFormPlace GroupBox(const char* name, TFormPart is, const char* caption, TBounds bounds,
                              TFormLook look = Bold)
{
    return {.Kind = TFormPartKind::Group,
            .Name = name,
            .In = Input,
            .Bounds = bounds,
            .Text = caption,
            .Look = look,
            .Is = is};
}

constexpr TFormPlace Label(const char* name, TFormPart in, const char* text, int left, int top,
                           int width, TFormLook look = Plain, TFormPart is = None)
{
    return {.Kind = Caption,
            .Name = name,
            .In = in,
            .Bounds = {left, top, width, look == TwoLines ? kTwoLinesHeight : kCaptionHeight},
            .Text = text,
            .Look = look,
            .Is = is};
}

// The caption or unit of a field, beside its edit.
constexpr TFormPlace FieldLabel(TFormPartKind kind, TFormPart in, int number, int left, int top,
                                int width, TFormLook look = Plain, TFormPart is = None)
{
    return {.Kind = kind,
            .In = in,
            .Bounds = {left, top, width, look == TwoLines ? kTwoLinesHeight : kCaptionHeight},
            .Number = number,
            .Look = look,
            .Is = is};
}
constexpr TFormPlace CaptionOf(TFormPart in, int number, int left, int top, int width,
                               TFormLook look = Plain, TFormPart is = None)
{
    return FieldLabel(FieldCaption, in, number, left, top, width, look, is);
}
constexpr TFormPlace UnitOf(TFormPart in, int number, int left, int top, int width,
                            TFormLook look = Plain, TFormPart is = None)
{
    return FieldLabel(FieldUnit, in, number, left, top, width, look, is);
}

constexpr TFormPlace EditOf(TFormPart in, int number, int left, int top, int width)
{
    return {.Kind = Field, .In = in, .Bounds = {left, top, width, kFieldHeight}, .Number = number};
}

constexpr TFormPlace Icon(const char* name, TFormPart in, int indicator, int left, int top)
{
    return {.Kind = IndicatorIcon,
            .Name = name,
            .In = in,
            .Bounds = {left, top, kIndicatorIconWidth, kIndicatorIconHeight},
            .Number = indicator};
}

// The number of an input without a field.
constexpr TFormPlace NumberOf(TFormPart in, int number, int top)
{
    return {.Kind = NumberLabel,
            .In = in,
            .Bounds = {kNumberLabelColumn.Left, top, kNumberLabelColumn.Width,
                       kNumberLabelColumn.Height},
            .Number = number};
}

constexpr TFormPlace Part(TFormPartKind kind, const char* name, TFormPart in, TBounds bounds,
                          TFormPart is, const char* text = "")
{
    return {.Kind = kind, .Name = name, .In = in, .Bounds = bounds, .Text = text, .Is = is};
}

// "Prepočítať" and its frame.
constexpr TBounds kRecalculateBounds{516, 434, 95, 16};
// The grey vertical line between the columns at x 336 runs from y 21 to y 545; it is drawn
// only where the groups on the right leave it visible, from under the pension group.
constexpr int kColumnRuleTop = 282 + 85;
constexpr TBounds kColumnRuleBounds{336, kColumnRuleTop, 1, 21 + 524 - kColumnRuleTop};

constexpr auto kFormPlaces = std::to_array<TFormPlace>({
    Part(Panel, "InputForm", Window, {-2, 32, 628 + kFileButtonExtra, 568 + kRulesRowHeight},
         Input),
    Part(Line, "ColumnRule", Input, kColumnRuleBounds, ColumnRule),

    // Personal parameters, fields 1 to 7.
    GroupBox("PersonalGroup", PersonalGroup, "Osobné parametre ", {14, 16, 301, 206}),
    CaptionOf(PersonalGroup, field::CurrentAge, 31, 24, 196),
    CaptionOf(PersonalGroup, field::EntryAge, 31, 56, 196),
    CaptionOf(PersonalGroup, field::RetirementAge, 31, 80, 196),
    CaptionOf(PersonalGroup, field::PensionYears, 31, 104, 196),
    CaptionOf(PersonalGroup, field::YearsWorked, 31, 128, 196),
    CaptionOf(PersonalGroup, field::GrossWage, 31, 153, 156, Plain, EmployeeWageCaption),
    CaptionOf(PersonalGroup, field::OwnerIncome, 31, 176, 134, Plain, BusinessIncomeCaption),
    UnitOf(PersonalGroup, field::GrossWage, 268, 153, 20, Plain, EmployeeWageUnit),
    UnitOf(PersonalGroup, field::OwnerIncome, 268, 176, 20, Plain, BusinessIncomeUnit),
    EditOf(PersonalGroup, field::CurrentAge, 231, 21, 33),
    EditOf(PersonalGroup, field::EntryAge, 231, 53, 33),
    EditOf(PersonalGroup, field::RetirementAge, 231, 77, 33),
    EditOf(PersonalGroup, field::PensionYears, 231, 101, 33),
    EditOf(PersonalGroup, field::YearsWorked, 231, 125, 33),
    EditOf(PersonalGroup, field::GrossWage, 191, 150, 73),
    EditOf(PersonalGroup, field::OwnerIncome, 191, 173, 73),
    Icon("IncomeMultipleIcon", PersonalGroup, IncomeMultiple, 169, 175),

    // Economic parameters, fields 8 to 11, each with its table icon.
    GroupBox("EconomicGroup", EconomicGroup, " Ekonomické parametre ", {14, 228, 301, 139}),
    CaptionOf(EconomicGroup, field::Inflation, 31, 22, 174),
    CaptionOf(EconomicGroup, field::WageGrowth, 31, 47, 174),
    // Up to the icon at x 209.
    CaptionOf(EconomicGroup, field::InvestmentReturn, 31, 78, 177),
    // Too long for one line beside its icon: two lines, centred on the field.
    CaptionOf(EconomicGroup, field::PensionFundReturn, 31, 100, 174, TwoLines),
    UnitOf(EconomicGroup, field::Inflation, 268, 22, 20),
    UnitOf(EconomicGroup, field::WageGrowth, 268, 47, 20),
    UnitOf(EconomicGroup, field::InvestmentReturn, 268, 78, 20),
    UnitOf(EconomicGroup, field::PensionFundReturn, 268, 107, 20),
    EditOf(EconomicGroup, field::Inflation, 231, 19, 33),
    EditOf(EconomicGroup, field::WageGrowth, 231, 44, 33),
    EditOf(EconomicGroup, field::InvestmentReturn, 231, 75, 33),
    EditOf(EconomicGroup, field::PensionFundReturn, 231, 104, 33),
    Icon("InflationIcon", EconomicGroup, Inflation, 209, 21),
    Icon("WageGrowthIcon", EconomicGroup, WageGrowth, 209, 46),
    Icon("InvestmentReturnIcon", EconomicGroup, InvestmentReturn, 209, 77),
    Icon("PensionFundReturnIcon", EconomicGroup, PensionFundReturn, 209, 107),

    // Tax and contribution parameters, fields 12 to 16, all in grey.
    GroupBox("TaxGroup", TaxGroup, "Daňové a odvodové parametre", {14, 384, 302, 153}, Grey),
    CaptionOf(TaxGroup, field::CurrentYear, 31, 21, 176, Grey),
    CaptionOf(TaxGroup, field::AverageWage, 31, 45, 176, Grey),
    CaptionOf(TaxGroup, field::NonTaxableMinimum, 31, 69, 176, Grey),
    CaptionOf(TaxGroup, field::TaxRate, 31, 93, 176, Grey),
    CaptionOf(TaxGroup, field::ReplacementRate, 31, 118, 190, Grey),
    UnitOf(TaxGroup, field::AverageWage, 269, 45, 20, Grey),
    UnitOf(TaxGroup, field::NonTaxableMinimum, 269, 69, 20, Grey),
    UnitOf(TaxGroup, field::TaxRate, 269, 93, 20, Grey),
    EditOf(TaxGroup, field::CurrentYear, 216, 18, 49),
    EditOf(TaxGroup, field::AverageWage, 208, 42, 57),
    EditOf(TaxGroup, field::NonTaxableMinimum, 208, 66, 57),
    EditOf(TaxGroup, field::TaxRate, 224, 90, 41),
    EditOf(TaxGroup, field::ReplacementRate, 224, 115, 41),
    // The rule set, next after field 16 in the tab order: in black under the pension group
    // and above "Prepočítať", where it is seen at once, and the line naming today's law
    // under it.
    Label("RulesCaption", Input, "pravidlá", 346, 381, 44, Plain, RulesCaption),
    Part(DropDown, "RulesBox", Input, {392, 377, 219, 21}, RulesBox),
    Label("RulesHint", Input, "", 346, 402, 264, TwoLines, RulesHint),

    // Parameters of the sole trader and of the company, fields 17 to 21.
    GroupBox("BusinessGroup", BusinessGroup, " parametre živnostníka / s.r.o. ",
             {327, 16, 285, 257}),
    Label("SoleTraderHeading", BusinessGroup, "živnostník", 14, 22, 200, Bold),
    Label("SoleTraderExpensesHeading", BusinessGroup, "koľko % z príjmov sú výdavky", 31, 44, 220,
          Underlined),
    CaptionOf(BusinessGroup, field::SoleTraderRealExpenses, 31, 67, 178),
    CaptionOf(BusinessGroup, field::SoleTraderBookedExpenses, 31, 91, 178),
    Label("CompanyOwnerHeading", BusinessGroup, "majiteľ s.r.o.", 14, 122, 200, Bold),
    CaptionOf(BusinessGroup, field::OwnerSalary, 31, 147, 142),
    Label("CompanyExpensesHeading", BusinessGroup, "koľko % z príjmov sú výdavky", 31, 176, 220,
          Underlined),
    CaptionOf(BusinessGroup, field::CompanyRealExpenses, 31, 199, 178),
    CaptionOf(BusinessGroup, field::CompanyBookedExpenses, 31, 223, 178),
    UnitOf(BusinessGroup, field::SoleTraderRealExpenses, 250, 67, 20),
    UnitOf(BusinessGroup, field::SoleTraderBookedExpenses, 250, 91, 20),
    UnitOf(BusinessGroup, field::OwnerSalary, 250, 147, 20),
    UnitOf(BusinessGroup, field::CompanyRealExpenses, 250, 199, 20),
    UnitOf(BusinessGroup, field::CompanyBookedExpenses, 250, 223, 20),
    EditOf(BusinessGroup, field::SoleTraderRealExpenses, 213, 64, 33),
    EditOf(BusinessGroup, field::SoleTraderBookedExpenses, 213, 88, 33),
    EditOf(BusinessGroup, field::OwnerSalary, 176, 144, 70),
    EditOf(BusinessGroup, field::CompanyRealExpenses, 213, 196, 33),
    EditOf(BusinessGroup, field::CompanyBookedExpenses, 213, 220, 33),

    // The pension scheme, inputs 22 and 23.
    GroupBox("PensionGroup", PensionGroup, " spôsob dôchodkového zabezpečenia ",
             {327, 282, 285, 85}),
    NumberOf(PensionGroup, 22, 25),
    NumberOf(PensionGroup, 23, 50),
    Part(RadioButton, "FirstPillarOnlyButton", PensionGroup, {32, 24, 153, 17},
         FirstPillarOnlyButton, "iba 1. pilier"),
    Part(RadioButton, "SecondPillarButton", PensionGroup, {32, 49, 153, 17}, SecondPillarButton,
         "1. pilier + 2. pilier"),

    // "Prepočítať".
    Part(ButtonFrame, "RecalculateButtonFrame", Input, kRecalculateBounds, RecalculateButtonFrame),
    Part(LabelButton, "RecalculateButton", Input, kRecalculateBounds, RecalculateButton,
         "Prepočítať"),

    // The two pictures of the indicator states, hidden.
    Part(Picture, "SingleValuePicture", Input,
         {385, 530, kIndicatorIconWidth, kIndicatorIconHeight}, SingleValuePicture),
    Part(Picture, "PeriodsInUsePicture", Input,
         {407, 530, kIndicatorIconWidth, kIndicatorIconHeight}, PeriodsInUsePicture),

    // Under "Prepočítať" and the rule set, right of the grey line, the answer of the last
    // recalculation, and under it what the other box says when it names another form and
    // the first year's net income per month of each form. Both take the height of their
    // lines; the note follows the answer's last line (MainWindow::PlaceAnswer).
    Part(Answer, "AnswerLabel", Input, {346, 460, 264, 80}, AnswerLabel),
    Part(Note, "FirstMonthLabel", Input, {346, 542, 264, 48}, FirstMonthLabel),
});

// Each of fields 1 to 21 and each indicator appears once; each part the window keeps is
// kept once; each part stands in a group created before it.
constexpr int Count(TFormPartKind kind, int number)
{
    int count = 0;
    for (const TFormPlace& place : kFormPlaces)
        if (place.Kind == kind && place.Number == number)
            ++count;
    return count;
}

constexpr bool EachFieldAndIndicatorOnce()
{
    for (int number = 1; number <= kFieldCount; ++number)
        if (Count(Field, number) != 1)
            return false;
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
        if (Count(IndicatorIcon, indicator) != 1)
            return false;
    return true;
}
static_assert(EachFieldAndIndicatorOnce(), "every field and every indicator icon has one place");

constexpr bool EachPartKeptOnceAfterItsGroup()
{
    std::array<bool, kFormPartCount> kept{};
    kept[static_cast<std::size_t>(Window)] = true;
    for (const TFormPlace& place : kFormPlaces) {
        const auto in = static_cast<std::size_t>(place.In);
        const bool isGroup = place.In == Window || place.In == Input ||
                             (place.In >= PersonalGroup && place.In <= PensionGroup);
        if (!isGroup || !kept[in])
            return false;
        if (place.Is == None)
            continue;
        const auto is = static_cast<std::size_t>(place.Is);
        if (place.Is == Window || kept[is])
            return false;
        kept[is] = true;
    }
    for (std::size_t part = static_cast<std::size_t>(Window); part < kept.size(); ++part)
        if (!kept[part])
            return false;
    return true;
}
static_assert(EachPartKeptOnceAfterItsGroup(),
              "every kept part has one place, after the group it stands in");

} // namespace

std::span<const TTopButtonPlace, kTopButtonCount> TopRowButtons()
{
    return top_row::kTopRowButtons;
}

std::span<const TFormPlace> FormPlaces()
{
    return kFormPlaces;
}

std::string FieldPartName(int number, TFieldPart part)
{
    const char* kinds[] = {"Edit", "Number", "Caption", "Unit"};
    return "Field" + std::to_string(number) + kinds[static_cast<std::size_t>(part)];
}

std::string ObjectName(const TFormPlace& place)
{
    switch (place.Kind) {
    case TFormPartKind::Field:
        return FieldPartName(place.Number, TFieldPart::Edit);
    case TFormPartKind::NumberLabel:
        return FieldPartName(place.Number, TFieldPart::Number);
    case TFormPartKind::FieldCaption:
        return FieldPartName(place.Number, TFieldPart::Caption);
    case TFormPartKind::FieldUnit:
        return FieldPartName(place.Number, TFieldPart::Unit);
    default:
        return place.Name;
    }
}

} // namespace zev
