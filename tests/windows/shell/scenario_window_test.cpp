// Scenario files in the desktop program: saving and opening bring back everything the
// windows showed, a file saved here opens in zev-calc and the other way round, refused files
// change nothing, and unsaved changes are asked about.

#include "base/numeric.h"
#include "shell_test_fixture.h"

#include "engine/fields.h"
#include "engine/rule_set.h"
#include "field_widgets.h"
#include "flow/scenario.h"
#include "results/money_text.h"
#include "results/result_window.h"
#include "toolkit/commands.h"
#include "ui/income_window.h"
#include "ui/scenario_commands.h"
#include "views/answer.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace zev::test {
namespace {

using Messages = std::vector<std::string>;
using TAnswer = TScenarioCommands::TAnswer;

// Drives the desktop program through its windows, as a user would, and checks what saving, opening
// and choosing a rule set leave on screen and in the files. A test starts the program with
// Start(), types and clicks, and often compares snapshots taken by Seen() or NumbersTexts() before
// and after a save, a restart or a refused file. Figures are also held against zev-calc through
// CalcNumbersTexts(), which builds its list in the same order. The dialogs are replaced by
// handlers that SaveAs() and Answer() install. Reported errors collect until TakeErrors() removes
// them, so a test takes them after each step it wants to judge alone.
class ScenarioWindowTest : public ShellTest {
protected:
    // Looked up afresh on each call, so a test that restarts the program does not go on with a
    // reference from before the restart.
    TScenarioCommands& Scenarios() { return Program().Scenarios(); }

    // What the user sees: every field's text and colour, every icon, the numbers window's
    // figures, the table, and every result window's controls.
    std::vector<std::string> Seen()
    {
        // One flat list whose order is fixed: fields, icons, pillar button, figures, table cells,
        // window controls. Two snapshots are compared as whole vectors, so a table with more or
        // fewer rows also counts as a difference.
        std::vector<std::string> seen;
        // Fields are numbered from 1. The number leads each entry, so a failed comparison names
        // the field, and the colour is part of the text, so a field that differs only in colour
        // still fails.
        for (int number = 1; number <= kFieldCount; ++number) {
            tk::Edit* edit = test::FieldOf(Main(), number).Edit;
            seen.push_back(std::to_string(number) + "=" + edit->Text() + "/" +
                           std::to_string(edit->FontColor()));
        }
        // An icon is judged by its picture, not by the periods behind it. Whatever is not the
        // periods picture is written down as "single".
        for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
            seen.push_back(SamePicture(Main().IndicatorIcon(indicator), Main().PeriodsInUsePicture)
                               ? "periods"
                               : "single");
        seen.push_back(Main().SecondPillarButton->Checked() ? "both pillars" : "first pillar");
        for (const std::string& text : NumbersTexts())
            seen.push_back(text);
        // The cells are read row by row from row 0, so the row above the first year takes part in
        // the comparison too.
        const tk::StringGrid* grid = Program().Tables().Grid;
        for (int row = 0; row < grid->RowCount(); ++row)
            for (int column = 0; column < 4; ++column)
                seen.push_back(grid->Cell(column, row));
        // Each result window gives one line of its five control values. Two windows that swapped
        // their settings would therefore change the snapshot.
        for (const TWindowControls& c : WindowControls(Program().Shared()))
            seen.push_back(std::to_string(c.ConstantPrices) + " " + std::to_string(c.BaseYear) +
                           " " + std::to_string(c.SoleTraderShare) + " " +
                           std::to_string(c.CompanyOwnerShare) + " " +
                           std::to_string(c.MoveTogether));
        return seen;
    }

    std::vector<std::string> NumbersTexts()
    {
        // Gives 24 texts: for each box nine totals, phase by phase and form by form, then three
        // differences. The order must stay that of CalcNumbersTexts(), because the two lists are
        // compared index by index. The saving box starts at 12, so its retirement total for the
        // sole trader is at 12 + 3 + 1 = 16.
        NumbersWindow& n = Program().Numbers();
        std::vector<std::string> texts;
        for (tk::Label* label :
             {n.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::Employee),
              n.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::SoleTrader),
              n.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::CompanyOwner),
              n.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::Employee),
              n.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::SoleTrader),
              n.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::CompanyOwner),
              n.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee),
              n.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::SoleTrader),
              n.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::CompanyOwner),
              n.DifferenceLabel(TTotalsBox::Spent, TLifePhase::WorkingLife),
              n.DifferenceLabel(TTotalsBox::Spent, TLifePhase::Retirement),
              n.DifferenceLabel(TTotalsBox::Spent, TLifePhase::WholeLife),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife, TLegalForm::Employee),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife, TLegalForm::SoleTrader),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife, TLegalForm::CompanyOwner),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement, TLegalForm::Employee),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement, TLegalForm::SoleTrader),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement, TLegalForm::CompanyOwner),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::Employee),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::SoleTrader),
              n.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::CompanyOwner),
              n.DifferenceLabel(TTotalsBox::Saving, TLifePhase::WorkingLife),
              n.DifferenceLabel(TTotalsBox::Saving, TLifePhase::Retirement),
              n.DifferenceLabel(TTotalsBox::Saving, TLifePhase::WholeLife)})
            texts.push_back(label->Caption());
        return texts;
    }

    // The numbers window's texts as zev-calc prints them for the options.
    static std::vector<std::string> CalcNumbersTexts(const std::vector<std::string>& options)
    {
        // A key absent from the JSON gives an empty string here, not an error. It then shows up as
        // a mismatch against the label's caption.
        const QJsonObject numbers = CalcJson(options)["numbers"].toObject();
        std::vector<std::string> texts;
        // The same nesting as the list in NumbersTexts(): box, then phase, then form, with the
        // three differences after the nine totals of their box. A change of order in one place
        // needs the same change in the other.
        for (const char* box : {"spent", "saving"}) {
            const QJsonObject b = numbers[box].toObject();
            for (const char* phase : {"WorkingLife", "Retirement", "WholeLife"})
                for (const char* form : {"Employee", "SoleTrader", "CompanyOwner"})
                    texts.push_back(
                        b["texts"].toObject()[phase].toObject()[form].toString().toStdString());
            for (const char* phase : {"WorkingLife", "Retirement", "WholeLife"})
                texts.push_back(
                    b["differences"].toObject()[phase].toObject()["text"].toString().toStdString());
        }
        return texts;
    }

    // Periods confirmed through the editor, as the user enters them.
    void ConfirmPeriods(int indicator, const std::vector<TPeriodRowTexts>& rows)
    {
        // The caller gives each row as three texts, first year, last year and value, with a
        // decimal comma as typed. A failed ASSERT in this helper ends only the helper; the test
        // that called it runs on.
        Click(Main().IndicatorIcon(indicator));
        PeriodEditor& dialog = Program().PeriodEditorWindow();
        ASSERT_TRUE(dialog.Visible());
        // Row 0 holds no period, so two periods need three grid rows. The loop only adds rows: a
        // grid that already has more keeps them, and their texts stay as they are.
        while (dialog.PeriodGrid->RowCount() < static_cast<int>(rows.size()) + 1)
            dialog.AddPeriodPressed();
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 3; ++c)
                dialog.PeriodGrid->SetCell(c, static_cast<int>(r) + 1,
                                           rows[r][static_cast<std::size_t>(c)]);
        // The editor hands its rows over on OK, and the error list must be empty afterwards, so a
        // rejected period is noticed here and not later in a comparison of figures.
        Click(dialog.OkButton);
        ASSERT_EQ(TakeErrors(), Messages{});
    }

    // A scenario with everything changed, entered through the windows.
    void EnterEverything()
    {
        // The inputs come first and the result windows' controls last. A recalculation after
        // changed input puts the base years back to the current year, so years set before the
        // fields would be lost.
        Type(test::FieldOf(Main(), 1).Edit, "35");
        Type(test::FieldOf(Main(), 19).Edit, "12000");
        Click(Main().SecondPillarButton);
        ConfirmPeriods(1, {{"2008", "2015", "3"}, {"2016", "2030", "2,5"}});
        ConfirmPeriods(2, {{"2008", "2050", "4"}});
        ConfirmPeriods(3, {{"2008", "2020", "7"}});
        ConfirmPeriods(4, {{"2008", "2040", "1,5"}});
        ConfirmPeriods(5, {{"2008", "2030", "5,25"}});
        Type(test::FieldOf(Main(), 7).Edit, "45000");
        // These two clicks recalculate with everything typed above. Only after them is it worth
        // setting the sliders and base years.
        Click(Main().NumbersButton);
        Click(Main().TablesButton);
        NumbersWindow& numbers = Program().Numbers();
        // Taken off before the shares are moved, so that they can stand apart at 30 and 70.
        numbers.Strip.MoveTogether->SetChecked(false);
        numbers.Strip.SoleTraderShare->SetPosition(30);
        numbers.Strip.CompanyOwnerShare->SetPosition(70);
        numbers.Strip.BaseYear->SetPosition(2030);
        // The three windows get different settings: 2030 in the numbers window, current prices in
        // the tables, 2040 in the graphs. A scenario that gave one window another's controls would
        // not restore the same snapshot.
        Program().Tables().Strip.CurrentPrices->SetChecked(true);
        Program().Graphs().Strip.BaseYear->SetPosition(2040);
        ASSERT_EQ(TakeErrors(), Messages{});
    }

    // Returns the path as asked for, not as written: for "plan" the program adds ".zev", and the
    // file is then found through Scenarios().FilePath(). The handler stays installed after the
    // call and expects to be asked for saving, so a test that goes on to the open command sets its
    // own.
    std::string SaveAs(const std::string& name)
    {
        const std::string path = (Folder() / name).string();
        Scenarios().ChooseFile = [path](bool forSaving) {
            EXPECT_TRUE(forSaving);
            return path;
        };
        EXPECT_TRUE(Scenarios().SaveAs());
        return path;
    }

    // Opening as a user does: a failure is reported by the program.
    void Open(const std::string& path)
    {
        // A failure ends up in the list that TakeErrors() returns and does not reach the test as
        // an exception, so the caller has to take it. The path is given directly and no file
        // dialog is involved. Tests that have unsaved changes install an answer first.
        tk::RunHandler([&] { Scenarios().OpenFile(path); });
    }

    // An answer to "Uložiť zmeny?" that counts the questions.
    void Answer(TAnswer answer)
    {
        // The handler stays in place until the next call replaces it, and a new answer does not
        // set the count back. A test that answers Cancel, Discard and Save in turn therefore
        // expects 1, 2 and 3.
        Scenarios().AskToSave = [this, answer] {
            ++questions;
            return answer;
        };
    }
    // Counts over the whole test, whichever answer is installed, so expectations are running
    // totals.
    int questions = 0;
};

