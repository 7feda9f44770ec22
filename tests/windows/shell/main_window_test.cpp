// The program's start-up, the main window's top row, the result-window and information
// buttons, the table icons, the two layouts and the tiling timer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "field_widgets.h"
#include "shell_test_fixture.h"
#include "toolkit/application.h"

namespace zev::test {
namespace {

using Messages = std::vector<std::string>;

// ---------------------------------------------------------------------------------------
// Start-up

TEST_F(ShellTest, StartUpFillsTheWageFieldsAndReadsTheParametersOnce)
{
    MainWindow& main = Main();
    EXPECT_EQ(tk::Application::Instance().Title(), "ZEV - Tervanik");
    EXPECT_EQ(main.Caption(), "ZEV - Tervanik");
    EXPECT_EQ(tk::Application::Instance().MainForm(), &main);
    EXPECT_EQ(main.Left(), 0);
    EXPECT_EQ(main.Top(), 0);
    // The designed 622, and 56 more for "Súbor" at the right end of the top row.
    EXPECT_EQ(main.ClientWidth(), 622 + 56);
    EXPECT_EQ(main.ClientHeight(), 581 + 24); // and 24 taller for "pravidlá"

    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "20443"); // field 6 := field 13
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "27639"); // its labour cost
    // The read gave every table its default period and left no indicator on own periods.
    EXPECT_TRUE(Engine().DefaultPeriodsWritten);
    for (int indicator = 1; indicator <= 5; ++indicator) {
        SCOPED_TRACE(indicator);
        EXPECT_FALSE(Engine().UsesPeriods[indicator - 1]);
        EXPECT_EQ(Engine().Table(indicator)[0].FromYear, 2008);
        EXPECT_EQ(Engine().Table(indicator)[0].ToYear, 2045);
        EXPECT_EQ(Engine().Table(indicator)[1].ToYear, 0);
        EXPECT_TRUE(SamePicture(main.IndicatorIcon(indicator), main.SingleValuePicture));
        EXPECT_EQ(main.IndicatorEdit(indicator)->FontColor(), tk::clBlack);
    }
    EXPECT_EQ(Engine().Table(Inflation)[0].Value, 3.42);
    EXPECT_EQ(Engine().Table(IncomeMultiple)[0].Value, 1.0);
    // The two pictures differ, and the hidden ones stay hidden.
    EXPECT_FALSE(SamePicture(main.SingleValuePicture, main.PeriodsInUsePicture));
    EXPECT_FALSE(main.SingleValuePicture->Visible());
    EXPECT_FALSE(main.PeriodsInUsePicture->Visible());

    // Field 6 is the active wage field.
    EXPECT_TRUE(WageFieldIsActive(main, 6));

    // Nothing is visible before the event loop shows the main window; "Vstupné údaje"
    // turns blue at its first activation.
    for (tk::Form* form : AllForms())
        EXPECT_FALSE(form->Visible()) << form->Name();
    EXPECT_EQ(main.InputButton->Color(), kNotSelectedButton);
    ASSERT_TRUE(Start());
    EXPECT_EQ(main.InputButton->Color(), kSelectedButton);
    EXPECT_EQ(main.OutputsTogetherButton->Color(), kNotSelectedButton);
    EXPECT_EQ(main.InformationButton->Color(), kNotSelectedButton);
    for (tk::Label* button : {main.NumbersButton, main.TablesButton, main.GraphsButton})
        EXPECT_EQ(button->Color(), kClosedWindowButton) << button->Name();
    for (tk::Form* form : AllForms())
        EXPECT_EQ(form->Visible(), form == &main) << form->Name();
}

