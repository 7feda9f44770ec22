// The input form: the linked wage fields, the flags the change handlers clear, the radio
// buttons and "Prepočítať", and the recalculation's failures as the user sees them.

#include <gtest/gtest.h>

#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "field_widgets.h"
#include "shell_test_fixture.h"

namespace zev::test {
namespace {

using Messages = std::vector<std::string>;

// ---------------------------------------------------------------------------------------
// Linked wage fields

TEST_F(ShellTest, RecalculationWritesTheLabourCostOfTheBlackGrossWage)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    Type(test::FieldOf(main, 6).Edit, "30000");
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "27639"); // typing converts nothing
    Click(main.RecalculateButton);
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "40560"); // 30000 x 1.352
    EXPECT_DOUBLE_EQ(Engine().Parameters.IncomeMultiple, 30000.0 / 20443.0);
    EXPECT_EQ(Program().Numbers().ResultsMarker->Caption(), "1");
    EXPECT_EQ(Program().Graphs().ResultsMarker->Caption(), "1");
}

TEST_F(ShellTest, RecalculationWritesTheGrossWageOfTheBlackLabourCost)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    Click(test::FieldOf(main, 7).Edit);
    // Clicking into field 7 makes it the active field.
    EXPECT_TRUE(WageFieldIsActive(main, 7));

    Type(test::FieldOf(main, 7).Edit, "40000");
    Click(main.RecalculateButton);
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "29586"); // 40000 / 1.352 = 29585.8
    EXPECT_DOUBLE_EQ(Engine().Parameters.IncomeMultiple, 29586.0 / 20443.0);
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "40000");
}

TEST_F(ShellTest, EnterInAWageFieldWritesTheOtherAndKeepsTheActiveField)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    Type(test::FieldOf(main, 6).Edit, "30000");
    PressEnter(test::FieldOf(main, 6).Edit);
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "40560");
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "30000");
    EXPECT_TRUE(WageFieldIsActive(main, 6));

    // Enter in field 7 the other way (the focus stays in field 7).
    Type(test::FieldOf(main, 7).Edit, "40000");
    PressEnter(test::FieldOf(main, 7).Edit);
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "29586");
    EXPECT_TRUE(test::FieldOf(main, 7).Edit->Focused());
    EXPECT_TRUE(WageFieldIsActive(main, 7));

    // Other keys convert nothing.
    QTest::keyClick(test::FieldOf(main, 7).Edit, Qt::Key_Backspace);
    QTest::keyClick(test::FieldOf(main, 7).Edit, Qt::Key_Left);
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "29586");
}

TEST_F(ShellTest, LeavingFieldSevenWritesFieldSixAndDropsItsOwnPeriods)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    // Indicator 4 as the period editor leaves it after a confirmation.
    Engine().UsesPeriods[IncomeMultiple - 1] = true;
    main.SetIndicatorPeriodsShown(IncomeMultiple);
    ASSERT_TRUE(SamePicture(main.IndicatorIcon(IncomeMultiple), main.PeriodsInUsePicture));

    Type(test::FieldOf(main, 7).Edit, "40000");
    Click(test::FieldOf(main, 1).Edit);
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "29586");
    EXPECT_FALSE(Engine().UsesPeriods[IncomeMultiple - 1]);
    EXPECT_TRUE(SamePicture(main.IndicatorIcon(IncomeMultiple), main.SingleValuePicture));
    // The change of field 6 leaves its colour: field 7 is still the active one.
    EXPECT_TRUE(WageFieldIsActive(main, 7));
}

TEST_F(ShellTest, TabFromFieldSixWritesFieldSevenThenMakesItActive)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    Type(test::FieldOf(main, 6).Edit, "10000");
    PressTab(test::FieldOf(main, 6).Edit);
    ASSERT_TRUE(test::FieldOf(main, 7).Edit->Focused());
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "13520");
    EXPECT_TRUE(WageFieldIsActive(main, 7));

    // Focusing field 6 again makes it active; the exit of field 7 converts back.
    Click(test::FieldOf(main, 6).Edit);
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "10000");
    EXPECT_TRUE(WageFieldIsActive(main, 6));
}