TEST_F(ScenarioWindowTest, WithoutAFileClosingAsksOnlyAfterAChange)
{
    ASSERT_TRUE(Start());
    // Cancel is the telling answer here: if the program asked without need, CloseQuery() would
    // come back false.
    Answer(TAnswer::Cancel);
    // Recalculating and opening the result windows change nothing the user entered.
    Click(Main().RecalculateButton);
    Click(Main().NumbersButton);
    Click(Main().TablesButton);
    EXPECT_FALSE(Scenarios().Modified());
    EXPECT_TRUE(Main().CloseQuery());
    EXPECT_EQ(questions, 0);

    // A typed field, then a moved control: each is a change, asked about; the title stays
    // the program's own.
    const std::function<void()> changes[] = {
        [this] { Type(test::FieldOf(Main(), 8).Edit, "4"); },
        [this] { Program().Numbers().Strip.CurrentPrices->SetChecked(true); },
    };
    // The changes add up: the second is made while field 8 still holds "4". Each pass closes once
    // and is asked once, which makes two questions after the loop.
    for (const auto& change : changes) {
        change();
        // Recalculating between the change and the check shows that a recalculation does not clear
        // the mark of a change.
        Click(Main().RecalculateButton);
        Scenarios().UpdateTitle();
        // Without a file the title carries no asterisk even though the scenario counts as
        // modified. With a file open the same state adds " *".
        EXPECT_EQ(Main().Caption(), "ZEV - Tervanik");
        EXPECT_TRUE(Scenarios().Modified());
        const int asked = questions;
        EXPECT_FALSE(Main().CloseQuery()); // cancelled: the program stays
        EXPECT_EQ(questions, asked + 1);
    }

    // Back to the start: nothing to ask.
    Type(test::FieldOf(Main(), 8).Edit, "3,42");
    // Together with "3,42" in field 8 this undoes both changes. Modified() then turns false
    // without any save, so it depends on whether the contents differ from the starting ones and
    // not on whether anything was ever touched.
    Program().Numbers().Strip.ConstantPrices->SetChecked(true);
    Click(Main().RecalculateButton);
    EXPECT_FALSE(Scenarios().Modified());
    EXPECT_TRUE(Main().CloseQuery());
    EXPECT_EQ(questions, 2);

    // "Save" asks for a file and writes the typed input into it.
    Type(test::FieldOf(Main(), 8).Edit, "5");
    const std::string path = (Folder() / "novy.zev").string();
    // There is no file yet, so answering Save has to lead on to the dialog for a new name. The
    // path is captured by value because the handler is kept and called later.
    Scenarios().ChooseFile = [path](bool forSaving) {
        EXPECT_TRUE(forSaving);
        return path;
    };
    Answer(TAnswer::Save);
    EXPECT_TRUE(Main().CloseQuery());
    EXPECT_EQ(questions, 3);
    // Read back from the disk, not from the windows. Texts is indexed by field number, so [8] is
    // the field typed above.
    EXPECT_EQ(LoadScenarioFile(path).Texts[8], "5");
    EXPECT_FALSE(Scenarios().Modified());
}

TEST_F(ScenarioWindowTest, AnOpenedFileKeepsItsBaseYearsUntilTheInputChanges)
{
    ASSERT_TRUE(Start());
    Click(Main().TablesButton);
    // The tables get 2040 and the graphs 2030, while the numbers window keeps 2008. Three
    // different years show whether each window gets back its own.
    Program().Tables().Strip.BaseYear->SetPosition(2040);
    Program().Graphs().Strip.BaseYear->SetPosition(2030);
    // Taken after the base year was moved, since the amounts in the table depend on it. The same
    // cell after reopening shows that the year is used in the computation and not just displayed.
    const std::string row2008 = Program().Tables().Grid->Cell(1, 1);
    const std::string path = SaveAs("plan.zev");

    // Started again with the file, the result windows closed.
    RestartProgram();
    ASSERT_TRUE(Start());
    Open(path);
    ASSERT_EQ(TakeErrors(), Messages{});
    // With Cancel installed, a needless question would make the CloseQuery() below return false as
    // well as raise the count.
    Answer(TAnswer::Cancel);
    // Every way of recalculating with the file's input leaves its years.
    for (tk::Label* button : {Main().TablesButton, Main().GraphsButton, Main().RecalculateButton,
                              Main().NumbersButton}) {
        // All four buttons recalculate, each in its own way, and they are pressed one after
        // another in the same program. The trace names the button after which something moved.
        SCOPED_TRACE(button->Caption());
        Click(button);
        ASSERT_EQ(TakeErrors(), Messages{});
        EXPECT_EQ(Program().Tables().Strip.BaseYear->Position(), 2040);
        EXPECT_EQ(Program().Tables().Strip.BaseYearLabel->Caption(), "2040");
        EXPECT_EQ(Program().Graphs().Strip.BaseYear->Position(), 2030);
        EXPECT_EQ(Program().Numbers().Strip.BaseYear->Position(), 2008);
        EXPECT_EQ(Program().Tables().Grid->Cell(1, 1), row2008);
        Scenarios().UpdateTitle();
        EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - plan.zev");
        EXPECT_FALSE(Scenarios().Modified());
    }
    EXPECT_TRUE(Main().CloseQuery());
    EXPECT_EQ(questions, 0);
    // Saving after the recalculations and reading the file again shows that 2040 is still what
    // gets written, not just what the slider shows.
    ASSERT_TRUE(Scenarios().Save());
    EXPECT_EQ(LoadScenarioFile(path).Windows[static_cast<int>(TResultWindow::Tables)].BaseYear,
              2040);

    // A typed change: the recalculation puts every base year back to the current year.
    Type(test::FieldOf(Main(), 8).Edit, "4");
    Click(Main().RecalculateButton);
    // Views is indexed by the window's enum value. Slider and label are checked separately,
    // because a moved slider could leave its old caption standing.
    for (TResultWindow window :
         {TResultWindow::Numbers, TResultWindow::Graphs, TResultWindow::Tables}) {
        const TResultViewControls& c =
            Program().Shared().Views[static_cast<int>(window)]->Controls();
        EXPECT_EQ(c.BaseYear->Position(), 2008);
        EXPECT_EQ(c.BaseYearLabel->Caption(), "2008");
    }
    Scenarios().UpdateTitle();
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - plan.zev *");
}

TEST_F(ScenarioWindowTest, WhatARecalculationWritesIntoTheInputIsNoChange)
{
    // Saved before the recalculation that writes the single periods and the linked wage
    // field anew: the age changes the years of every period, the gross wage field 7.
    ASSERT_TRUE(Start());
    // Both fields have consequences that the program works out itself, in the periods and in field
    // 7. They are typed and saved without a recalculation, so the file still holds the old
    // consequences.
    Type(test::FieldOf(Main(), 1).Edit, "45");
    Type(test::FieldOf(Main(), 6).Edit, "30000");
    SaveAs("plan.zev");
    Answer(TAnswer::Cancel);
    for (tk::Label* button : {Main().RecalculateButton, Main().GraphsButton}) {
        SCOPED_TRACE(button->Caption());
        Click(button);
        ASSERT_EQ(TakeErrors(), Messages{});
        Scenarios().UpdateTitle();
        EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - plan.zev");
        // The answer is Cancel, so a true result means that no question was asked, although the
        // windows now hold texts that the file does not.
        EXPECT_TRUE(Main().CloseQuery());
    }
    // Nobody typed this value: it is 30000 times 1.352, written by the recalculation. It proves
    // that the input really was rewritten, without which the test would show nothing.
    EXPECT_EQ(test::FieldOf(Main(), 7).Edit->Text(), "40560");
    EXPECT_EQ(questions, 0);
}