TEST_F(ShellTest, ClosingTheMainWindowEndsTheEventLoop)
{
    ASSERT_TRUE(Start());
    // A result window stays open; it does not keep the program running.
    Click(Main().TablesButton);
    ASSERT_TRUE(TablesForm().Visible());

    QTimer::singleShot(0, &Main(), [this] { Main().Close(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(Main().Visible());
}

// Each input's widgets are named by its number, so that a test or an accessibility client
// finds them without knowing how the window was built: the edit, the number, the caption
// and the unit of a field all in its group, each name once in the window.
TEST_F(ShellTest, FieldsHaveTheirNumbersLimitsAndDefaultTexts)
{
    const struct {
        int number;
        const char* text;
        int maxLength;
        const char* unit; // none: the field has no unit
    } fields[] = {
        {1, "40", 3, nullptr},   {2, "18", 3, nullptr},  {3, "62", 3, nullptr},
        {4, "16", 3, nullptr},   {5, "22", 3, nullptr},  {6, "20443", 9, "Sk"},
        {7, "27639", 9, "Sk"},   {8, "3,42", 5, "%"},    {9, "5,79", 5, "%"},
        {10, "9,22", 5, "%"},    {11, "6,22", 5, "%"},   {12, "2008", 4, nullptr},
        {13, "20443", 7, "Sk"},  {14, "98496", 7, "Sk"}, {15, "19", 5, "%"},
        {16, "0,5", 5, nullptr}, {17, "0", 3, "%"},      {18, "40", 3, "%"},
        {19, "8100", 9, "Sk"},   {20, "0", 3, "%"},      {21, "0", 3, "%"},
    };
    MainWindow& main = Main();
    const auto once = [&](const std::string& name) {
        return main.findChildren<QWidget*>(QString::fromStdString(name)).size() == 1;
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.number);
        const test::TFieldWidgets field = test::FieldOf(main, f.number);
        const std::string prefix = "Field" + std::to_string(f.number);
        // The window's own widgets of the field.
        ASSERT_NE(field.Edit, nullptr);
        EXPECT_EQ(field.Edit, main.FieldEdit(f.number));
        EXPECT_TRUE(once(prefix + "Edit"));
        EXPECT_EQ(field.Edit->Text(), f.text);
        EXPECT_EQ(field.Edit->MaxLength(), f.maxLength);
        ASSERT_NE(field.Number, nullptr);
        EXPECT_EQ(field.Number, main.NumberLabel(f.number));
        EXPECT_TRUE(once(prefix + "Number"));
        EXPECT_EQ(field.Number->Caption(), std::to_string(f.number));
        EXPECT_EQ(field.Number->FontColor(), kFieldNumberColor);
        ASSERT_NE(field.Caption, nullptr);
        EXPECT_TRUE(once(prefix + "Caption"));
        EXPECT_FALSE(field.Caption->Caption().empty());
        for (const QWidget* part : {static_cast<const QWidget*>(field.Number),
                                    static_cast<const QWidget*>(field.Caption)})
            EXPECT_EQ(part->parentWidget(), field.Edit->parentWidget());
        if (f.unit == nullptr) {
            EXPECT_EQ(field.Unit, nullptr);
        } else {
            ASSERT_NE(field.Unit, nullptr);
            EXPECT_TRUE(once(prefix + "Unit"));
            EXPECT_EQ(field.Unit->Caption(), f.unit);
            EXPECT_EQ(field.Unit->parentWidget(), field.Edit->parentWidget());
        }
        // Every field lies inside its group.
        EXPECT_TRUE(field.Edit->parentWidget()->rect().contains(field.Edit->geometry()));
    }
    // The pension scheme's inputs have their numbers only.
    for (int number : {22, 23}) {
        const test::TFieldWidgets input = test::FieldOf(main, number);
        ASSERT_NE(input.Number, nullptr) << number;
        EXPECT_EQ(input.Number, main.NumberLabel(number));
        EXPECT_EQ(input.Number->Caption(), std::to_string(number));
        EXPECT_EQ(input.Edit, nullptr);
        EXPECT_EQ(input.Caption, nullptr);
    }
    EXPECT_TRUE(main.FirstPillarOnlyButton->Checked());
    EXPECT_FALSE(main.SecondPillarButton->Checked());
    // The tax group is grey.
    for (int number = 12; number <= 16; ++number)
        EXPECT_EQ(test::FieldOf(main, number).Edit->FontColor(), tk::clGray) << number;
}

// ---------------------------------------------------------------------------------------
// Result-window buttons

struct ResultButtonCase {
    const char* name;
    TResultWindow window;
};

class ResultButtonTest : public ShellTest, public ::testing::WithParamInterface<ResultButtonCase> {
protected:
    tk::Label* Button()
    {
        switch (GetParam().window) {
        case TResultWindow::Numbers:
            return Main().NumbersButton;
        case TResultWindow::Graphs:
            return Main().GraphsButton;
        case TResultWindow::Tables:
            return Main().TablesButton;
        }
        return nullptr;
    }
    tk::Form& Window()
    {
        return Program().Shared().Views[static_cast<int>(GetParam().window)]->Window();
    }
    tk::ScrollBar* BaseYear()
    {
        return Program().Shared().Views[static_cast<int>(GetParam().window)]->Controls().BaseYear;
    }
};

TEST_P(ResultButtonTest, RecalculatesThenShowsOrHidesItsWindow)
{
    ASSERT_TRUE(Start());
    test::FieldOf(Main(), 12).Edit->SetText("2010");

    Click(Button());
    EXPECT_TRUE(Window().Visible());
    ASSERT_TRUE(WaitFor([&] { return Window().Active(); }));
    EXPECT_EQ(Button()->Color(), kOpenWindowButton); // by the window's activation
    EXPECT_EQ(BaseYear()->Min(), 2010);              // the recalculation ran first
    EXPECT_EQ(BaseYear()->Max(), 2048);

    // A second click recalculates and hides the window.
    test::FieldOf(Main(), 12).Edit->SetText("2012");
    ASSERT_TRUE(Activate(Main()));
    Click(Button());
    EXPECT_FALSE(Window().Visible());
    EXPECT_EQ(Button()->Color(), kClosedWindowButton);
    EXPECT_EQ(BaseYear()->Min(), 2012);

    // Shown again, then closed with its close box: the button returns to "not open".
    Click(Button());
    ASSERT_TRUE(WaitFor([&] { return Button()->Color() == kOpenWindowButton; }));
    Window().Close();
    EXPECT_FALSE(Window().Visible());
    EXPECT_EQ(Button()->Color(), kClosedWindowButton);
    Click(Button());
    EXPECT_TRUE(Window().Visible());
}

TEST_P(ResultButtonTest, AFailingRecalculationNeitherShowsNorHides)
{
    ASSERT_TRUE(Start());
    test::FieldOf(Main(), 1).Edit->SetText("x");
    Click(Button());
    EXPECT_EQ(TakeErrors(), (Messages{"'x' is not a valid floating point value"}));
    EXPECT_FALSE(Window().Visible());
    EXPECT_EQ(Button()->Color(), kClosedWindowButton);

    test::FieldOf(Main(), 1).Edit->SetText("40");
    Click(Button());
    ASSERT_TRUE(WaitFor([&] { return Button()->Color() == kOpenWindowButton; }));
    test::FieldOf(Main(), 1).Edit->SetText("");
    Click(Button());
    EXPECT_EQ(TakeErrors(), (Messages{"'' is not a valid floating point value"}));
    EXPECT_TRUE(Window().Visible());
    EXPECT_EQ(Button()->Color(), kOpenWindowButton);
}

INSTANTIATE_TEST_SUITE_P(, ResultButtonTest,
                         ::testing::Values(ResultButtonCase{"Cisla", TResultWindow::Numbers},
                                           ResultButtonCase{"Grafy", TResultWindow::Graphs},
                                           ResultButtonCase{"Tabulky", TResultWindow::Tables}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The request of a typical user: another inflation, then "Čísla".
TEST_F(ShellTest, TypingInflationAndClickingCislaShowsTheRecalculatedTotals)
{
    ASSERT_TRUE(Start());
    Type(test::FieldOf(Main(), 8).Edit, "4");
    EXPECT_EQ(test::FieldOf(Main(), 8).Edit->Text(), "4");
    Click(Main().NumbersButton);
    ASSERT_TRUE(NumbersForm().Visible());

    const QJsonObject texts =
        CalcJson({"--field", "8=4"})["numbers"].toObject()["spent"].toObject()["texts"].toObject();
    NumbersWindow& numbers = Program().Numbers();
    const struct {
        const char* phase;
        const char* form;
        tk::Label* label;
    } cells[] = {
        {"WorkingLife", "Employee",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::Employee)},
        {"WorkingLife", "SoleTrader",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::SoleTrader)},
        {"WorkingLife", "CompanyOwner",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::CompanyOwner)},
        {"Retirement", "Employee",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::Employee)},
        {"Retirement", "SoleTrader",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::SoleTrader)},
        {"Retirement", "CompanyOwner",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::CompanyOwner)},
        {"WholeLife", "Employee",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee)},
        {"WholeLife", "SoleTrader",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::SoleTrader)},
        {"WholeLife", "CompanyOwner",
         numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::CompanyOwner)},
    };
    for (const auto& cell : cells) {
        const std::string expected =
            texts[cell.phase].toObject()[cell.form].toString().toStdString();
        ASSERT_FALSE(expected.empty()) << cell.phase << " " << cell.form;
        EXPECT_EQ(cell.label->Caption(), expected) << cell.phase << " " << cell.form;
    }
    EXPECT_EQ(Engine().Table(Inflation)[0].Value, 4.0);
    EXPECT_EQ(numbers.ResultsMarker->Caption(), "1");
}

