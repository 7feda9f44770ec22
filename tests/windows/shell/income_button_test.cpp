// "Podľa príjmu": the main window's button that opens the comparison across incomes, which
// follows every recalculation and the numbers window's controls while it is open.

#include "shell_test_fixture.h"

#include "field_widgets.h"
#include "flow/scenario.h"
#include "flow/sensitivity.h"
#include "ui/income_window.h"
#include "ui/main_window_layout.h"
#include "ui/result_window_controls.h"
#include "views/answer.h"
#include "views/assumption_text.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zev::test {
namespace {

using Messages = std::vector<std::string>;

TEST_F(ShellTest, PodlaPrijmuOpensTheComparisonThatFollowsTheResults)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    IncomeWindow& income = Program().Income();
    EXPECT_EQ(main.IncomeButton->Caption(), "Podľa príjmu");
    EXPECT_EQ(main.IncomeButton->Color(), kClosedWindowButton);

    // A click recalculates, then opens the window with the entered income's sweep.
    Type(test::FieldOf(main, 8).Edit, "4");
    Click(main.IncomeButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Engine().Parameters.Inflation, 4.0);
    ASSERT_TRUE(income.Visible());
    ASSERT_TRUE(ShowAndActivate(income));
    EXPECT_EQ(main.IncomeButton->Color(), kOpenWindowButton);
    ASSERT_TRUE(income.Sweep().has_value());
    EXPECT_EQ(income.EnteredIncome(), 20443);

    // Every recalculation brings it up to date.
    Type(test::FieldOf(main, 6).Edit, "30000");
    Click(main.RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(income.EnteredIncome(), 30000);

    // So does a change of the numbers window's controls: current prices change every total.
    const TIncomeSweep constant = *income.Sweep();
    Program().Numbers().Strip.CurrentPrices->SetChecked(true);
    ASSERT_EQ(TakeErrors(), Messages{});
    ASSERT_FALSE(income.Sweep()->Points.empty());
    EXPECT_NE(income.Sweep()->Points.front().WholeLife, constant.Points.front().WholeLife);

    // The second click closes it.
    Click(main.IncomeButton);
    EXPECT_FALSE(income.Visible());
    EXPECT_EQ(main.IncomeButton->Color(), kClosedWindowButton);
}

// The main window's answer: after a recalculation the sentence of one run at the entered
// income and a sweep round it, in the comparison's box; while the comparison is open, its
// sentence, following its box and the numbers window's controls.
TEST_F(ShellTest, TheMainWindowShowsTheAnswerOfEveryRecalculation)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    IncomeWindow& income = Program().Income();
    // Before the first recalculation, what to do to get an answer (field 16 holds the
    // figure of the law of 2008 at once).
    EXPECT_EQ(main.AnswerLabel->Caption(), StartHintText(false));

    Type(test::FieldOf(main, 6).Edit, "150000");
    Click(main.RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    const TScenario scenario = CaptureScenario(main.Model(), WindowControls(Program().Shared()));
    const TSweepPoint single = RunIncomePoint(scenario, 150000);
    const TIncomeSweep sweep = SweepIncome(scenario, AnswerRange(150000));
    // With the clause that says how sure the verdict is.
    const std::string expected =
        WithSureClause(AnswerText(single, TTotalsBox::Spent, &sweep),
                       SureClause(ComputeSensitivity(scenario), TTotalsBox::Spent));
    EXPECT_EQ(main.AnswerLabel->Caption(), KeepAmountsTogether(expected));
    EXPECT_EQ(expected.rfind("Pri príjme 150 000 Sk mesačne, ak všetko spotrebuje, vychádza "
                             "najlepšie s.r.o.: za celý život o ",
                             0),
              0U)
        << expected;

    // With the comparison open, its sentence, in the box it shows.
    Click(main.IncomeButton);
    ASSERT_TRUE(income.Visible());
    income.SavingButton->SetChecked(true);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_NE(income.Answer().find("ak časť odkladá"), std::string::npos);
    EXPECT_EQ(main.AnswerLabel->Caption(), KeepAmountsTogether(income.Answer()));
    Program().Numbers().Strip.CurrentPrices->SetChecked(true);
    EXPECT_EQ(main.AnswerLabel->Caption(), KeepAmountsTogether(income.Answer()));
    EXPECT_NE(main.AnswerLabel->Caption(), KeepAmountsTogether(expected));
    Click(main.IncomeButton);
}

// A move of the numbers window's controls with the comparison closed: the answer follows
// the new controls from the runs kept at the last recalculation, without a run of the
// program. Input typed since then is still answered, with runs of its own.
TEST_F(ShellTest, AControlMoveGivesTheAnswerWithoutARun)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    const auto expectedAnswer = [&] {
        const TScenario scenario =
            CaptureScenario(main.Model(), WindowControls(Program().Shared()));
        const std::int64_t entered = ScenarioIncome(scenario).value();
        const TIncomeSweep sweep = SweepIncome(scenario, AnswerRange(entered));
        return KeepAmountsTogether(
            WithSureClause(AnswerText(RunIncomePoint(scenario, entered), TTotalsBox::Spent, &sweep),
                           SureClause(ComputeSensitivity(scenario), TTotalsBox::Spent)));
    };