TEST_F(ScenarioWindowTest, AFileWhoseRecalculationFailsIsAppliedWhole)
{
    ASSERT_TRUE(Start());
    const std::string good = SaveAs("dobry.zev");
    // Retirement one year after the current age: the pension model cannot compute.
    TScenario scenario = LoadScenarioFile(good);
    scenario.Texts[3] = "41";
    // Every window gets something of its own: prices, shares and coupling for the numbers window,
    // a year for the tables, a share for the graphs. The comparison of all controls after opening
    // then covers each of them.
    TWindowControls& numbers = scenario.Windows[static_cast<int>(TResultWindow::Numbers)];
    numbers.ConstantPrices = false;
    numbers.SoleTraderShare = 30;
    numbers.CompanyOwnerShare = 70;
    numbers.MoveTogether = false;
    scenario.Windows[static_cast<int>(TResultWindow::Tables)].BaseYear = 2030;
    scenario.Windows[static_cast<int>(TResultWindow::Graphs)].SoleTraderShare = 10;
    const std::string path = (Folder() / "zly_vek.zev").string();
    SaveScenarioFile(path, scenario);

    // Opened at start, before any recalculation: the sliders still have their first range.
    RestartProgram();
    ASSERT_TRUE(Start());
    Open(path);
    // Exactly one message is expected. The failure comes from the recalculation after the file was
    // read, so unlike a refused file its contents stay in the windows.
    EXPECT_EQ(TakeErrors(), Messages{"Invalid floating point operation"});
    EXPECT_EQ(test::FieldOf(Main(), 3).Edit->Text(), "41");
    // Compares all windows' controls with those of the file at once, including the shares 30 and
    // 70, which can stand apart only with the coupling off.
    EXPECT_EQ(WindowControls(Program().Shared()), scenario.Windows);
    // The captions are looked at too, since a control could hold the right value while its label
    // still shows the one from the start.
    EXPECT_EQ(Program().Tables().Strip.BaseYearLabel->Caption(), "2030");
    EXPECT_EQ(Program().Numbers().Strip.SoleTraderLabel->Caption(), "30");
    Scenarios().UpdateTitle();
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - zly_vek.zev");
    EXPECT_FALSE(Scenarios().Modified());

    // Mended and saved: the file keeps every control.
    Type(test::FieldOf(Main(), 3).Edit, "62");
    // Saved without a recalculation in between. After the changed age a recalculation would put
    // the tables' year 2030 back to 2008, and the comparison of the controls below would fail.
    ASSERT_TRUE(Scenarios().Save());
    const TScenario saved = LoadScenarioFile(path);
    EXPECT_EQ(saved.Texts[3], "62");
    EXPECT_EQ(saved.Windows, scenario.Windows);
}

TEST_F(ScenarioWindowTest, ARefusedFileKeepsWhatWasTypedWithoutAFile)
{
    ASSERT_TRUE(Start());
    Type(test::FieldOf(Main(), 8).Edit, "4");
    const std::vector<std::string> before = Seen();
    // Three reasons to refuse a file: a foreign format name, a version too high, and no contents
    // at all.
    const struct {
        const char* name;
        const char* contents;
    } cases[] = {
        {"iny_format.zev", R"({"format": "iny-format", "version": 1})"},
        {"novsia_verzia.zev", R"({"format": "zev-scenario", "version": 99})"},
        {"prazdny.zev", ""},
    };
    // The question comes first; whatever the answer, a refused file takes nothing away.
    for (const TAnswer answer : {TAnswer::Discard, TAnswer::Save}) {
        // Six openings in one running program, with nothing reset between them. Under Discard the
        // typed "4" stays unsaved each time; under Save the first pass stores it and the later
        // passes have nothing left to store.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The stream is a temporary, so it is closed, and its contents written out, at the end
            // of this statement, before the program reads the file.
            std::ofstream(Folder() / c.name) << c.contents;
            // One handler serves both dialogs. The opening dialog gets the bad file; if the answer
            // is Save, the saving dialog gets a name of its own, so the bad file is not
            // overwritten. It refers to the loop's variables and is installed anew in each pass.
            Scenarios().ChooseFile = [&](bool forSaving) {
                return forSaving ? (Folder() / "ulozeny.zev").string()
                                 : (Folder() / c.name).string();
            };
            Answer(answer);
            tk::RunHandler([&] { Scenarios().Open(); });
            const Messages errors = TakeErrors();
            // Has to be an ASSERT, because the next check reads errors[0].
            ASSERT_EQ(errors.size(), 1U);
            // Searching backwards from position 0 can match only at the very beginning, so a
            // result of 0 means that the message starts with this text. The reason after the colon
            // differs from file to file and is left open.
            EXPECT_EQ(errors[0].rfind(std::string("Súbor ") + c.name + " nie je scenár ZEV: ", 0),
                      0U)
                << errors[0];
            EXPECT_EQ(test::FieldOf(Main(), 8).Edit->Text(), "4");
            EXPECT_EQ(Seen(), before);
            Scenarios().UpdateTitle();
            if (answer == TAnswer::Discard) {
                EXPECT_EQ(Main().Caption(), "ZEV - Tervanik");
                EXPECT_TRUE(Scenarios().Modified());
            } else {
                // The title names the file saved on the way, not the refused one. The answer to
                // the question was carried out although the opening then failed.
                EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - ulozeny.zev");
                EXPECT_FALSE(Scenarios().Modified());
            }
        }
    }
    // Discard leaves the change unsaved, so each of the three files brings a question. Save asks
    // at the first file only, after which nothing is modified: 3 + 1 = 4.
    EXPECT_EQ(questions, static_cast<int>(std::size(cases)) + 1);
}

TEST_F(ScenarioWindowTest, AScenarioSavedAndOpenedAgainShowsWhatItShowed)
{
    ASSERT_TRUE(Start());
    EnterEverything();
    // Taken before the save, so a save that altered something in the windows would show up at the
    // comparison below as well.
    const std::vector<std::string> before = Seen();
    const std::string path = SaveAs("dôchodok.zev");
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - dôchodok.zev");
    // The saved file is at once the only entry among the last files, under its full path.
    EXPECT_EQ(Scenarios().RecentFiles(), std::vector<std::string>{path});

    RestartProgram();
    ASSERT_TRUE(Start());
    // A fresh program must look different from the filled one. Otherwise the equality after
    // opening would hold even if the file had no effect.
    ASSERT_NE(Seen(), before);
    Open(path);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Seen(), before);
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - dôchodok.zev");
    EXPECT_FALSE(Scenarios().Modified());
}

// The comparison's field and typed range belong to the scenario: choosing them marks the
// title, the file keeps them, and opening it puts them back in the comparison.
TEST_F(ScenarioWindowTest, TheComparisonsFieldAndRangeAreKeptInTheFile)
{
    ASSERT_TRUE(Start());
    const std::string path = SaveAs("porovnanie.zev");
    ASSERT_EQ(TakeErrors(), Messages{});
    IncomeWindow& income = Program().Income();
    // Opening the comparison comes before the first check, to show that looking at it is no change
    // in itself.
    Click(Main().IncomeButton);
    ASSERT_TRUE(income.Visible());
    Scenarios().UpdateTitle();
    EXPECT_FALSE(Scenarios().Modified());

    income.SetSweptField(field::RetirementAge);
    Scenarios().UpdateTitle();
    EXPECT_TRUE(Scenarios().Modified());
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - porovnanie.zev *");
    // Setting the text alone is not enough: the Return key is what makes the comparison take the
    // new lower end.
    income.FromEdit->SetText("60");
    QTest::keyClick(income.FromEdit, Qt::Key_Return);
    ASSERT_EQ(TakeErrors(), Messages{});
    ASSERT_TRUE(Scenarios().Save());
    EXPECT_FALSE(Scenarios().Modified());
    const TSweepChoice saved = LoadScenarioFile(path).Sweep;
    EXPECT_EQ(saved.Field, field::RetirementAge);
    // Only "60" was typed; "67" is the end that the comparison offered, and the file keeps the
    // pair. The extra parentheses keep the comma in the braces from splitting the macro's
    // argument.
    EXPECT_EQ(saved.Ranges.at(field::RetirementAge), (std::array<std::string, 2>{"60", "67"}));

    // A recalculation is no change of the choice.
    Click(Main().RecalculateButton);
    Scenarios().UpdateTitle();
    EXPECT_FALSE(Scenarios().Modified());

    // Moves the comparison away from the saved choice, so that opening has something to put back.
    // It also makes the scenario modified, which is why an answer is installed before Open().
    income.SetSweptField(0);
    Answer(TAnswer::Discard);
    Open(path);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(income.SweptFieldNumber(), field::RetirementAge);
    EXPECT_EQ(income.FromEdit->Text(), "60");
    EXPECT_FALSE(Scenarios().Modified());
    Click(Main().IncomeButton);
}

TEST_F(ScenarioWindowTest, FilesGoBothWaysBetweenTheProgramAndZevCalc)
{
    ASSERT_TRUE(Start());
    EnterEverything();
    const std::string fromWindows = SaveAs("okna.zev");
    // zev-calc computes the numbers window's figures from the file.
    EXPECT_EQ(CalcNumbersTexts({"--scenario", fromWindows}), NumbersTexts());

    const std::string fromCalc = (Folder() / "calc.zev").string();
    // The command line says what the windows take by hand. "1=2008:2020:2;2021:2040:3" gives
    // indicator 1 two periods, from 2008 to 2020 at 2 and from 2021 to 2040 at 3. Values take a
    // decimal comma, as in "1,2".
    const std::vector<std::string> options = {"--field",
                                              "1=30",
                                              "--field",
                                              "6=31000",
                                              "--second-pillar",
                                              "--periods",
                                              "1=2008:2020:2;2021:2040:3",
                                              "--periods",
                                              "3=2008:2030:6",
                                              "--periods",
                                              "2=2008:2040:5",
                                              "--periods",
                                              "4=2008:2050:1,2",
                                              "--periods",
                                              "5=2008:2035:4,5",
                                              "--shares",
                                              "20,80",
                                              "--base-year",
                                              "2025",
                                              "--current-prices"};
    std::vector<std::string> saving = options;
    // The run that writes the file also prints the figures, so the expected texts and the file
    // come from the same computation.
    saving.insert(saving.end(), {"--save-scenario", fromCalc});
    const std::vector<std::string> expected = CalcNumbersTexts(saving);
    // No answer is installed, because the scenario was saved just before and there is nothing to
    // ask about.
    Open(fromCalc);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(NumbersTexts(), expected);
    EXPECT_EQ(test::FieldOf(Main(), 6).Edit->Text(), "31000");
    // The first number of "20,80" is the sole trader's share. The next check shows that
    // "--current-prices", given once, reaches the tables window and not only the numbers window
    // whose figures are printed.
    EXPECT_EQ(Program().Numbers().Strip.SoleTraderShare->Position(), 20);
    EXPECT_TRUE(Program().Tables().Strip.CurrentPrices->Checked());
}

