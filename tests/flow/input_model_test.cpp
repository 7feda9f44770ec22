// The input flow: start-up, typing and what it clears, the wage linking, the period editor
// and the recalculation, with what the model tells its window.

#include "flow/input_model.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/hand_off.h"
#include "engine/period_confirmation.h"
#include "engine/records.h"
#include "engine/rule_set.h"
#include "flow/recalculation.h"
#include "results/result_window.h"
#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::FailureOf;
using testing::kNoFailure;
using Calls = std::vector<std::string>;

// There is no default label, so a compiler that checks enum switches can point out a shade missing
// here. A value outside the three gives "?", which matches none of the expected call texts.
const char* ShadeName(TFieldShade shade)
{
    switch (shade) {
    case TFieldShade::Active:
        return "black";
    case TFieldShade::Inactive:
        return "grey";
    case TFieldShade::OwnPeriods:
        return "silver";
    }
    return "?";
}

// The window's side, recorded.
class RecordingView final : public TInputView {
public:
    void ShowFieldText(int number, const std::string& text) override
    {
        calls.push_back("text " + std::to_string(number) + " " + text);
    }
    void ShowFieldShade(int number, TFieldShade shade) override
    {
        calls.push_back("shade " + std::to_string(number) + " " + ShadeName(shade));
    }
    void ShowWageCaptionShade(int number, TFieldShade shade) override
    {
        calls.push_back("caption " + std::to_string(number) + " " + ShadeName(shade));
    }
    void ShowIndicatorPeriods(int indicator, bool ownPeriods) override
    {
        calls.push_back("icon " + std::to_string(indicator) +
                        (ownPeriods ? " periods" : " single"));
    }
    void ShowSecondPillar(bool selected) override
    {
        calls.push_back(selected ? "both pillars" : "first pillar");
    }
    // All kinds of call share this one list, so comparing it with an expected list checks the
    // order across kinds as well as the content, and a surplus call fails too.
    Calls calls;
};

// The result windows' side, recorded as text in one list, so that the order of sliders, check and
// hand-offs can be compared as a whole.
class RecordingWindows final : public TResultWindows {
public:
    // The order is window, minimum, maximum, position: "slider 0 2060 2098 2060" is window 0 from
    // 2060 to 2098, standing at 2060.
    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override
    {
        calls.push_back("slider " + std::to_string(static_cast<int>(window)) + " " +
                        std::to_string(minimum) + " " + std::to_string(maximum) + " " +
                        std::to_string(position));
    }
    void CheckHandOff(const TResultHandOff&, int baseYear) override
    {
        calls.push_back("check " + std::to_string(baseYear));
    }
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override
    {
        calls.push_back("hand-off " + std::to_string(static_cast<int>(window)));
        // A copy, which stays readable after the recalculation has returned. Each hand-off
        // overwrites the one before, so after a full run it is that of the last window.
        last = handOff;
    }
    Calls calls;
    TResultHandOff last;
};

// The view is attached only after start-up, so its list begins without the start-up calls and a
// test can compare it without clearing it first. The engine state is declared before the model
// because members are built in declaration order and the model is constructed from it.
class InputModelTest : public ::testing::Test {
protected:
    InputModelTest()
    {
        model.StartUp();
        model.SetView(&view);
    }
    std::unique_ptr<TEngineState> engine = std::make_unique<TEngineState>();
    TInputModel model{*engine};
    RecordingView view;
    RecordingWindows windows;
};

TEST_F(InputModelTest, StartUpFillsTheWageFieldsAndWritesTheDefaultPeriods)
{
    EXPECT_EQ(model.Text(field::GrossWage), "20443");
    EXPECT_EQ(model.Text(field::OwnerIncome), "27639");
    EXPECT_TRUE(engine->DefaultPeriodsWritten);
    EXPECT_EQ(engine->Table(Inflation)[0].ToYear, 2045);
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        // Indicators count from 1 in the model's calls, while the engine's array counts from 0,
        // hence the shift by one.
        EXPECT_FALSE(engine->UsesPeriods[indicator - 1]);
        EXPECT_FALSE(model.OwnPeriodsShown(indicator));
    }
    // Field 6 drives field 7; the tax parameters are grey.
    EXPECT_EQ(model.Shade(6), TFieldShade::Active);
    EXPECT_EQ(model.Shade(7), TFieldShade::Inactive);
    EXPECT_EQ(model.CaptionShade(7), TFieldShade::Inactive);
    for (int number = 12; number <= 16; ++number)
        EXPECT_EQ(model.Shade(number), TFieldShade::Inactive);
}