// ---------------------------------------------------------------------------------------
// Information window and table icons

TEST_F(ShellTest, InformaciePairsWithTheInformationWindow)
{
    ASSERT_TRUE(Start());
    tk::Form& info = Program().Information();
    tk::Label* button = Main().InformationButton;

    Click(button);
    EXPECT_EQ(button->Color(), kSelectedButton);
    EXPECT_TRUE(info.Visible());
    ASSERT_TRUE(Activate(Main()));
    Click(button);
    EXPECT_EQ(button->Color(), kNotSelectedButton);
    EXPECT_FALSE(info.Visible());

    // Closed by its close box, the window leaves the button grey; one click shows it again.
    Click(button);
    ASSERT_TRUE(info.Visible());
    info.Close();
    EXPECT_FALSE(info.Visible());
    EXPECT_EQ(button->Color(), kNotSelectedButton);
    Click(button);
    EXPECT_TRUE(info.Visible());
    EXPECT_EQ(button->Color(), kSelectedButton);
}

TEST_F(ShellTest, EachTableIconOpensThePeriodEditorForItsIndicator)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    PeriodEditor& dialog = Program().PeriodEditorWindow();
    const struct {
        tk::Image* icon;
        int indicator;
    } icons[] = {{main.IndicatorIcon(Inflation), 1},
                 {main.IndicatorIcon(WageGrowth), 2},
                 {main.IndicatorIcon(InvestmentReturn), 3},
                 {main.IndicatorIcon(IncomeMultiple), 4},
                 {main.IndicatorIcon(PensionFundReturn), 5}};
    for (const auto& i : icons) {
        SCOPED_TRACE(i.indicator);
        EXPECT_EQ(i.icon->Cursor(), tk::CursorShape::HandPoint);
        Click(i.icon);
        EXPECT_TRUE(dialog.Visible());
        EXPECT_EQ(dialog.IndicatorNumber->Caption(), std::to_string(i.indicator));
    }
}