TEST_F(ScenarioWindowTest, ZevCalcOptionsActOnAScenarioAsTypingDoes)
{
    const std::string path = (Folder() / "b.zev").string();
    ASSERT_FALSE(CalcNumbersTexts({"--base-year", "2030", "--save-scenario", path}).empty());
    // Typed into the opened file and recalculated, against the same as zev-calc's options.
    const struct {
        const char* what;
        int field; // 0: nothing typed
        const char* text;
        int numbersBaseYear; // after the recalculation
    } cases[] = {
        {"nothing typed: the file's base year", 0, "", 2030},
        {"the file's own text typed again: still the file's", 8, "3,42", 2030},
        {"a new inflation: the current year", 8, "4", 2008},
        {"a new age: the current year", 1, "45", 2008},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins with a new program and the same file, so that a field typed in one
        // case is not still there in the next.
        RestartProgram();
        ASSERT_TRUE(Start());
        Open(path);
        ASSERT_EQ(TakeErrors(), Messages{});
        std::vector<std::string> options = {"--scenario", path};
        if (c.field != 0) {
            Type(test::FieldOf(Main(), c.field).Edit, QString::fromStdString(c.text));
            // Gives zev-calc the same change as the typing, for example "8=4". Both sides then
            // start from the same file with the same one field replaced.
            options.insert(options.end(), {"--field", std::to_string(c.field) + "=" + c.text});
        }
        Click(Main().RecalculateButton);
        ASSERT_EQ(TakeErrors(), Messages{});
        EXPECT_EQ(Program().Numbers().Strip.BaseYear->Position(), c.numbersBaseYear);
        EXPECT_EQ(NumbersTexts(), CalcNumbersTexts(options));
        // The year table of zev-calc is the numbers window's computation.
        const QJsonObject first = CalcJson(options)["rows"].toArray()[0].toObject();
        // Each result window has its own base year, but the rows of zev-calc are computed for the
        // one of the numbers window. Without bringing the tables to that year the two amounts
        // would differ even when both are right.
        Program().Tables().Strip.BaseYear->SetPosition(
            Program().Numbers().Strip.BaseYear->Position());
        EXPECT_EQ(Program().Tables().Grid->Cell(1, 1), MoneyText(first["employee"].toDouble()));
    }
}

TEST_F(ScenarioWindowTest, ARefusedFileChangesNothing)
{
    ASSERT_TRUE(Start());
    EnterEverything();
    const std::string good = SaveAs("dobry.zev");
    std::ifstream in(good);
    std::ostringstream text;
    text << in.rdbuf();
    std::string unreadable = text.str();
    // The searched text is 12 characters long, which is the count passed on. Only the value
    // changes, to a number written with a point where the program reads a comma. Should the text
    // not be found, replace() throws and the test does not go on with an unchanged file.
    unreadable.replace(unreadable.find("\"12\": \"2008\""), 12, "\"12\": \"2008.5\"");
    std::string outOfRange = text.str();
    // Puts an extra entry before all others. 1e400 is well-formed JSON but larger than a double
    // can hold, so the file fails over its range and not over its syntax.
    outOfRange.replace(outOfRange.find('{'), 1, "{\"x\": 1e400, ");
    // The places in the messages fit counting from 1: in "nie json" character 2 is the "i", and in
    // the last file the brace is 1 and the number fills 7 to 11.
    const struct {
        const char* name;
        std::string contents;
        std::string message;
    } cases[] = {
        {"zly.zev", "nie json",
         "Súbor zly.zev nie je scenár ZEV: obsah nie je platný JSON (znak 2)."},
        {"bodka.zev", unreadable,
         "Súbor bodka.zev nie je scenár ZEV: text poľa 12 \"2008.5\" nie je číslo, ktoré "
         "program prečíta (s desatinnou čiarkou, najviac ±1,7E308)."},
        {"velke.zev", outOfRange,
         "Súbor velke.zev nie je scenár ZEV: číslo \"1e400\" (znak 11) leží mimo rozsahu."},
    };
    Type(test::FieldOf(Main(), 8).Edit, "4"); // unsaved, kept by answering "discard"
    Answer(TAnswer::Discard);
    const std::vector<std::string> before = Seen();
    // The typed "4" is part of the snapshot, so each pass shows that the answer Discard takes
    // effect only once the new file is accepted. The path must stay that of the good file too.
    for (const auto& c : cases) {
        std::ofstream(Folder() / c.name) << c.contents;
        Open((Folder() / c.name).string());
        EXPECT_EQ(TakeErrors(), Messages{c.message});
        EXPECT_EQ(Seen(), before) << c.name;
        EXPECT_EQ(Scenarios().FilePath(), good);
    }
    // A file that is not there gets a message about reading, not the one that says it is no
    // scenario.
    Open((Folder() / "chyba.zev").string());
    EXPECT_EQ(
        TakeErrors(),
        Messages{"Súbor chyba.zev sa nepodarilo prečítať: súbor alebo priečinok neexistuje."});
    EXPECT_EQ(Seen(), before);
}

TEST_F(ScenarioWindowTest, OpeningAfterUnsavedChangesAsksOnceAndCancelKeepsEverything)
{
    ASSERT_TRUE(Start());
    const std::string first = SaveAs("prvy.zev");
    Type(test::FieldOf(Main(), 8).Edit, "4");
    const std::string other = (Folder() / "druhy.zev").string();
    // The second file is a copy of the first, made while both hold "3,42" in field 8. After a
    // successful opening that text is the sign that the typed "4" has gone.
    SaveScenarioFile(other, LoadScenarioFile(first));
    Scenarios().ChooseFile = [other](bool) { return other; };

    Answer(TAnswer::Cancel);
    // The file dialog would hand over a good file, so it is the Cancel alone that keeps path and
    // field as they were.
    tk::RunHandler([&] { Scenarios().Open(); });
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Scenarios().FilePath(), first);
    EXPECT_EQ(test::FieldOf(Main(), 8).Edit->Text(), "4");

    Answer(TAnswer::Discard);
    // The cancelled attempt left the change unsaved, so the same command asks once more.
    tk::RunHandler([&] { Scenarios().Open(); });
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Scenarios().FilePath(), other);
    EXPECT_EQ(test::FieldOf(Main(), 8).Edit->Text(), "3,42");
}

TEST_F(ScenarioWindowTest, UnsavedChangesAreMarkedAndAskedAbout)
{
    ASSERT_TRUE(Start());
    // The name is given without an extension on purpose, so the path returned here is not the one
    // of the file. Later checks go through FilePath().
    const std::string path = SaveAs("plan");
    EXPECT_EQ(path + ".zev", Scenarios().FilePath()); // the extension is added
    Type(test::FieldOf(Main(), 8).Edit, "4");
    Scenarios().UpdateTitle();
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - plan.zev *");

    Answer(TAnswer::Cancel);
    EXPECT_FALSE(Main().CloseQuery()); // the window stays
    EXPECT_EQ(questions, 1);
    Answer(TAnswer::Discard);
    // Discard lets the window close but does not clear the change. The program in the test goes on
    // running, so the next CloseQuery() has to ask again.
    EXPECT_TRUE(Main().CloseQuery());
    EXPECT_EQ(questions, 2);

    Answer(TAnswer::Save);
    EXPECT_TRUE(Main().CloseQuery());
    EXPECT_EQ(questions, 3);
    EXPECT_FALSE(Scenarios().Modified());
    EXPECT_EQ(LoadScenarioFile(Scenarios().FilePath()).Texts[8], "4");
    Scenarios().UpdateTitle();
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - plan.zev");
}

TEST_F(ScenarioWindowTest, TheContextMenuHoldsTheCommandsAndTheLastFiveFiles)
{
    ASSERT_TRUE(Start());
    std::vector<std::string> saved;
    // One more than the list holds, so the oldest, "s1.zev", has to drop out.
    for (int i = 1; i <= 6; ++i)
        saved.push_back(SaveAs("s" + std::to_string(i) + ".zev"));
    // The newest file comes first, so saved[5] leads and saved[1] closes the list.
    const std::vector<std::string> recent = Scenarios().RecentFiles();
    EXPECT_EQ(recent, (std::vector<std::string>{saved[5], saved[4], saved[3], saved[2], saved[1]}));

    // The menu belongs to the caller and is deleted with the pointer. It is built once, here, and
    // the same entries are triggered below.
    std::unique_ptr<QMenu> menu(Scenarios().Menu());
    std::vector<std::string> texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    std::vector<std::string> expected = {"Nový",        "Otvoriť…",  "Uložiť",
                                         "Uložiť ako…", "&1 s6.zev", "&2 s5.zev",
                                         "&3 s4.zev",   "&4 s3.zev", "&5 s2.zev"};
    // The captions of the exports are asked of the program and not spelled out, so this test fixes
    // only their place, between the last files and the final entry.
    for (const std::string& caption : Scenarios().ExportCaptions())
        expected.push_back(caption);
    expected.emplace_back("Informácie");
    EXPECT_EQ(texts, expected);
    // A last file opens from the menu, after one question for the unsaved change.
    Type(test::FieldOf(Main(), 8).Edit, "4");
    // Opening from the menu goes through the same question as the open command, and Discard lets
    // it carry on. Entry 5 is saved[1], written while field 8 still held "3,42".
    Answer(TAnswer::Discard);
    for (QAction* action : menu->actions())
        if (action->text() == "&5 s2.zev")
            action->trigger();
    EXPECT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Scenarios().FilePath(), saved[1]);
    EXPECT_EQ(test::FieldOf(Main(), 8).Edit->Text(), "3,42");
}