TEST_F(InputModelTest, TypingClearsWhatItsFieldGoverns)
{
    // The fields whose change makes the written default periods out of date. Field 2 is not among
    // them.
    const std::set<int> lifeSpan = {1, 3, 4, 5};
    // Field number to indicator number. The two do not run in parallel: field 6 belongs to
    // indicator 4, between fields 10 and 11.
    const std::map<int, int> indicatorOfField = {{8, 1}, {9, 2}, {10, 3}, {6, 4}, {11, 5}};
    for (int number = 1; number <= kFieldCount; ++number) {
        SCOPED_TRACE(number);
        // Every pass sets all flags again, because the typing at the end of the previous pass
        // cleared some of them.
        engine->DefaultPeriodsWritten = true;
        engine->UsesPeriods.fill(true);
        for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
            model.ShowOwnPeriods(indicator);
        // Drops whatever the set-up above reported, so that only the typing is compared.
        view.calls.clear();

        // The same text changes nothing and tells the window nothing.
        model.Type(number, model.Text(number));
        EXPECT_TRUE(engine->DefaultPeriodsWritten);
        EXPECT_EQ(view.calls, Calls{});

        // The appended digit makes the text differ from the present one, whatever the field holds.
        model.Type(number, model.Text(number) + "1");
        EXPECT_EQ(engine->DefaultPeriodsWritten, lifeSpan.count(number) == 0);
        const auto changed = indicatorOfField.find(number);
        for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
            // For a field without an indicator this is false for all five, so every indicator must
            // keep its periods.
            const bool cleared = changed != indicatorOfField.end() && changed->second == indicator;
            EXPECT_EQ(engine->UsesPeriods[indicator - 1], !cleared) << indicator;
            EXPECT_EQ(model.OwnPeriodsShown(indicator), !cleared) << indicator;
        }
        // The text is reported first, then the icon, then the shade. Typing into field 10 gives
        // "text 10 ...", "icon 3 single", "shade 10 black"; field 6 stops after the icon, and
        // field 1 after the text.
        Calls expected = {"text " + std::to_string(number) + " " + model.Text(number)};
        if (changed != indicatorOfField.end()) {
            expected.push_back("icon " + std::to_string(changed->second) + " single");
            // An indicator field shows its value as given again; field 6 keeps its colour,
            // which also tells whether it drives field 7.
            if (number != 6)
                expected.push_back("shade " + std::to_string(number) + " black");
        }
        EXPECT_EQ(view.calls, expected);
        EXPECT_EQ(model.Shade(6), TFieldShade::OwnPeriods);
    }
}