    Type(test::FieldOf(main, 6).Edit, "60000");
    Click(main.RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_GT(main.LastAnswerRuns(), 0U);
    const std::string recalculated = main.AnswerLabel->Caption();
    EXPECT_EQ(recalculated, expectedAnswer());

    // Another base year gives other amounts and the same best forms, so the sweep's
    // break-even searches try the incomes they tried before: nothing is run.
    NumbersWindow& numbers = Program().Numbers();
    numbers.Strip.BaseYear->SetPosition(2030);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(main.LastAnswerRuns(), 0U);
    EXPECT_NE(main.AnswerLabel->Caption(), recalculated);
    EXPECT_EQ(main.AnswerLabel->Caption(), expectedAnswer());

    // Typed, not recalculated: the answer is that of the typed input.
    Type(test::FieldOf(main, 8).Edit, "6");
    numbers.Strip.BaseYear->SetPosition(2020);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_GT(main.LastAnswerRuns(), 0U);
    EXPECT_EQ(main.AnswerLabel->Caption(), expectedAnswer());
    EXPECT_NE(main.AnswerLabel->Caption(), recalculated);
}

// Under the answer: the first year's net income per month of each form, to the cent under
// the law of 2026, and, when the numbers window's boxes name different forms, the other
// box's; following the comparison's box while it is open.
TEST_F(ShellTest, TheMainWindowShowsTheFirstMonthAndWhenTheBoxesDisagree)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    EXPECT_EQ(main.FirstMonthLabel->Caption(), "");
    int item = -1;
    for (std::size_t i = 0; i < main.RuleSets().size(); ++i)
        if (main.RuleSets()[i].Id == "SK-2026")
            item = static_cast<int>(i);
    ASSERT_GE(item, 0);
    main.RulesBox->SetItemIndex(item);
    Type(test::FieldOf(main, 6).Edit, "2000");
    Click(main.RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    // A wage of 2 000 € as the law of 2026 takes it: the same first year as zev-calc's.
    EXPECT_EQ(main.FirstMonthLabel->Caption(),
              KeepAmountsTogether("V prvom roku mesačne, pred odložením časti zárobku: zamestnanec "
                                  "1 481,19 €, živnostník "
                                  "2 273,86 €, s.r.o. 1 965,79 €."));

    // At 2 750 € the sole trader leads when everything is spent, the company when a share
    // is saved: the main window says so under the answer of the spent box.
    Type(test::FieldOf(main, 6).Edit, "2750");
    Click(main.RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    const std::string caption = main.FirstMonthLabel->Caption();
    EXPECT_EQ(caption.rfind("Ak časť odkladá, vychádza najlepšie s.r.o.\nV prvom roku mesačne, "
                            "pred odložením časti zárobku: "
                            "zamestnanec ",
                            0),
              0U)
        << caption;
    EXPECT_NE(main.AnswerLabel->Caption().find("vychádza najlepšie živnostník"), std::string::npos)
        << main.AnswerLabel->Caption();

    // The comparison's saving box: the answer names the company, the note the sole trader.
    IncomeWindow& income = Program().Income();
    Click(main.IncomeButton);
    ASSERT_TRUE(income.Visible());
    income.SavingButton->SetChecked(true);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(main.FirstMonthLabel->Caption().rfind(
                  "Ak všetko spotrebuje, vychádza najlepšie živnostník.\n", 0),
              0U)
        << main.FirstMonthLabel->Caption();
    Click(main.IncomeButton);

    // The answer with its clause of how sure it is fits its label.
    const QFontMetrics answerMetrics(main.AnswerLabel->font());
    EXPECT_LE(answerMetrics
                  .boundingRect(QRect(0, 0, main.AnswerLabel->Width(), 1000), Qt::TextWordWrap,
                                QString::fromStdString(main.AnswerLabel->Caption()))
                  .height(),
              main.AnswerLabel->Height())
        << main.AnswerLabel->Caption();

    // Both lines fit the label.
    const QFontMetrics metrics(main.FirstMonthLabel->font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, main.FirstMonthLabel->Width(), 1000),
                                              Qt::TextWordWrap, QString::fromStdString(caption));
    EXPECT_LE(needed.height(), main.FirstMonthLabel->Height());
}

// The answer and the note under it: each as tall as its lines, the note right under the
// answer's last line, and both within the window, also with the other box's line and the
// comparison open along wage growth at 2 800 € under the law of 2026.
TEST_F(ShellTest, TheAnswerAndTheNoteUnderItStandWholeInTheWindow)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    const auto& sets = main.RuleSets();
    const auto set = std::find_if(sets.begin(), sets.end(),
                                  [](const TRuleSet& rules) { return rules.Id == "SK-2026"; });
    ASSERT_NE(set, sets.end());
    main.RulesBox->SetItemIndex(static_cast<int>(set - sets.begin()));
    Type(test::FieldOf(main, 6).Edit, "2800");
    Click(main.RecalculateButton);
    Click(main.IncomeButton);
    IncomeWindow& income = Program().Income();
    ASSERT_TRUE(income.Visible());
    income.SetSweptField(9);
    ASSERT_EQ(TakeErrors(), Messages{});
    ASSERT_EQ(main.FirstMonthLabel->Caption().rfind("Ak časť odkladá", 0), 0U)
        << main.FirstMonthLabel->Caption();