// ---------------------------------------------------------------------------------------
// The rule set chosen in the main window

// The drop-down's item of a shipped set.
int RulesItem(const MainWindow& main, const std::string& id)
{
    // The position in RuleSets() is also the position in the drop-down, which is what callers pass
    // to SetItemIndex(). An id that is not in the list gives -1.
    const auto& sets = main.RuleSets();
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

std::string DefaultOf(const std::string& id, int number)
{
    // The id has to be that of a shipped set, because the pointer is used without a check. A set
    // that names no default for the field gives an empty text.
    for (const auto& [field, text] : FindShippedRuleSet(id)->FieldDefaults)
        if (field == number)
            return text;
    return "";
}

TEST_F(ScenarioWindowTest, TheDropDownListsTheShippedSetsAndIsChosenByKeyboard)
{
    ASSERT_TRUE(Start());
    tk::ComboBox* box = Main().RulesBox;
    // At least three, which is all that the reads of items 0 to 2 need.
    ASSERT_GE(box->ItemCount(), 3);
    EXPECT_EQ(box->ItemText(0), "Slovensko 2008 (Sk)");
    EXPECT_EQ(box->ItemText(1), "Slovensko 2025 (€)");
    EXPECT_EQ(box->ItemText(2), "Slovensko 2026 (€)");
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_EQ(box->AccessibleName(), "pravidlá");
    EXPECT_TRUE(box->TabStop());
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik");

    // From field 16 the Tab key reaches the drop-down.
    test::FieldOf(Main(), 16).Edit->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Each press moves one item on and chooses it at once, from 0 over 1 to 2, with no Return
    // needed.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Engine().Rules.Id, "SK-2026");
    // The title names the set in parentheses. Under the first set, as checked above, it names
    // none.
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik (Slovensko 2026 (€))");
}

TEST_F(ScenarioWindowTest, ChoosingASetTakesItsDefaultsKeepsTypedFieldsAndRecalculates)
{
    ASSERT_TRUE(Start());
    Click(Main().NumbersButton);
    Type(test::FieldOf(Main(), 19).Edit, "12000");
    Click(Main().RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    // The figures with 12000 already in field 19. They are compared again when the loop comes back
    // to this set with the field still typed.
    const std::vector<std::string> under2008 = NumbersTexts();
    // Italics mark a text that is not the set's default: field 19 was typed, field 13 was not.
    EXPECT_TRUE(test::FieldOf(Main(), 19).Edit->FontItalic());
    EXPECT_FALSE(test::FieldOf(Main(), 13).Edit->FontItalic());

    // The set the program started with comes last, so the final pass shows that going through the
    // others leaves nothing behind.
    for (const char* id : {"SK-2025", "SK-2026", "SK-2008"}) {
        SCOPED_TRACE(id);
        Main().RulesBox->SetItemIndex(RulesItem(Main(), id));
        ASSERT_EQ(TakeErrors(), Messages{});
        EXPECT_EQ(Engine().Rules.Id, id);
        // Field 16 shows the pension formula's rate under 2025 and 2026; it holds the
        // set's default all the same.
        for (int number : {6, 12, 13, 14, 16, 18})
            EXPECT_EQ(Program().Model().Text(number), DefaultOf(id, number)) << number;
        for (int number : {6, 12, 13, 14, 18})
            EXPECT_EQ(test::FieldOf(Main(), number).Edit->Text(), DefaultOf(id, number)) << number;
        for (int number : {6, 12, 13, 14, 16, 18})
            EXPECT_FALSE(test::FieldOf(Main(), number).Edit->FontItalic()) << number;
        // The typed field keeps its text and is marked as not the set's default.
        EXPECT_EQ(test::FieldOf(Main(), 19).Edit->Text(), "12000");
        // The typed field stays marked under every set, whereas the fields above took over new
        // defaults and are upright.
        EXPECT_TRUE(test::FieldOf(Main(), 19).Edit->FontItalic());
        // Recalculated as "Prepočítať" does: the same figures as a click on it gives.
        const std::vector<std::string> shown = NumbersTexts();
        // The click must change nothing. If choosing a set had only swapped the fields, the
        // figures would move here.
        Click(Main().RecalculateButton);
        EXPECT_EQ(NumbersTexts(), shown);
        if (std::string(id) == "SK-2008")
            EXPECT_EQ(shown, under2008);
        else
            EXPECT_NE(shown, under2008);
    }
}

// Field 15 is read by no calculation: under a set whose income tax has bands it shows their
// rates and cannot be typed in, and its explanation says so; its own text returns with a
// set of one rate.
TEST_F(ScenarioWindowTest, TheTaxRateFieldShowsTheBandsOfASetThatHasThem)
{
    ASSERT_TRUE(Start());
    // The same edit is used throughout; its text and whether it can be typed in change with the
    // set.
    tk::Edit* taxRate = test::FieldOf(Main(), 15).Edit;
    Type(taxRate, "20");
    // Looks the field up by the number shown beside it, since the explanations are a list of their
    // own in step with FieldNumbers. The lambda reads the caption anew at each call, as the text
    // depends on the set.
    const auto explanation = [&] {
        const InformationWindow& info = Program().Information();
        for (std::size_t i = 0; i < info.FieldExplanations.size(); ++i)
            if (info.FieldNumbers[i]->Caption() == "15")
                return info.FieldExplanations[i]->Caption();
        return std::string("?");
    };
    // Both sets with bands come first and the one with a single rate last, where the "20" typed at
    // the beginning has to come back after two changes of set.
    const struct {
        const char* id;
        const char* shown;
        bool fixed;
    } cases[] = {
        {"SK-2026", "19\u201335", true}, {"SK-2025", "19\u201325", true}, {"SK-2008", "20", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Main().RulesBox->SetItemIndex(RulesItem(Main(), c.id));
        ASSERT_EQ(TakeErrors(), Messages{});
        EXPECT_EQ(taxRate->Text(), c.shown);
        EXPECT_EQ(taxRate->isReadOnly(), c.fixed);
        // Works in both directions: the words about not being changeable must be there when the
        // field is fixed and must be missing when it is not.
        EXPECT_EQ(explanation().find("nedá sa meniť") != std::string::npos, c.fixed);
        Click(Main().RecalculateButton);
        ASSERT_EQ(TakeErrors(), Messages{});
    }
    Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2026"));
    // Typing into the locked field must have no effect. Nor may it be kept unseen: when the set of
    // 2008 returns, the text is "20" and not "25".
    Type(taxRate, "25");
    EXPECT_EQ(taxRate->Text(), "19\u201335");
    Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2008"));
    EXPECT_EQ(taxRate->Text(), "20");
}

// Under a set with the pension by wage points field 16 is read by no calculation: it shows
// the replacement rate that the formula gives at the average wage after each
// recalculation, and follows the career typed; under 2008 it is the user's field again.
TEST_F(ScenarioWindowTest, TheReplacementRateFieldShowsWhatThePensionFormulaGives)
{
    ASSERT_TRUE(Start());
    tk::Edit* rate = test::FieldOf(Main(), 16).Edit;
    Type(rate, "0,45");
    Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2026"));
    Click(Main().RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    // Takes the engine's rate at the time of the call and rounds it to two decimals. A rate of
    // 0.456 becomes 45.6, then 46, then 0.46.
    const auto shown = [&] {
        return RealToText(RoundHalfEven(Engine().FormulaReplacementRate * 100) / 100);
    };
    EXPECT_TRUE(rate->isReadOnly());
    // Keeps the comparison below from passing on an engine value that was never computed and still
    // stands at zero.
    EXPECT_GT(Engine().FormulaReplacementRate, 0.3);
    EXPECT_EQ(rate->Text(), shown());
    const std::string before = rate->Text();
    Type(test::FieldOf(Main(), 3).Edit, "67"); // a longer career
    Click(Main().RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(rate->Text(), shown());
    // Shows that the field really moved with the longer career. Without this, a rate stuck at its
    // first value on both sides would also agree.
    EXPECT_NE(rate->Text(), before);
    // The model keeps the text that was typed while the field shows the formula's rate. That is
    // where "0,45" comes from when the set of 2008 is chosen again.
    EXPECT_EQ(Program().Model().Text(16), "0,45");

    Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2008"));
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_FALSE(rate->isReadOnly());
    EXPECT_EQ(rate->Text(), "0,45");
}

TEST_F(ScenarioWindowTest, ASetSavedOpensWithItInAFreshProgramAndInZevCalc)
{
    ASSERT_TRUE(Start());
    Click(Main().NumbersButton);
    Click(Main().TablesButton);
    Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2026"));
    Type(test::FieldOf(Main(), 1).Edit, "35");
    Click(Main().RecalculateButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    // Taken under the set of 2026, recalculated and before the save. The program restarted below
    // begins under another set, so the file has to bring back the set along with the fields.
    const std::vector<std::string> before = Seen();
    const std::string path = SaveAs("dnes.zev");
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik (Slovensko 2026 (€)) - dnes.zev");
    EXPECT_EQ(CalcNumbersTexts({"--scenario", path}), NumbersTexts());

    // Another set is a change of the scenario.
    Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2025"));
    EXPECT_TRUE(Scenarios().Modified());
    Scenarios().UpdateTitle();
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik (Slovensko 2025 (€)) - dnes.zev *");

    // The next start opens in the set chosen last; the file brings its own.
    RestartProgram();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Engine().Rules.Id, "SK-2025");
    Open(path);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Engine().Rules.Id, "SK-2026");
    // The drop-down has to follow the file as well, not only the engine.
    EXPECT_EQ(Main().RulesBox->ItemIndex(), RulesItem(Main(), "SK-2026"));
    EXPECT_EQ(Seen(), before);
    EXPECT_FALSE(Scenarios().Modified());
}

TEST_F(ScenarioWindowTest, AFileOfTheFirstVersionOpensUnderTheRulesOf2008)
{
    ASSERT_TRUE(Start());
    const std::string saved = SaveAs("prvy.zev");
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    // Makes sure that the entry removed next exists. Under another name the removal would do
    // nothing, and the test would open a file that still names its set.
    ASSERT_TRUE(root.contains("rules"));
    root.remove("rules");
    root["version"] = 1;
    const std::string path = (Folder() / "v1.zev").string();
    std::ofstream(path) << QJsonDocument(root).toJson().toStdString();

    // Leaves the set of 2008 first, so that finding it after the opening is the file's doing. This
    // also makes the scenario modified, hence the answer on the next line.
    Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2026"));
    Scenarios().AskToSave = [] { return TAnswer::Discard; };
    Open(path);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Engine().Rules.Id, "SK-2008");
    EXPECT_EQ(Main().RulesBox->ItemIndex(), 0);
    EXPECT_EQ(test::FieldOf(Main(), 13).Edit->Text(), DefaultOf("SK-2008", 13));
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - v1.zev");
}

TEST_F(ScenarioWindowTest, EveryWindowShowsTheCurrencyOfTheChosenSet)
{
    ASSERT_TRUE(Start());
    Click(Main().NumbersButton);
    Click(Main().TablesButton);
    Click(Main().IncomeButton);
    // The length is compared first, because a text shorter than the ending would give compare() a
    // position before its start.
    const auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    // Begins with a currency other than that of the start and has the koruna in the middle, so the
    // windows have to change over in both directions.
    for (const char* id : {"SK-2026", "SK-2008", "SK-2025"}) {
        SCOPED_TRACE(id);
        Main().RulesBox->SetItemIndex(RulesItem(Main(), id));
        ASSERT_EQ(TakeErrors(), Messages{});
        const std::string currency = FindShippedRuleSet(id)->Currency;
        for (const std::string& text : NumbersTexts())
            EXPECT_TRUE(endsWith(text, " " + currency)) << text;
        const tk::StringGrid* grid = Program().Tables().Grid;
        // Row 1 is the first year. The ASSERT keeps the loop below from reading a row that is not
        // there.
        ASSERT_GT(grid->RowCount(), 1);
        for (int column = 1; column < 4; ++column)
            EXPECT_TRUE(endsWith(grid->Cell(column, 1), " " + currency)) << grid->Cell(column, 1);
        for (const tk::Label* unit : {Main().EmployeeWageUnit, Main().BusinessIncomeUnit})
            EXPECT_EQ(unit->Caption(), currency);
        EXPECT_EQ(test::FieldOf(Main(), 13).Edit->AccessibleDescription(), currency);
        EXPECT_EQ(Program().Income().UnitLabel->Caption(), currency);
        const std::string rulesPage = Program().Information().RulesText->Text();
        EXPECT_NE(rulesPage.find(FindShippedRuleSet(id)->Name), std::string::npos);
        // Looks for a round thousand followed by the currency, so the amounts inside the help text
        // must follow the set too.
        EXPECT_NE(Program().Information().HelpMemos[0]->Text().find("000 " + currency),
                  std::string::npos);

        // The copies as numbers drop the amounts' currency, whichever it is; the titles of
        // their columns name it under any set but the first, as the CSV file's do.
        const auto titled = [&](const std::string& title) {
            // Under "Sk" a title stays "zamestnanec"; under "€" it becomes "zamestnanec [€]".
            return currency == "Sk" ? title : title + " [" + currency + "]";
        };
        const std::string columns = "\t" + titled("zamestnanec") + "\t" + titled("živnostník") +
                                    "\t" + titled("s.r.o. s jednou osobou") + "\t" +
                                    titled("najlepší má navyše") + "\n";
        Program().Numbers().CopyBoxesAsNumbers();
        std::string copied = tk::ClipboardText();
        // Each of the two boxes has its own line of titles. Both are cut out, since they may name
        // the currency; whatever is left must not contain it anywhere.
        for (int box = 0; box < 2; ++box) {
            const auto at = copied.find(columns);
            ASSERT_NE(at, std::string::npos) << copied;
            copied.erase(at, columns.size());
        }
        EXPECT_EQ(copied.find(currency), std::string::npos) << copied;
        // Selects columns 0 to 3 of row 1, one year with its three amounts.
        Program().Tables().Grid->SelectCells(0, 1, 3, 1);
        Program().Tables().CopyCellsAsNumbers();
        copied = tk::ClipboardText();
        EXPECT_EQ(copied.substr(0, copied.find('\n')), "rok\t" + titled("zamestnanec") + "\t" +
                                                           titled("živnostník") + "\t" +
                                                           titled("s.r.o."));
        // The search starts at the end of the first line, so the currency in the titles does not
        // count and one in the amounts does.
        EXPECT_EQ(copied.find(currency, copied.find('\n')), std::string::npos) << copied;
        // The CSV file's amounts are plain numbers; their columns name the currency under
        // any set but the first.
        const std::string csv = (Folder() / (std::string(id) + ".csv")).string();
        Program().Tables().ChooseCsvFile = [csv] { return csv; };
        Program().Tables().SaveCsv();
        std::ifstream file(csv);
        std::string header;
        // Reading stops at the line feed and drops it, which leaves the carriage return at the end
        // of the expected text. The three bytes at its beginning are the UTF-8 byte order mark.
        std::getline(file, header);
        EXPECT_EQ(header, currency == "Sk"
                              ? "\xEF\xBB\xBFrok;zamestnanec;živnostník;s.r.o.\r"
                              : "\xEF\xBB\xBFrok;zamestnanec [€];živnostník [€];s.r.o. [€]\r");
    }
}

// The user's rule folder under a data folder of the test's own, for the life of a test.
class UserRulesFolder {
public:
    // The old value is kept before anything is changed, as before_ is initialised ahead of the
    // body. The variable has to be set before Qt is asked for the location, or the path would lie
    // in the data folder of whoever runs the test.
    explicit UserRulesFolder(const std::filesystem::path& data) : before_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));
        path_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() +
                "/rules";
        std::filesystem::create_directories(path_);
    }
    // Runs when the test's local object goes out of scope, also when a failed ASSERT leaves the
    // test early.
    ~UserRulesFolder() { qputenv("XDG_DATA_HOME", before_); }
    // Not copyable, because each copy would put the variable back when it ends, the first of them
    // while the test still needs the folder.
    UserRulesFolder(const UserRulesFolder&) = delete;
    UserRulesFolder& operator=(const UserRulesFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // The program reads the folder when it starts, so files written here count from the next
    // RestartProgram().
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path_ / name) << text;
    }