TEST_F(ShellTest, ConfirmedPeriodsGreyTheFieldUntilItsTextChanges)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    PeriodEditor& dialog = Program().PeriodEditorWindow();

    Click(main.IndicatorIcon(Inflation));
    ASSERT_TRUE(dialog.Visible());
    Click(dialog.OkButton);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(Engine().UsesPeriods[Inflation - 1]);
    EXPECT_TRUE(SamePicture(main.IndicatorIcon(Inflation), main.PeriodsInUsePicture));
    EXPECT_EQ(test::FieldOf(main, 8).Edit->FontColor(), tk::clSilver);

    // The first keystroke returns the indicator to its single value.
    ASSERT_TRUE(Activate(main));
    Click(test::FieldOf(main, 8).Edit);
    QTest::keyClick(test::FieldOf(main, 8).Edit, Qt::Key_Backspace);
    EXPECT_FALSE(Engine().UsesPeriods[Inflation - 1]);
    EXPECT_TRUE(SamePicture(main.IndicatorIcon(Inflation), main.SingleValuePicture));
    EXPECT_EQ(test::FieldOf(main, 8).Edit->FontColor(), tk::clBlack);

    // Field 6 under own periods is silver and no source of the wage linking.
    Click(main.IndicatorIcon(IncomeMultiple));
    Click(dialog.OkButton);
    EXPECT_EQ(test::FieldOf(main, 6).Edit->FontColor(), tk::clSilver);
    EXPECT_TRUE(SamePicture(main.IndicatorIcon(IncomeMultiple), main.PeriodsInUsePicture));
    test::FieldOf(Main(), 13).Edit->SetText("30000"); // another average wage would rewrite field 7
    Click(main.RecalculateButton);
    EXPECT_EQ(test::FieldOf(main, 7).Edit->Text(), "27639");
    EXPECT_EQ(test::FieldOf(main, 6).Edit->Text(), "20443");
}