TEST_F(ShellTest, EmptyWageFieldConvertsNothingAndAnInvalidOneIsReported)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    Type(test::FieldOf(main, 6).Edit, "");
    Click(test::FieldOf(main, 1).Edit);
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "");
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "27639");
    EXPECT_TRUE(TakeErrors().empty());

    Type(test::FieldOf(main, 6).Edit, "12a");
    PressEnter(test::FieldOf(main, 6).Edit);
    EXPECT_EQ(TakeErrors(), (Messages{"'12a' is not a valid floating point value"}));
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "27639");

    // Leaving field 6 converts it once more; then field 7 fails the other way.
    Type(test::FieldOf(main, 7).Edit, "1,5,");
    Click(test::FieldOf(main, 1).Edit);
    EXPECT_EQ(TakeErrors(), (Messages{"'12a' is not a valid floating point value",
                                      "'1,5,' is not a valid floating point value"}));
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "12a");
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "1,5,");
}

TEST_F(ShellTest, ConversionsUseTheAverageWageOfTheLastRead)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    // A new average wage takes effect only with the next read. 40000 lies above the caps
    // of 1.5 x 20443 (sickness and guarantee contributions) but below 1.5 x 30000.
    test::FieldOf(main, 13).Edit->SetText("30000");
    Type(test::FieldOf(main, 6).Edit, "40000");
    PressEnter(test::FieldOf(main, 6).Edit);
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "53926"); // with the caps of 20443
    Click(main.RecalculateButton);
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "54080"); // read again: 40000 x 1.352
}

// ---------------------------------------------------------------------------------------
// Change handlers