private:
    QByteArray before_;
    std::filesystem::path path_;
};

// The 2026 law under another id and name.
std::string OwnRules(const std::string& id, const std::string& name)
{
    // Parses the shipped text and replaces just two entries, so the result is a complete rule set.
    // Tests that need a faulty one change it further.
    QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(FindShippedRuleSet("SK-2026")->Text))
            .object();
    json["id"] = QString::fromStdString(id);
    json["name"] = QString::fromStdString(name);
    return QJsonDocument(json).toJson().toStdString();
}

TEST_F(ScenarioWindowTest, RefusedRuleFilesAreReportedOnceWithoutHoldingUpTheStart)
{
    // Many refused files, one of them with markup and terminal escapes in its payer.
    const UserRulesFolder rules(Folder() / "data");
    // Counting from 100 gives all names three digits, "zle-100" to "zle-129". The file written
    // below, "a-zle.json", sorts ahead of them and is expected as the first refusal.
    for (int i = 0; i < 30; ++i)
        rules.Write("zle-" + std::to_string(100 + i) + ".json", "{\"format\": \"zev-rules\"}");
    QJsonObject hostile =
        QJsonDocument::fromJson(QByteArray::fromStdString(OwnRules("moje", "Moje"))).object();
    // Qt's JSON types hand out values, not references. Each changed part has to be put back into
    // the one around it, or the file would be written unchanged.
    QJsonArray contributions = hostile["contributions"].toArray();
    QJsonObject first = contributions[0].toObject();
    // The long run of x after the markup and the escape sequence makes the value far too long for
    // one message.
    first["payer"] = QStringLiteral("<h1 style=\"color:red\">POZOR</h1>\x1B[2J") +
                     QString(100000, QLatin1Char('x'));
    contributions[0] = first;
    hostile["contributions"] = contributions;
    rules.Write("a-zle.json", QJsonDocument(hostile).toJson().toStdString());

    RestartProgram();
    // No box before the main window, none that waits for the user.
    EXPECT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(TakeModalDialogs(), Messages{});
    const std::vector<std::string>& refused = Main().RefusedRuleFiles();
    // The thirty files of the loop and the one with the altered payer.
    ASSERT_EQ(refused.size(), 31u);
    EXPECT_EQ(refused[0],
              "Súbor pravidiel a-zle.json: položka \"contributions[0].payer\" má neznámu "
              "hodnotu \"<h1 style=\\\"color:red\\\">POZOR</h1>\\u001B[2Jxxxx…\" "
              "(známe sú employer, employee, soleTrader).");

    // Once the window is shown, one notice names the folder and the first files, as text.
    ASSERT_TRUE(Start());
    Program().ShowRefusedRuleFiles();
    QMessageBox* notice = Program().RefusedRuleFilesNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isModal());
    EXPECT_EQ(notice->windowModality(), Qt::NonModal);
    // As plain text the markup quoted from the file appears letter by letter and is not rendered
    // as a heading.
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    const std::string text = notice->text().toStdString();
    EXPECT_NE(text.find(rules.Path().string()), std::string::npos) << text;
    // Messages 0 to 4 are in the notice and 5 is not. The rest is given as a number: 31 - 5 = 26.
    EXPECT_NE(text.find(refused[0]), std::string::npos) << text;
    EXPECT_NE(text.find(refused[4]), std::string::npos) << text;
    EXPECT_EQ(text.find(refused[5]), std::string::npos) << text;
    EXPECT_NE(text.find("… a ďalšie (26)"), std::string::npos) << text;
    notice->close();

    // The page "Pravidlá" lists every one of them, under any set.
    Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2025"));
    ASSERT_EQ(TakeErrors(), Messages{});
    const std::string page = Program().Information().RulesText->Text();
    EXPECT_NE(page.find("Slovensko 2025"), std::string::npos);
    // The page has no such limit; all 31 messages are looked for.
    for (const std::string& message : refused)
        EXPECT_NE(page.find(message), std::string::npos) << message;
}