    const auto check = [&] {
        for (tk::Label* label : {main.AnswerLabel, main.FirstMonthLabel}) {
            SCOPED_TRACE(label->Caption());
            EXPECT_GE(label->Height(), label->heightForWidth(label->Width()));
            EXPECT_LE(label->mapTo(&main, QPoint(0, label->Height())).y(), main.ClientHeight());
        }
        const int answerBottom = main.AnswerLabel->Top() + main.AnswerLabel->Height();
        EXPECT_GT(main.FirstMonthLabel->Top(), answerBottom);
        EXPECT_LE(main.FirstMonthLabel->Top(), answerBottom + 8);
    };
    check();
    // A shorter answer: the note follows it up, the window keeps its measured size.
    Click(main.IncomeButton);
    Type(test::FieldOf(main, 6).Edit, "abc");
    Click(main.RecalculateButton);
    TakeErrors();
    check();
    EXPECT_EQ(main.ClientHeight(), kMainClientHeight);
}

TEST_F(ShellTest, EveryCaptionOfTheTopRowFitsItsButton)
{
    MainWindow& main = Main();
    for (tk::Label* button :
         {main.InputButton, main.OutputsTogetherButton, main.NumbersButton, main.TablesButton,
          main.GraphsButton, main.IncomeButton, main.InformationButton, main.FileButton}) {
        const QFontMetrics metrics(button->font());
        EXPECT_LE(metrics.horizontalAdvance(button->text()), button->width()) << button->Caption();
    }
    // "Podľa príjmu" stands between "Grafy" and "Informácie" without touching either.
    EXPECT_GT(main.IncomeButton->x(), main.GraphsButton->x() + main.GraphsButton->width() + 1);
    EXPECT_LT(main.IncomeButton->x() + main.IncomeButton->width() + 1, main.InformationButton->x());
    // "Súbor" after "Informácie", its frame clear of the other's and inside the window.
    EXPECT_GT(main.FileButton->x() - 1,
              main.InformationButton->x() + main.InformationButton->width() + 1);
    EXPECT_LE(main.FileButton->mapTo(&main, QPoint(main.FileButton->width() + 1, 0)).x(),
              main.ClientWidth());
}

} // namespace
} // namespace zev::test