TEST_F(ShellTest, ChangeHandlersClearTheFlagsOfTheirField)
{
    MainWindow& main = Main();
    const std::set<int> lifeSpanFields = {1, 3, 4, 5};
    // Field number -> indicator whose own periods a change drops (0: none).
    const auto indicatorOf = [](int number) {
        switch (number) {
        case 8:
            return 1;
        case 9:
            return 2;
        case 10:
            return 3;
        case 6:
            return 4;
        case 11:
            return 5;
        default:
            return 0;
        }
    };
    for (int number = 1; number <= 21; ++number) {
        SCOPED_TRACE(number);
        tk::Edit* edit = test::FieldOf(main, number).Edit;
        Engine().DefaultPeriodsWritten = true;
        Engine().UsesPeriods.fill(true);
        for (int indicator = 1; indicator <= 5; ++indicator)
            main.SetIndicatorPeriodsShown(indicator);

        // Writing the text the field holds fires nothing.
        edit->SetText(edit->Text());
        EXPECT_TRUE(Engine().DefaultPeriodsWritten);

        edit->SetText(edit->Text() + "1");
        EXPECT_EQ(Engine().DefaultPeriodsWritten, lifeSpanFields.count(number) == 0);
        const int changed = indicatorOf(number);
        for (int indicator = 1; indicator <= 5; ++indicator) {
            SCOPED_TRACE(indicator);
            const bool cleared = indicator == changed;
            EXPECT_EQ(Engine().UsesPeriods[indicator - 1], !cleared);
            EXPECT_TRUE(SamePicture(main.IndicatorIcon(indicator),
                                    cleared ? main.SingleValuePicture : main.PeriodsInUsePicture));
            // Field 6's colour also marks the active wage field: its change leaves it.
            const bool black = cleared && indicator != IncomeMultiple;
            EXPECT_EQ(main.IndicatorEdit(indicator)->FontColor(),
                      black ? tk::clBlack : tk::clSilver);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Recalculation from the form

TEST_F(ShellTest, RadioButtonsRecalculateOnlyWhenTheSelectionChanges)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    Click(main.SecondPillarButton);
    EXPECT_TRUE(main.SecondPillarButton->Checked());
    EXPECT_TRUE(Engine().Parameters.SecondPillar);
    EXPECT_EQ(Program().Numbers().ResultsMarker->Caption(), "1");

    // A click on the selected button reads nothing.
    test::FieldOf(main, 8).Edit->SetText("4");
    Click(main.SecondPillarButton);
    EXPECT_EQ(Engine().Parameters.Inflation, 3.42);

    Click(main.FirstPillarOnlyButton);
    EXPECT_FALSE(Engine().Parameters.SecondPillar);
    EXPECT_EQ(Engine().Parameters.Inflation, 4.0);
}

TEST_F(ShellTest, ANewCurrentYearGivesEverySliderItsRangeAtOnce)
{
    ASSERT_TRUE(Start());
    test::FieldOf(Main(), 12).Edit->SetText("2060");
    Click(Main().RecalculateButton);
    for (TResultView* view : Program().Shared().Views) {
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE(view->Window().Name());
        EXPECT_EQ(view->Controls().BaseYear->Min(), 2060);
        EXPECT_EQ(view->Controls().BaseYear->Max(), 2098);
        EXPECT_EQ(view->Controls().BaseYear->Position(), 2060);
        EXPECT_EQ(view->Controls().BaseYearLabel->Caption(), "2060");
    }
    // And back below the old minimum.
    test::FieldOf(Main(), 12).Edit->SetText("1990");
    Click(Main().RecalculateButton);
    for (TResultView* view : Program().Shared().Views) {
        EXPECT_EQ(view->Controls().BaseYear->Min(), 1990);
        EXPECT_EQ(view->Controls().BaseYear->Max(), 2028);
    }
}

TEST_F(ShellTest, AFailingPensionModelStopsAfterTheNumbersSlider)
{
    ASSERT_TRUE(Start());
    TResultShared& shared = Program().Shared();
    const auto slider = [&](TResultWindow w) {
        return shared.Views[static_cast<int>(w)]->Controls().BaseYear;
    };
    const int graphsMin = slider(TResultWindow::Graphs)->Min();
    const int graphsMax = slider(TResultWindow::Graphs)->Max();
    const std::string total =
        Program()
            .Numbers()
            .TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::Employee)
            ->Caption();

    test::FieldOf(Main(), 3).Edit->SetText("41"); // one working year
    Click(Main().RecalculateButton);
    EXPECT_EQ(TakeErrors(), (Messages{"Invalid floating point operation"}));
    // The numbers window's slider got its range (2008 .. 2008 + 41 + 16 - 40) ...
    EXPECT_EQ(slider(TResultWindow::Numbers)->Min(), 2008);
    EXPECT_EQ(slider(TResultWindow::Numbers)->Max(), 2025);
    // ... and no window received results.
    EXPECT_EQ(slider(TResultWindow::Graphs)->Min(), graphsMin);
    EXPECT_EQ(slider(TResultWindow::Graphs)->Max(), graphsMax);
    EXPECT_EQ(Program().Numbers().ResultsMarker->Caption(), "0");
    EXPECT_EQ(Program().Graphs().ResultsMarker->Caption(), "0");
    EXPECT_EQ(Program()
                  .Numbers()
                  .TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::Employee)
                  ->Caption(),
              total);
}

TEST_F(ShellTest, AnInvalidFieldStopsTheReadWhereItStands)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    test::FieldOf(main, 19).Edit->SetText("8 100"); // field 19, read after field 8
    test::FieldOf(main, 8).Edit->SetText("4");
    test::FieldOf(main, 21).Edit->SetText("7"); // field 21, read after field 19
    test::FieldOf(main, 6).Edit->SetText("30000");
    Click(main.RecalculateButton);
    EXPECT_EQ(TakeErrors(), (Messages{"'8 100' is not a valid floating point value"}));
    EXPECT_EQ(Engine().Parameters.Inflation, 4.0);
    EXPECT_EQ(Engine().Parameters.OwnerSalary, 8100.0);
    EXPECT_EQ(Engine().Parameters.CompanyBookedExpenses, 0.0);
    EXPECT_EQ(Engine().Parameters.IncomeMultiple, 1.0);
    // The linking comes after the read: field 7 is untouched, no window got results.
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "27639");
    EXPECT_EQ(Program().Numbers().ResultsMarker->Caption(), "0");
}

} // namespace
} // namespace zev::test