// Every own set is offered marked as own, so that none passes for a shipped set: one under
// a shipped set's name, one whose name differs from it by a Cyrillic letter, and one with a
// name of its own.
TEST_F(ScenarioWindowTest, EveryOwnSetIsOfferedMarkedAsOwn)
{
    const UserRulesFolder rules(Folder() / "data");
    // The first letters of the file names settle the order in which the sets are offered, and with
    // it the item numbers 3 to 5 below.
    rules.Write("a-podvrh.json", OwnRules("SK-2026b", "Slovensko 2026 (€)"));
    // U+043E is the Cyrillic letter that looks like a Latin "o". A comparison of names would find
    // no match, so the mark cannot depend on one.
    rules.Write("b-azbuka.json", OwnRules("SK-2026c", "Slovensk\u043E 2026 (€)"));
    rules.Write("c-moje.json", OwnRules("moje-2027", "Moje 2027 (€)"));
    RestartProgram();
    ASSERT_EQ(TakeErrors(), Messages{});
    ASSERT_TRUE(Start());
    tk::ComboBox* box = Main().RulesBox;
    ASSERT_EQ(box->ItemCount(), 6);
    EXPECT_EQ(box->ItemText(2), "Slovensko 2026 (€)");
    EXPECT_EQ(box->ItemText(3), "Slovensko 2026 (€) — vlastný súbor");
    EXPECT_EQ(box->ItemText(4), "Slovensk\u043E 2026 (€) — vlastný súbor");
    EXPECT_EQ(box->ItemText(5), "Moje 2027 (€) — vlastný súbor");
    // Item 3 has the same name as the shipped item 2. The id checked next shows that the right one
    // of the two was taken.
    box->SetItemIndex(3);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Engine().Rules.Id, "SK-2026b");
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik (Slovensko 2026 (€) — vlastný súbor)");
    // The page "Pravidlá" names the set as marked.
    EXPECT_NE(Program().Information().RulesText->Text().find(
                  "Slovensko 2026 (€) — vlastný súbor (SK-2026b)"),
              std::string::npos)
        << Program().Information().RulesText->Text().substr(0, 200);
    // No notice when nothing was refused.
    Program().ShowRefusedRuleFiles();
    EXPECT_EQ(Program().RefusedRuleFilesNotice(), nullptr);
}

// Two own files under one id: the choice of a set is remembered by its id, so only the
// first by name is offered, and the other is named with the reason in the notice and on
// the page "Pravidlá". The next start opens the set chosen.
TEST_F(ScenarioWindowTest, OnlyTheFirstOfTwoOwnFilesWithOneIdIsOffered)
{
    const UserRulesFolder rules(Folder() / "data");
    // Written in the reverse of the order of their names, so that "a-moje.json" wins by its name
    // and not by having been there first.
    rules.Write("b-moje.json", OwnRules("moje-2027", "Moje 2027 (€) druhé"));
    rules.Write("a-moje.json", OwnRules("moje-2027", "Moje 2027 (€) prvé"));
    RestartProgram();
    ASSERT_EQ(TakeErrors(), Messages{});
    ASSERT_TRUE(Start());
    tk::ComboBox* box = Main().RulesBox;
    // Three shipped sets and one of the two own files.
    ASSERT_EQ(box->ItemCount(), 4);
    EXPECT_EQ(box->ItemText(3), "Moje 2027 (€) prvé — vlastný súbor");
    const std::string clash = "Súbor pravidiel b-moje.json: id \"moje-2027\" má už súbor "
                              "a-moje.json, ktorý program ponúka; vlastné pravidlá potrebujú "
                              "každé iné id.";
    EXPECT_EQ(Main().RefusedRuleFiles(), std::vector<std::string>{clash});

    Program().ShowRefusedRuleFiles();
    ASSERT_NE(Program().RefusedRuleFilesNotice(), nullptr);
    const std::string notice = Program().RefusedRuleFilesNotice()->text().toStdString();
    EXPECT_NE(notice.find(clash), std::string::npos) << notice;
    Program().RefusedRuleFilesNotice()->close();
    EXPECT_NE(Program().Information().RulesText->Text().find(clash), std::string::npos);

    box->SetItemIndex(3);
    ASSERT_EQ(TakeErrors(), Messages{});
    // The restarted program finds both files again and has only the id to go by. The name checked
    // below tells that it is the same file as before.
    RestartProgram();
    ASSERT_EQ(TakeErrors(), Messages{});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Engine().Rules.Name, "Moje 2027 (€) prvé — vlastný súbor");
    EXPECT_EQ(Main().RulesBox->ItemIndex(), 3);
}

TEST_F(ScenarioWindowTest, TheUsersOwnSetsAreOfferedAndARefusedFileIsNamedOnce)
{
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((Folder() / "data").string()));
    const std::filesystem::path folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() + "/rules";
    std::filesystem::create_directories(folder);
    std::string own = FindShippedRuleSet("SK-2026")->Text;
    // Works on the text and not on parsed JSON, so the file keeps the shipped layout apart from
    // the two replacements. The ASSERT makes sure that each of them has something to replace.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"id\": \"SK-2026\"", "\"id\": \"moje-2027\""},
          {"\"name\": \"Slovensko 2026 (€)\"", "\"name\": \"Moje 2027 (€)\""}}) {
        ASSERT_NE(own.find(from), std::string::npos) << from;
        own.replace(own.find(from), from.size(), to);
    }
    std::ofstream(folder / "moje-2027.json") << own;
    std::ofstream(folder / "zle.json") << "{\"format\": \"zev-rules\"}";
    // A file with another extension in the same folder is neither offered nor refused, so the list
    // of refusals still has one entry.
    std::ofstream(folder / "poznamky.txt") << "nie je súbor pravidiel";

    RestartProgram();
    ASSERT_EQ(TakeErrors(), Messages{});
    const std::vector<std::string> refused = Main().RefusedRuleFiles();
    // Put back once the restarted program has read the folder. Choosing the set further down works
    // from what was read then.
    qputenv("XDG_DATA_HOME", before);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("zle.json"), std::string::npos) << refused[0];
    ASSERT_TRUE(Start());
    tk::ComboBox* box = Main().RulesBox;
    ASSERT_EQ(box->ItemCount(), 4);
    EXPECT_EQ(box->ItemText(3), "Moje 2027 (€) — vlastný súbor");
    box->SetItemIndex(3);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Engine().Rules.Id, "moje-2027");
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik (Moje 2027 (€) — vlastný súbor)");
}

} // namespace
} // namespace zev::test

namespace zev::test {
namespace {

// The rule set is chosen outside the grey tax group, and the next start opens in the set
// chosen last; before the first choice a line names today's law.
TEST_F(ScenarioWindowTest, TheLastChosenSetIsTheNextStartsAndAFileKeepsItsOwn)
{
    ASSERT_TRUE(Start());
    tk::ComboBox* box = Main().RulesBox;
    EXPECT_FALSE(Main().TaxGroup->isAncestorOf(box));
    EXPECT_FALSE(Main().TaxGroup->isAncestorOf(Main().RulesCaption));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(Engine().Rules.Id, "SK-2008");
    // Nothing has been chosen yet in this test, which is the condition for the line to appear. It
    // is gone after the first choice and stays away after restarts.
    ASSERT_TRUE(Main().RulesHint->isVisible());
    // It names the newest set, kept on one line.
    EXPECT_NE(Main().RulesHint->Caption().find("Slovensko\u00A02026\u00A0(€)"), std::string::npos)
        << Main().RulesHint->Caption();
    EXPECT_NE(box->AccessibleDescription().find(Main().RulesHint->Caption()), std::string::npos);
    // Saved under the first set before any choice is made, for the steps below that open a file
    // whose set is not the remembered one.
    const std::string under2008 = SaveAs("2008.zev");

    box->SetItemIndex(RulesItem(Main(), "SK-2025"));
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_FALSE(Main().RulesHint->isVisible());

    // Each action runs before the restart in its pass. The second one leaves the program under the
    // set of 2008, yet the next start must again be in 2025.
    const struct {
        const char* step;
        std::function<void()> action;
    } starts[] = {
        {"restart", [] {}},
        // A scenario opened changes what is remembered no more than it changes the setting.
        {"after a file of 2008",
         [&] {
             Open(under2008);
             // Inside a lambda a failed ASSERT leaves only the lambda; the restart that follows it
             // still takes place.
             ASSERT_EQ(TakeErrors(), Messages{});
             EXPECT_EQ(Engine().Rules.Id, "SK-2008");
         }},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.step);
        s.action();
        RestartProgram();
        ASSERT_EQ(TakeErrors(), Messages{});
        ASSERT_TRUE(Start());
        EXPECT_EQ(Engine().Rules.Id, "SK-2025");
        EXPECT_EQ(Main().RulesBox->ItemIndex(), RulesItem(Main(), "SK-2025"));
        EXPECT_EQ(Main().Caption(), "ZEV - Tervanik (Slovensko 2025 (€))");
        EXPECT_FALSE(Main().RulesHint->isVisible());
        for (int number : {6, 12, 13, 14})
            EXPECT_EQ(test::FieldOf(Main(), number).Edit->Text(), DefaultOf("SK-2025", number))
                << number;
        EXPECT_EQ(Main().EmployeeWageUnit->Caption(), "€");
        // The start is no change of the user's, and "Nový" returns to it.
        EXPECT_FALSE(Scenarios().Modified());
        // Remembers the age of the start, so that the check after "Nový" does not depend on what
        // the default is. The age typed next is an unsaved change, so an answer has to be ready
        // before New().
        const std::string age = test::FieldOf(Main(), 1).Edit->Text();
        Type(test::FieldOf(Main(), 1).Edit, "40");
        Scenarios().AskToSave = [] { return TAnswer::Discard; };
        Scenarios().New();
        ASSERT_EQ(TakeErrors(), Messages{});
        EXPECT_EQ(Engine().Rules.Id, "SK-2025");
        EXPECT_EQ(test::FieldOf(Main(), 1).Edit->Text(), age);
        EXPECT_FALSE(Scenarios().Modified());
    }