// ---------------------------------------------------------------------------------------
// The two layouts

class LayoutTest : public ShellTest, public ::testing::WithParamInterface<bool> {
protected:
    // The result windows at places of their own before the layout changes.
    void PlaceResultWindows()
    {
        NumbersForm().SetLeft(10);
        NumbersForm().SetTop(500);
        GraphsForm().SetLeft(30);
        GraphsForm().SetTop(520);
        TablesForm().SetLeft(700);
        TablesForm().SetTop(40);
    }
    tk::Label* SwitchButton()
    {
        return GetParam() ? Main().OutputsTogetherButton : Main().InputButton;
    }

    // The numbers window under the top row, the graphs window under it, the tables window
    // to their right, touching.
    void ExpectTiled()
    {
        MainWindow& main = Main();
        const int top = main.Top() + main.Height();
        EXPECT_EQ(NumbersForm().Left(), main.Left());
        EXPECT_EQ(NumbersForm().Top(), top);
        EXPECT_EQ(GraphsForm().Left(), main.Left());
        EXPECT_EQ(GraphsForm().Top(), top + NumbersForm().Height());
        EXPECT_EQ(TablesForm().Left(), main.Left() + GraphsForm().Width());
        EXPECT_EQ(TablesForm().Top(), top);
    }
};

TEST_P(LayoutTest, SwitchesToOutputsTogetherAndBack)
{
    ASSERT_TRUE(Start());
    PlaceResultWindows();
    MainWindow& main = Main();
    const int frameHeight = main.Height() - main.ClientHeight();

    Click(SwitchButton());
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(main.OutputsTogetherButton->Color(), kSelectedButton);
    EXPECT_EQ(main.InputButton->Color(), kNotSelectedButton);
    // Only the top row remains: 47 + 16 outside, less the measured frame of 25.
    EXPECT_EQ(main.ClientHeight(), 38);
    EXPECT_EQ(main.Height(), 38 + frameHeight);
    const int width = NumbersForm().Width() + TablesForm().Width();
    EXPECT_EQ(main.Width(), width);
    EXPECT_EQ(main.TopRow->Width(), width);
    // "Súbor", the last button of the top row, stays inside the short window.
    EXPECT_LE(main.FileButton->mapTo(&main, QPoint(main.FileButton->width() + 1, 0)).x(),
              main.ClientWidth());
    ExpectTiled();
    // All three are open, the numbers window in front, each with the results.
    for (tk::Form* form : {&NumbersForm(), &GraphsForm(), &TablesForm()})
        EXPECT_TRUE(form->Visible()) << form->Name();
    ASSERT_TRUE(WaitFor([&] { return NumbersForm().Active(); }));
    EXPECT_EQ(Program().Numbers().ResultsMarker->Caption(), "1");
    // Activating the short main window keeps "Vstupné údaje" grey.
    ASSERT_TRUE(Activate(main));
    EXPECT_EQ(main.InputButton->Color(), kNotSelectedButton);

    // Moved while another window is active, the windows still go back to where they were
    // before the layout was entered.
    ASSERT_TRUE(Activate(TablesForm()));
    TablesForm().SetLeft(333);
    NumbersForm().SetTop(222);
    Click(SwitchButton());
    EXPECT_EQ(main.OutputsTogetherButton->Color(), kNotSelectedButton);
    EXPECT_EQ(main.InputButton->Color(), kSelectedButton);
    // The designed 622 and 628, each 56 wider for "Súbor".
    EXPECT_EQ(main.ClientWidth(), 622 + 56);
    EXPECT_EQ(main.ClientHeight(), 581 + 24); // and 24 taller for "pravidlá"
    EXPECT_EQ(main.TopRow->Width(), 628 + 56);
    EXPECT_EQ(main.TopRow->Height(), 47);
    EXPECT_EQ(NumbersForm().Left(), 10);
    EXPECT_EQ(NumbersForm().Top(), 500);
    EXPECT_EQ(GraphsForm().Left(), 30);
    EXPECT_EQ(GraphsForm().Top(), 520);
    EXPECT_EQ(TablesForm().Left(), 700);
    EXPECT_EQ(TablesForm().Top(), 40);
    // Their visibility does not change.
    for (tk::Form* form : {&NumbersForm(), &GraphsForm(), &TablesForm()})
        EXPECT_TRUE(form->Visible()) << form->Name();
    // "Vstupné údaje" brings the input form in front of them, active.
    if (!GetParam()) {
        EXPECT_TRUE(WaitFor([&] { return main.Active(); }));
    }
}