TEST_F(InputModelTest, TheWageFieldInFocusDrivesTheOther)
{
    // Typing alone links nothing; the driving field overwrites the other during the recalculation.
    // The "1" marks the field that should be overwritten. The factor is 1.352 and results are
    // whole numbers: 30000 x 1.352 = 40560, and 40000 / 1.352 = 29585.8, written as 29586.
    const struct {
        const char* what;
        int entered;   // the field the focus entered last, 0 for none
        bool clicked;  // a click into field 7 instead of the focus entering it
        bool periods4; // indicator 4 has periods of its own (field 6 silver)
        const char* text6;
        const char* text7;
        const char* linked6;
        const char* linked7;
    } cases[] = {
        {"field 6 drives", 6, false, false, "30000", "1", "30000", "40560"},
        {"field 7 drives", 7, false, false, "1", "40000", "29586", "40000"},
        {"a click makes field 7 the driver", 7, true, false, "1", "40000", "29586", "40000"},
        {"neither while field 6 is silver and 7 grey", 0, false, true, "30000", "1", "30000", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto state = std::make_unique<TEngineState>();
        TInputModel fresh(*state);
        fresh.StartUp();
        fresh.Type(field::GrossWage, c.text6);
        fresh.Type(field::OwnerIncome, c.text7);
        // Field 7 is still grey from start-up, so once field 6 turns silver neither field is
        // active and both texts must survive.
        if (c.periods4)
            fresh.ShowOwnPeriods(IncomeMultiple);
        // With 0 the colours of start-up stay, where field 6 is the active one.
        if (c.entered != 0) {
            if (c.clicked)
                fresh.ClickWageField(c.entered);
            else
                fresh.EnterWageField(c.entered);
        }
        RecordingWindows sink;
        ASSERT_EQ(FailureOf([&] { fresh.Recalculate(sink); }), kNoFailure);
        EXPECT_EQ(fresh.Text(field::GrossWage), c.linked6);
        EXPECT_EQ(fresh.Text(field::OwnerIncome), c.linked7);
        // Field 6 written by the linking ends the income multiple's periods like typing.
        EXPECT_DOUBLE_EQ(state->Parameters.IncomeMultiple, std::stod(c.linked6) / 20443.0);
    }
}

TEST_F(InputModelTest, EnteringAndClickingColourTheWageFields)
{
    // The other field and its caption turn grey before the entered field and its caption turn
    // black.
    model.EnterWageField(field::OwnerIncome);
    EXPECT_EQ(view.calls,
              (Calls{"shade 6 grey", "caption 6 grey", "shade 7 black", "caption 7 black"}));
    view.calls.clear();
    model.ClickWageField(field::GrossWage);
    EXPECT_EQ(view.calls, (Calls{"shade 7 grey", "shade 6 black"}));
    EXPECT_EQ(model.CaptionShade(7), TFieldShade::Active); // a click leaves the captions
    view.calls.clear();
    model.EnterWageField(field::RetirementAge); // not a wage field
    EXPECT_EQ(view.calls, Calls{});
}

TEST_F(InputModelTest, LeavingAWageFieldConvertsItIntoTheOther)
{
    const struct {
        int field;
        const char* text;
        int other;
        const char* expected; // the other field's text afterwards
        const char* failure;
    } cases[] = {
        {6, "30000", 7, "40560", kNoFailure},
        {7, "40000", 6, "29586", kNoFailure},
        {6, "", 7, "27639", kNoFailure}, // an empty field converts nothing
        {7, "4 0", 6, "20443", "'4 0' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto state = std::make_unique<TEngineState>();
        TInputModel fresh(*state);
        fresh.StartUp();
        fresh.Type(c.field, c.text);
        // Typing accepts any text, so a malformed number shows up only at the conversion. It fails
        // before the other field is written, which therefore keeps its start-up text.
        EXPECT_EQ(FailureOf([&] { fresh.ConvertWageField(c.field); }), c.failure);
        EXPECT_EQ(fresh.Text(c.other), c.expected);
    }
}

// Under a set in euro the linked field is written to the cent, so that the run's income
// is the typed one: 8 333,38 a month is 100 000,56 a year, above the 100 000 limits of the
// sole trader's reduced rate and of the company's 10 %; 8 333,33 stays below them.
TEST_F(InputModelTest, ATypedIncomeIsUsedAsTypedUnderAEuroSet)
{
    const TRuleSet& rules = *FindShippedRuleSet("SK-2026");
    const struct {
        const char* income;
        const char* gross; // 8 333,38 / 1,362 = 6 118,487; 8 333,33 / 1,362 = 6 118,451
        bool above;
    } cases[] = {{"8333,38", "6118,49", true}, {"8333,33", "6118,45", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        auto state = std::make_unique<TEngineState>();
        TInputModel fresh(*state);
        fresh.StartUp();
        // Choosing the rules rewrites both wage fields, so it has to come before the typing.
        fresh.ChooseRules(rules);
        EXPECT_EQ(fresh.Text(field::GrossWage), "1714");
        EXPECT_EQ(fresh.Text(field::OwnerIncome), "2334,47"); // 1 714 x 1,362 = 2 334,468
        fresh.Type(field::OwnerIncome, c.income);
        // Makes field 7 the driver. If field 6 still drove, the recalculation would replace the
        // typed income with one converted from 1714.
        fresh.EnterWageField(field::OwnerIncome);
        RecordingWindows sink;
        ASSERT_EQ(FailureOf([&] { fresh.Recalculate(sink); }), kNoFailure);
        EXPECT_EQ(fresh.Text(field::GrossWage), c.gross);
        const TSoleTraderRecord& s = state->SoleTraderRecords[0];
        const TCompanyOwnerRecord& o = state->CompanyOwnerRecords[0];
        // Field 6 rounded to the cent is off by at most 0.005, which the factor turns into about
        // 0.007: 6118.49 x 1.362 = 8333.383. The expected text has a decimal comma, hence
        // TextToReal.
        EXPECT_NEAR(s.Income, TextToReal(c.income), 0.01);
        // 12 x 8333.383 = 100000.60 is above the limit and 12 x 8333.329 = 99999.95 is below. With
        // field 6 in whole euro, 6118 x 1.362 x 12 = 99992.59 would put the first case on the
        // wrong side.
        EXPECT_EQ(12 * s.Income > 100000, c.above);
        EXPECT_NEAR(o.CorporateTax, (c.above ? 0.21 : 0.10) * o.TaxBase, 1e-9);

        // Leaving field 6 writes field 7 to the cent as well.
        fresh.Type(field::GrossWage, "2000,01");
        fresh.ConvertWageField(field::GrossWage);
        EXPECT_EQ(fresh.Text(field::OwnerIncome), "2724,01"); // 2 724,01362
    }
}

TEST_F(InputModelTest, TheEditorOpensWithFreshDefaultPeriodsAndItsConfirmationShowsThem)
{
    model.Type(field::PensionYears, "20"); // the last pension year moves to 2049
    const TEditorContents contents = model.OpenEditor(InvestmentReturn);
    EXPECT_EQ(contents.Title, "Úrok");
    EXPECT_EQ(contents.Rows, (std::vector<TPeriodRowTexts>{{"2008", "2049", "9,22"}}));

    view.calls.clear();
    // The second row has no end year, so it does not count as a period and its 4 is dropped with
    // it.
    std::vector<TPeriodRowTexts> rows = {{"2008", "2020", "5"}, {"2021", "", "4"}};
    model.ConfirmEditor(InvestmentReturn, rows);
    EXPECT_EQ(rows.size(), 1u); // trimmed at the first empty cell
    EXPECT_TRUE(engine->UsesPeriods[InvestmentReturn - 1]);
    EXPECT_EQ(view.calls, (Calls{"icon 3 periods", "shade 10 silver"}));
    // The confirmed row ends in 2020, so the reopened editor fills 2021 to 2049 with the default
    // 9,22, not with the discarded 4.
    EXPECT_EQ(model.OpenEditor(InvestmentReturn).Rows,
              (std::vector<TPeriodRowTexts>{{"2008", "2020", "5"}, {"2021", "2049", "9,22"}}));

    // A refused confirmation shows nothing new.
    view.calls.clear();
    std::vector<TPeriodRowTexts> bad = {{"2008", "20x0", "1"}};
    EXPECT_EQ(FailureOf([&] { model.ConfirmEditor(Inflation, bad); }),
              "'20x0' is not a valid integer value");
    EXPECT_EQ(view.calls, Calls{});
    EXPECT_FALSE(model.OwnPeriodsShown(Inflation));
}

TEST_F(InputModelTest, IncomeMultiplePeriodsTakeFieldSixOutOfTheLinking)
{
    std::vector<TPeriodRowTexts> rows = {{"2008", "2045", "2"}};
    // If field 6 still drove the linking, this amount would turn field 7 into 40560.
    model.Type(field::GrossWage, "30000");
    model.OpenEditor(IncomeMultiple);
    model.ConfirmEditor(IncomeMultiple, rows);
    EXPECT_EQ(model.Shade(6), TFieldShade::OwnPeriods);
    ASSERT_EQ(FailureOf([&] { model.Recalculate(windows); }), kNoFailure);
    EXPECT_EQ(model.Text(field::OwnerIncome), "27639"); // field 6 is no source any more
    // The tolerance is wide, but it still tells the periods' multiple of 2 from the 30000 / 20443,
    // about 1.47, that the typed wage would give.
    EXPECT_NEAR(windows.last.EmployeeWorkIncome[0] / 190793.60, 2.0, 0.2);
}

TEST_F(InputModelTest, TheRecalculationReachesTheWindowsInOrder)
{
    model.Type(field::CurrentYear, "2060");
    ASSERT_EQ(FailureOf([&] { model.Recalculate(windows); }), kNoFailure);
    // Each window's slider is reset before its own hand-off. The check runs once, before any
    // window receives results.
    EXPECT_EQ(windows.calls, (Calls{"slider 0 2060 2098 2060", "check 2060", "hand-off 0",
                                    "slider 1 2060 2098 2060", "hand-off 1",
                                    "slider 2 2060 2098 2060", "hand-off 2"}));
    EXPECT_EQ(windows.last.StartYear, 2060);
}

} // namespace
} // namespace zev