    // A file given at the start keeps its own set.
    Open(under2008);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(Engine().Rules.Id, "SK-2008");
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik - 2008.zev");
}

// The start under a remembered set is the start the program makes under it: the same
// figures as zev-calc computes for its defaults under that set.
TEST_F(ScenarioWindowTest, AStartUnderTheRememberedSetComputesAsZevCalcUnderIt)
{
    // Writes the choice straight into the settings file, so the start can be tested without first
    // going through the drop-down.
    RememberRules((Folder() / "settings.ini").string(), "SK-2026");
    RestartProgram();
    ASSERT_TRUE(Start());
    // Field 16 waits for the first recalculation, and the answer's place says so.
    EXPECT_EQ(test::FieldOf(Main(), 16).Edit->Text(), "");
    EXPECT_EQ(Main().AnswerLabel->Caption(), StartHintText(true));
    // No separate click on the recalculation is needed, because opening the numbers window
    // recalculates as well.
    Click(Main().NumbersButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(NumbersTexts(), CalcNumbersTexts({"--rules", "SK-2026"}));
}

// A remembered set that is offered no more (the user's file was removed) leaves the
// default set, without a word.
TEST_F(ScenarioWindowTest, ARememberedSetNoLongerOfferedFallsBackToTheDefault)
{
    // An id that none of the offered sets has, as after the removal of the user's file.
    RememberRules((Folder() / "settings.ini").string(), "moje-zmazane");
    RestartProgram();
    EXPECT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(TakeModalDialogs(), Messages{});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Engine().Rules.Id, "SK-2008");
    EXPECT_EQ(Main().RulesBox->ItemIndex(), 0);
    // The user has chosen once: no line about today's law.
    EXPECT_FALSE(Main().RulesHint->isVisible());
}

// A settings file that is no regular file (a FIFO, which blocks whoever reads it, or a
// folder) is never opened: the program starts under the default set, keeps no last files,
// and a notice says why.
TEST_F(ScenarioWindowTest, ASettingsFileThatIsNoRegularFileIsLeftAloneAndNamed)
{
    const std::filesystem::path settings = Folder() / "settings.ini";
    // Both kinds are tried in turn under the same path, so whatever the last pass left there is
    // removed first.
    for (const bool fifo : {true, false}) {
        std::filesystem::remove_all(settings);
        if (fifo)
            ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(settings);
        RestartProgram();
        EXPECT_EQ(TakeErrors(), Messages{});
        EXPECT_EQ(TakeModalDialogs(), Messages{});
        ASSERT_TRUE(Start());
        EXPECT_EQ(Engine().Rules.Id, "SK-2008");
        // Choosing a set remembers nothing, and nothing waits.
        Main().RulesBox->SetItemIndex(RulesItem(Main(), "SK-2026"));
        ASSERT_EQ(TakeErrors(), Messages{});
        EXPECT_TRUE(Program().Scenarios().RecentFiles().empty());
        Program().ShowSettingsProblem();
        QMessageBox* notice = Program().SettingsProblemNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->isModal());
        EXPECT_EQ(notice->text().toStdString(),
                  "Súbor nastavení " + settings.string() +
                      " nie je obyčajný súbor; program ho nečíta ani doň nezapisuje, a tak si "
                      "tentoraz nepamätá posledné súbory ani zvolené pravidlá.");
        notice->close();
        // The entry must still be what it was. A program that saved its settings by putting a new
        // file in the place of the old one would have turned it into a regular file.
        EXPECT_EQ(fifo ? std::filesystem::is_fifo(settings)
                       : std::filesystem::is_directory(settings),
                  true);
    }
    // A regular file is used again, with no notice.
    std::filesystem::remove_all(settings);
    // Writes a proper settings file again. That the next start opens in its set shows that the
    // earlier refusal was not carried over.
    RememberRules(settings.string(), "SK-2026");
    RestartProgram();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Engine().Rules.Id, "SK-2026");
    Program().ShowSettingsProblem();
    EXPECT_EQ(Program().SettingsProblemNotice(), nullptr);
}

// The user's rule files: read from "zev/rules" in the data folder and from the folder of
// earlier versions; the notice names each refused file under its folder; the page
// "Pravidlá" names the folder and opens it, creating it first.
TEST_F(ScenarioWindowTest, TheUsersRuleFoldersAreNamedReadAndOpened)
{
    // This object sets up the folder of earlier versions, which Qt's application location leads
    // to. The folder now used lies beside it, under "zev/rules" in the same data folder, and is
    // made by hand below.
    const UserRulesFolder earlier(Folder() / "data");
    const std::filesystem::path folder = Folder() / "data" / "zev" / "rules";
    // The prefix is needed: inside this namespace the plain name means the helper class of the
    // test and hides the program's function.
    ASSERT_EQ(zev::UserRulesFolder(), folder.string());
    EXPECT_EQ(zev::EarlierUserRulesFolder(), earlier.Path().string());
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "nove.json") << OwnRules("nove-2027", "Nové 2027 (€)");
    std::ofstream(folder / "zle-nove.json") << "{\"format\": \"zev-rules\"}";
    earlier.Write("stare.json", OwnRules("stare-2027", "Staré 2027 (€)"));
    earlier.Write("zle-stare.json", "{\"format\": \"zev-rules\"}");
    // The same set in both folders is offered once.
    earlier.Write("nove-kopia.json", OwnRules("nove-2027", "Nové 2027 (€)"));

    RestartProgram();
    ASSERT_EQ(TakeErrors(), Messages{});
    ASSERT_TRUE(Start());
    std::vector<std::string> offered;
    for (const TRuleSet& rules : Main().RuleSets())
        offered.push_back(rules.Id);
    // Shipped sets come first, then those of the present folder, then those of the earlier one.
    // "nove-2027" lies in both and appears once, at its place in the present folder.
    EXPECT_EQ(offered, (std::vector<std::string>{"SK-2008", "SK-2025", "SK-2026", "nove-2027",
                                                 "stare-2027"}));

    Program().ShowRefusedRuleFiles();
    const std::string text = Program().RefusedRuleFilesText();
    const std::size_t newFolder = text.find("V priečinku " + folder.string() + ":\n");
    const std::size_t newFile = text.find("zle-nove.json");
    const std::size_t oldFolder = text.find("V priečinku " + earlier.Path().string() + ":\n");
    const std::size_t oldFile = text.find("zle-stare.json");
    ASSERT_NE(newFolder, std::string::npos) << text;
    ASSERT_NE(oldFolder, std::string::npos) << text;
    // Together the three comparisons demand the order folder, its file, other folder, its file, so
    // each refused file stands under the folder it lies in.
    EXPECT_LT(newFolder, newFile) << text;
    EXPECT_LT(newFile, oldFolder) << text;
    EXPECT_LT(oldFolder, oldFile) << text;
    // Needed in addition, because npos is the largest possible value and would satisfy the
    // comparison above. For the newer file no such check is needed, as it has to come before a
    // position already known to be found.
    EXPECT_NE(oldFile, std::string::npos) << text;
    ASSERT_NE(Program().RefusedRuleFilesNotice(), nullptr);
    EXPECT_EQ(Program().RefusedRuleFilesNotice()->text().toStdString(), text);
    Program().RefusedRuleFilesNotice()->close();

    InformationWindow& info = Program().Information();
    EXPECT_NE(info.RulesFolderLabel->Caption().find(folder.string()), std::string::npos);
    std::vector<std::string> opened;
    // Takes the place of the real opening, so the test records the path and no file manager
    // appears.
    info.OpenFolder = [&opened](const std::string& path) { opened.push_back(path); };
    // The folder is removed after the start has read it, so that its being there at the end can
    // only come from the button.
    std::filesystem::remove_all(folder);
    Click(Main().InformationButton);
    ASSERT_TRUE(info.Visible());
    info.Pages->SetActivePageIndex(info.Pages->indexOf(info.RulesPage));
    Click(info.OpenRulesFolderButton);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(opened, std::vector<std::string>{folder.string()});
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace
} // namespace zev::test