TEST_P(LayoutTest, OpensAllThreeWindowsWhateverWasOpenBefore)
{
    ASSERT_TRUE(Start());
    // The graphs window is open already: a toggle of "Grafy" would hide it.
    Click(Main().GraphsButton);
    ASSERT_TRUE(WaitFor([&] { return GraphsForm().Active(); }));
    ASSERT_TRUE(Activate(Main()));

    Click(SwitchButton());
    for (tk::Form* form : {&NumbersForm(), &GraphsForm(), &TablesForm()})
        EXPECT_TRUE(form->Visible()) << form->Name();
    ASSERT_TRUE(WaitFor([&] { return NumbersForm().Active(); }));
}

TEST_P(LayoutTest, AFailureWhileEnteringLeavesTheLayoutEntered)
{
    ASSERT_TRUE(Start());
    PlaceResultWindows();
    test::FieldOf(Main(), 3).Edit->SetText("6x");

    Click(SwitchButton());
    EXPECT_EQ(TakeErrors(), (Messages{"'6x' is not a valid floating point value"}));
    EXPECT_EQ(Main().OutputsTogetherButton->Color(), kSelectedButton);
    EXPECT_EQ(Main().ClientHeight(), 38);
    ExpectTiled();
    for (tk::Form* form : {&NumbersForm(), &GraphsForm(), &TablesForm()})
        EXPECT_FALSE(form->Visible()) << form->Name();

    // The next click returns to the input layout.
    Click(SwitchButton());
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(Main().OutputsTogetherButton->Color(), kNotSelectedButton);
    EXPECT_EQ(Main().ClientHeight(), 605);
    EXPECT_EQ(NumbersForm().Top(), 500);
}

INSTANTIATE_TEST_SUITE_P(, LayoutTest, ::testing::Bool(), [](const auto& testInfo) {
    return std::string(testInfo.param ? "FromVystupySpolu" : "FromVstupneUdaje");
});

TEST_F(ShellTest, TimerKeepsTheTiledWindowsUnderTheActiveMainWindow)
{
    ASSERT_TRUE(Start());
    MainWindow& main = Main();
    tk::Form& legend = Program().Legend();
    Click(main.OutputsTogetherButton);
    ASSERT_TRUE(Activate(main));

    // Dragging the main window: the result windows and the legend follow.
    main.SetLeft(150);
    main.SetTop(80);
    const int top = 80 + main.Height();
    ASSERT_TRUE(WaitFor([&] { return NumbersForm().Left() == 150; }, 2000));
    EXPECT_EQ(NumbersForm().Top(), top);
    EXPECT_EQ(GraphsForm().Left(), 150);
    EXPECT_EQ(GraphsForm().Top(), top + NumbersForm().Height());
    EXPECT_EQ(TablesForm().Left(), 150 + GraphsForm().Width());
    EXPECT_EQ(TablesForm().Top(), top);
    EXPECT_EQ(legend.Left(), GraphsForm().Left() + GraphsForm().Width());
    EXPECT_EQ(legend.Top(), top + NumbersForm().Height());

    // While another window is active, the windows stay where they are.
    ASSERT_TRUE(Activate(GraphsForm()));
    main.SetLeft(40);
    GraphsForm().SetTop(700);
    Wait(100);
    EXPECT_EQ(NumbersForm().Left(), 150);
    EXPECT_EQ(GraphsForm().Top(), 700);

    // Back in the input layout the timer leaves them alone even for the active main window.
    ASSERT_TRUE(Activate(main));
    ASSERT_TRUE(WaitFor([&] { return NumbersForm().Left() == 40; }, 2000));
    Click(main.InputButton);
    const int numbersLeft = NumbersForm().Left();
    main.SetLeft(90);
    Wait(100);
    EXPECT_EQ(NumbersForm().Left(), numbersLeft);
}

} // namespace
} // namespace zev::test
