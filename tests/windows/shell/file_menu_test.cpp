// "Súbor": the main window's label-button whose menu holds the scenario commands, the
// exports of the result windows and of the comparison, and the information window. It
// opens with the mouse and from the keyboard, shows the real shortcuts, and each item
// runs its command.

#include "shell_test_fixture.h"

#include "field_widgets.h"
#include "flow/scenario.h"
#include "toolkit/commands.h"
#include "ui/income_window.h"
#include "ui/picture_export.h"
#include "ui/scenario_commands.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zev::test {
namespace {

using Messages = std::vector<std::string>;
using TAnswer = TScenarioCommands::TAnswer;

// Reads in binary, so that the bytes of a PNG and the line ends of a CSV are compared unchanged. A
// file that cannot be opened gives an empty string and no failure, which is why the export test
// also expects non-empty contents.
std::string FileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The menu is found through Qt's active popup, not through a pointer kept here, so a test has to
// see one menu closed before it looks for the next. Start() comes first in every test; the helpers
// rely on the running program.
class FileMenuTest : public ShellTest {
protected:
    // Looked up anew at each call, so no reference is held across RestartProgram().
    TScenarioCommands& Scenarios() { return Program().Scenarios(); }

    // The menu that is open, or null once it is closed.
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // Clicks "Súbor" and waits for its menu.
    QMenu* ClickFileButton()
    {
        Click(Main().FileButton);
        // The result of the wait is not checked here: a menu that did not open shows as the null
        // returned below, which the callers assert on.
        WaitFor([] { return OpenMenu() != nullptr; });
        return OpenMenu();
    }

    // Compares the whole text, with the ampersand of a mnemonic: the first of the last files is
    // found as "&1 plan.zev", not as "1 plan.zev". Null if no item matches.
    static QAction* Item(QMenu* menu, const std::string& text)
    {
        for (QAction* action : menu->actions())
            if (action->text().toStdString() == text)
                return action;
        return nullptr;
    }

    // Opens the menu with the mouse and clicks its item, as the user does.
    void ChooseWithMouse(const std::string& text)
    {
        // A failed ASSERT leaves this helper, not the test that called it.
        QMenu* menu = ClickFileButton();
        ASSERT_NE(menu, nullptr);
        QAction* action = Item(menu, text);
        ASSERT_NE(action, nullptr) << text;
        // actionGeometry() is in the menu's own coordinates, as mouseClick() expects, so the click
        // lands in the middle of the item.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
        // Waits for the menu to go, so that the next ClickFileButton() cannot take this popup for
        // its new one.
        EXPECT_TRUE(WaitFor([] { return OpenMenu() == nullptr; }));
    }

    // Answers the question about unsaved changes without a dialog and counts it. The answer is
    // captured by value because the question comes after this call has returned.
    void Answer(TAnswer answer)
    {
        Scenarios().AskToSave = [this, answer] {
            ++questions;
            return answer;
        };
    }
    // Runs on over several Answer() calls: in the test of "Nový" it is 1 after the cancelled
    // question and 2 after the discarded one.
    int questions = 0;
};

TEST_F(FileMenuTest, TheMenuOpensWithTheMouseAndShowsItsCommandsWithTheirShortcuts)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Main().FileButton->Caption(), "Súbor");
    EXPECT_EQ(Main().FileButton->Color(), kNotSelectedButton);
    const std::string saved = (Folder() / "plan.zev").string();
    // The save gives the list of last files its one entry, expected below as "&1 plan.zev".
    Scenarios().ChooseFile = [saved](bool) { return saved; };
    ASSERT_TRUE(Scenarios().SaveAs());

    QMenu* menu = ClickFileButton();
    ASSERT_NE(menu, nullptr);
    // Blue while the menu is open, and the menu right under the button.
    EXPECT_EQ(Main().FileButton->Color(), kSelectedButton);
    // The menu starts one pixel below the button's lower edge: a button 20 pixels high whose top
    // is at 100 on the screen has its menu at 121.
    EXPECT_EQ(menu->pos().y(),
              Main().FileButton->mapToGlobal(QPoint(0, 0)).y() + Main().FileButton->height() + 1);
    // Texts and shortcuts are compared as one list, so that the order counts too. The portable
    // form writes a shortcut the same way on every platform, such as "Ctrl+S".
    std::vector<std::pair<std::string, std::string>> items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items.emplace_back(
                action->text().toStdString(),
                action->shortcut().toString(QKeySequence::PortableText).toStdString());
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Nový", "Ctrl+N"},   {"Otvoriť…", "Ctrl+O"},
        {"Uložiť", "Ctrl+S"}, {"Uložiť ako…", "Ctrl+Shift+S"},
        {"&1 plan.zev", ""},
    };
    // The export captions come from the same object as the commands, so this checks their place in
    // the menu; the literal texts further down check the wording of some of them.
    for (const std::string& caption : Scenarios().ExportCaptions())
        expected.emplace_back(caption, "");
    expected.emplace_back("Informácie", "F1");
    EXPECT_EQ(items, expected);
    for (const char* text : {"Tabuľky: uložiť ako CSV…", "Čísla: kopírovať (ako zobrazené)",
                             "Graf: uložiť obrázok…", "Porovnanie podľa príjmu: uložiť obrázok…"})
        EXPECT_NE(Item(menu, text), nullptr) << text;

    // Escape closes it; the button turns grey again.
    QTest::keyClick(menu, Qt::Key_Escape);
    // The colour is read after the menu is seen closed, since the button is blue for as long as it
    // is open.
    ASSERT_TRUE(WaitFor([] { return OpenMenu() == nullptr; }));
    EXPECT_EQ(Main().FileButton->Color(), kNotSelectedButton);
    EXPECT_EQ(TakeErrors(), Messages{});
}

// Takes the same way to "Uložiť ako…" twice, opening the menu with F10 in the first round and with
// Alt+S in the second.
TEST_F(FileMenuTest, TheKeyboardOpensTheMenuAndItsArrowKeysAndEnterChooseACommand)
{
    ASSERT_TRUE(Start());
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::AltModifier, Qt::Key_S)}) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        const std::string path = (Folder() / "klavesnica.zev").string();
        // Without this the file of the first round would satisfy the exists() check of the second.
        std::filesystem::remove(path);
        int asked = 0;
        // The flag tells saving from opening, so a wrong item reached by the arrow keys would fail
        // here as well.
        Scenarios().ChooseFile = [&](bool forSaving) {
            ++asked;
            EXPECT_TRUE(forSaving);
            return path;
        };
        ASSERT_TRUE(Activate(Main()));
        QTest::keyClick(&Main(), keys.key(), keys.keyboardModifiers());
        ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
        QMenu* menu = OpenMenu();
        // The first command is chosen at once: three steps down lead to "Uložiť ako…".
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_EQ(menu->activeAction()->text().toStdString(), "Nový");
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_EQ(menu->activeAction()->text().toStdString(), "Uložiť ako…");
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_TRUE(WaitFor([] { return OpenMenu() == nullptr; }));
        // In the second round the scenario already has this path from the first, and the count
        // must still be 1: "Uložiť ako…" asks again where there is a file already.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(TakeErrors(), Messages{});
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(Scenarios().FilePath(), path);
    }
}

// Goes through Qt's accessibility interface instead of mouse or key events, the way a screen
// reader reaches the button: its role, its name and its press action.
TEST_F(FileMenuTest, ScreenReadersFindAPushButtonWhosePressOpensTheMenu)
{
    ASSERT_TRUE(Start());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Main().FileButton);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), "Súbor");
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Waits instead of looking at once, so that a menu opened from the event loop after doAction()
    // has returned is found too.
    ASSERT_TRUE(WaitFor([] { return OpenMenu() != nullptr; }));
    EXPECT_EQ(OpenMenu()->accessibleName().toStdString(), "Súbor");
    // Closed here so that no popup is left open at the end of the test.
    OpenMenu()->close();
}

// Moves fields, the pillar choice and the price display away from their start, saves, and then
// makes one more change. "Nový" must first leave all this alone when cancelled, then undo it when
// discarded.
TEST_F(FileMenuTest, NovyGoesBackToTheStartAfterTheQuestion)
{
    ASSERT_TRUE(Start());
    const std::string path = (Folder() / "plan.zev").string();
    Type(test::FieldOf(Main(), 8).Edit, "4");
    Click(Main().SecondPillarButton);
    Click(Main().NumbersButton);
    Click(Program().Numbers().Strip.CurrentPrices);
    Scenarios().ChooseFile = [path](bool) { return path; };
    ASSERT_TRUE(Scenarios().SaveAs());
    // Typed after the save, so there is an unsaved change to ask about. The saved file has "4" in
    // field 8, which the last check of the test reads back.
    Type(test::FieldOf(Main(), 1).Edit, "35");
    ASSERT_EQ(TakeErrors(), Messages{});

    // Cancelled: nothing changes.
    Answer(TAnswer::Cancel);
    ChooseWithMouse("Nový");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(test::FieldOf(Main(), 1).Edit->Text(), "35");
    EXPECT_EQ(Scenarios().FilePath(), path);

    // Discarded: the start of the program, without a file, recalculated.
    Answer(TAnswer::Discard);
    ChooseWithMouse("Nový");
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(test::FieldOf(Main(), 1).Edit->Text(), "40");
    EXPECT_EQ(test::FieldOf(Main(), 8).Edit->Text(), "3,42");
    EXPECT_TRUE(Main().FirstPillarOnlyButton->Checked());
    EXPECT_TRUE(Program().Numbers().Strip.ConstantPrices->Checked());
    // The field's text has a decimal comma and the engine's value is a number: this shows that the
    // start's text was also read by a recalculation, not just put back into the field.
    EXPECT_EQ(Engine().Parameters.Inflation, 3.42);
    EXPECT_EQ(Scenarios().FilePath(), "");
    // Brings the caption up to date before it is compared; with no file the title is the program's
    // name alone.
    Scenarios().UpdateTitle();
    EXPECT_EQ(Main().Caption(), "ZEV - Tervanik");
    EXPECT_FALSE(Scenarios().Modified());
    // The numbers window shows the start's results: those of a program just started.
    const std::string shown =
        Program()
            .Numbers()
            .TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee)
            ->Caption();
    // The label's text was copied into a string above, so it outlives the restart. The program
    // then has to be started and its numbers window opened again before the two can be compared.
    RestartProgram();
    ASSERT_TRUE(Start());
    Click(Main().NumbersButton);
    EXPECT_EQ(Program()
                  .Numbers()
                  .TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee)
                  ->Caption(),
              shown);
    // The file is as saved.
    EXPECT_EQ(LoadScenarioFile(path).Texts[8], "4");
}

// Two files with different texts in field 8, "4" and "5", show which of them was loaded by each
// later step.
TEST_F(FileMenuTest, OpeningAndTheLastFilesRunFromTheMenu)
{
    ASSERT_TRUE(Start());
    const std::string first = (Folder() / "prvy.zev").string();
    const std::string second = (Folder() / "druhy.zev").string();
    Type(test::FieldOf(Main(), 8).Edit, "4");
    Scenarios().ChooseFile = [first](bool) { return first; };
    // There is no file yet, so "Uložiť" asks for one too and writes to the path given by
    // ChooseFile.
    ChooseWithMouse("Uložiť");
    Type(test::FieldOf(Main(), 8).Edit, "5");
    Scenarios().ChooseFile = [second](bool) { return second; };
    ChooseWithMouse("Uložiť ako…");
    ASSERT_EQ(TakeErrors(), Messages{});
    // Saving under the second name must leave the first file as it was, still with "4".
    EXPECT_EQ(LoadScenarioFile(first).Texts[8], "4");
    EXPECT_EQ(LoadScenarioFile(second).Texts[8], "5");

    Scenarios().ChooseFile = [first](bool forSaving) {
        EXPECT_FALSE(forSaving);
        return first;
    };
    // Nothing was typed since the last save, so no answer to the question about changes is
    // prepared.
    ChooseWithMouse("Otvoriť…");
    EXPECT_EQ(test::FieldOf(Main(), 8).Edit->Text(), "4");
    // The saves left druhy.zev before prvy.zev; opening prvy.zev moved it to the front, so
    // druhy.zev is now number 2.
    ChooseWithMouse("&2 druhy.zev"); // the last files, the latest first
    EXPECT_EQ(test::FieldOf(Main(), 8).Edit->Text(), "5");
    EXPECT_EQ(Scenarios().FilePath(), second);
    EXPECT_EQ(TakeErrors(), Messages{});
}

// Runs each export from the menu with its window closed, keeps what it left, then runs the
// window's own command and expects the same contents. The cases differ in the window, in where the
// result is read and in the command that serves as reference.
TEST_F(FileMenuTest, AnExportOpensItsWindowFirstAndExportsWhatTheWindowDoes)
{
    ASSERT_TRUE(Start());
    TablesWindow& tables = Program().Tables();
    NumbersWindow& numbers = Program().Numbers();
    GraphsWindow& graphs = Program().Graphs();
    IncomeWindow& income = Program().Income();
    const std::string csv = (Folder() / "tabulky.csv").string();
    const std::string graph = (Folder() / "graf.png").string();
    const std::string comparison = (Folder() / "porovnanie.svg").string();
    const std::string table = (Folder() / "porovnanie.csv").string();
    // Fixed paths in place of the file dialogs. The comparison and "Čo rozhoduje" share the
    // choosers of the income window, so their exports go to the same two files.
    tables.ChooseCsvFile = [csv] { return csv; };
    graphs.ChoosePictureFile = [graph] { return graph; };
    income.ChoosePictureFile = [comparison] { return comparison; };
    income.ChooseTableFile = [table] { return table; };

    // What the window's own command gives, once the window is open.
    const auto clipboardOf = [](QWidget& owner, const char* command) {
        // Emptied first, so that the text left by the menu item cannot pass for the result of the
        // window's own command.
        tk::SetClipboardText("");
        EXPECT_TRUE(tk::RunCommand(owner, command));
        return tk::ClipboardText();
    };
    // The results are functions because the files and the clipboard are filled only when the case
    // runs. For one case exported has to be called before reference, which writes to the same
    // place again.
    const struct {
        const char* item;
        tk::Form* window;
        std::function<std::string()> exported;  // what the item left
        std::function<std::string()> reference; // the window's own command's
    } cases[] = {
        {"Tabuľky: uložiť ako CSV…", &tables, [csv] { return FileContents(csv); },
         [&] {
             EXPECT_TRUE(tk::RunCommand(*tables.Grid, "Uložiť ako CSV…"));
             return FileContents(csv);
         }},
        {"Tabuľky: kopírovať (ako zobrazené)", &tables, [] { return tk::ClipboardText(); },
         [&] { return clipboardOf(*tables.Grid, kCopyAsShownCaption); }},
        {"Tabuľky: kopírovať čísla pre tabuľkový procesor", &tables,
         [] { return tk::ClipboardText(); },
         [&] { return clipboardOf(*tables.Grid, kCopyNumbersCaption); }},
        {"Čísla: kopírovať (ako zobrazené)", &numbers, [] { return tk::ClipboardText(); },
         [&] { return clipboardOf(numbers, kCopyAsShownCaption); }},
        {"Čísla: kopírovať čísla pre tabuľkový procesor", &numbers,
         [] { return tk::ClipboardText(); },
         [&] { return clipboardOf(numbers, kCopyNumbersCaption); }},
        {"Graf: uložiť obrázok…", &graphs, [graph] { return FileContents(graph); },
         [&] {
             EXPECT_TRUE(tk::RunCommand(*graphs.GraphImage, kSavePictureCaption));
             return FileContents(graph);
         }},
        {"Porovnanie podľa príjmu: uložiť obrázok…", &income,
         [comparison] { return FileContents(comparison); },
         [&] {
             EXPECT_TRUE(tk::RunCommand(*income.Picture, kSavePictureCaption));
             return FileContents(comparison);
         }},
        {"Porovnanie podľa príjmu: uložiť tabuľku ako CSV…", &income,
         [table] { return FileContents(table); },
         [&] {
             EXPECT_TRUE(tk::RunCommand(*income.Picture, kSaveTableCaption));
             return FileContents(table);
         }},
        // The page "Čo rozhoduje" is shown first, and its own picture and table are saved.
        {"Čo rozhoduje: uložiť obrázok…", &income,
         [&] {
             // Read right after the menu item has run, before the reference command: page 1 must
             // have been brought to the front by the item itself.
             EXPECT_EQ(income.Pages->ActivePageIndex(), 1);
             return FileContents(comparison);
         },
         [&] {
             // Run on the picture of its own page; the same command on income.Picture gives the
             // comparison's picture instead.
             EXPECT_TRUE(tk::RunCommand(*income.SensitivityPicture, kSavePictureCaption));
             return FileContents(comparison);
         }},
        {"Čo rozhoduje: uložiť tabuľku ako CSV…", &income, [table] { return FileContents(table); },
         [&] {
             EXPECT_TRUE(tk::RunCommand(*income.SensitivityPicture, kSaveTableCaption));
             return FileContents(table);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Clears the clipboard and the four files, so that the result of an earlier case cannot be
        // taken for this one's; several cases share a file.
        tk::SetClipboardText("");
        for (const std::string& path : {csv, graph, comparison, table})
            std::filesystem::remove(path);
        // The window must be closed at this point, or its being visible afterwards would not show
        // that the item opened it.
        ASSERT_FALSE(c.window->Visible());
        ChooseWithMouse(c.item);
        ASSERT_EQ(TakeErrors(), Messages{});
        EXPECT_TRUE(c.window->Visible());
        // Kept as a string before c.reference() overwrites the file or the clipboard.
        const std::string exported = c.exported();
        // Equality alone is not enough: a missing file reads as an empty string, so two exports
        // that wrote nothing would be equal.
        EXPECT_FALSE(exported.empty());
        EXPECT_EQ(exported, c.reference());
        // The next case may use the same window and expects to find it closed.
        c.window->Hide();
        ASSERT_TRUE(WaitFor([&] { return !c.window->Visible(); }));
        // The buttons are set by hand to the colour of a closed window, so that the next case
        // starts with window and button in agreement.
        for (tk::Label* button :
             {Main().NumbersButton, Main().TablesButton, Main().GraphsButton, Main().IncomeButton})
            button->SetColor(kClosedWindowButton);
    }
    // The exports are what they say: a CSV with semicolons, a PNG, an SVG, the amounts as
    // shown and as numbers.
    ChooseWithMouse("Tabuľky: uložiť ako CSV…");
    EXPECT_NE(FileContents(csv).find(';'), std::string::npos);
    ChooseWithMouse("Graf: uložiť obrázok…");
    // QImage is null when it cannot decode the file, so this checks that the picture can be read,
    // not just that a file exists.
    EXPECT_FALSE(QImage(QString::fromStdString(graph)).isNull());
    ChooseWithMouse("Porovnanie podľa príjmu: uložiť obrázok…");
    EXPECT_NE(FileContents(comparison).find("<svg"), std::string::npos);
    ChooseWithMouse("Čísla: kopírovať (ako zobrazené)");
    EXPECT_NE(tk::ClipboardText().find("Sk"), std::string::npos);
    ChooseWithMouse("Čísla: kopírovať čísla pre tabuľkový procesor");
    // The copy for a spreadsheet must not contain the currency, which the copy as shown above
    // does; npos means that the text was not found.
    EXPECT_EQ(tk::ClipboardText().find("Sk"), std::string::npos);
    EXPECT_EQ(TakeErrors(), Messages{});
}

// The comparison's exports are named by what it runs along, and a picture of "Čo rozhoduje"
// is not the comparison's.
TEST_F(FileMenuTest, TheComparisonsExportsNameWhatItRunsAlong)
{
    ASSERT_TRUE(Start());
    IncomeWindow& income = Program().Income();
    const std::string picture = (Folder() / "obrazok.svg").string();
    income.ChoosePictureFile = [picture] { return picture; };
    Click(Main().IncomeButton);
    // Field 9 is the growth of wages. It changes the comparison's title and with it two of the
    // export captions; those of "Čo rozhoduje" stay the same.
    income.SetSweptField(9);
    ASSERT_EQ(TakeErrors(), Messages{});
    EXPECT_EQ(income.ComparisonTitle(), "Porovnanie podľa rastu miezd");
    const std::vector<std::string> captions = Scenarios().ExportCaptions();
    for (const char* caption :
         {"Porovnanie podľa rastu miezd: uložiť obrázok…",
          "Porovnanie podľa rastu miezd: uložiť tabuľku ako CSV…", "Čo rozhoduje: uložiť obrázok…",
          "Čo rozhoduje: uložiť tabuľku ako CSV…"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
    ChooseWithMouse("Čo rozhoduje: uložiť obrázok…");
    EXPECT_EQ(TakeErrors(), Messages{});
    // The angle brackets match the whole text of an SVG element, so a longer text that merely
    // contains the word does not count.
    EXPECT_NE(FileContents(picture).find(">zadané<"), std::string::npos);
    ChooseWithMouse("Porovnanie podľa rastu miezd: uložiť obrázok…");
    // The export before needed the page "Čo rozhoduje", so this one has to turn back to page 0 to
    // save the comparison.
    EXPECT_EQ(income.Pages->ActivePageIndex(), 0);
    // Both exports write to the same path. That the word is gone shows that the file was written
    // again, and with the other picture.
    EXPECT_EQ(FileContents(picture).find(">zadané<"), std::string::npos);
    EXPECT_NE(FileContents(picture).find(">nominálny rast miezd v % (pole 9)<"), std::string::npos);
}

TEST_F(FileMenuTest, AnExportWhoseWindowCannotBeOpenedExportsNothing)
{
    ASSERT_TRUE(Start());
    const std::string csv = (Folder() / "tabulky.csv").string();
    int asked = 0;
    // Counts the calls, so that the test can tell an export that never asked for a file from one
    // that asked and then failed to write it.
    Program().Tables().ChooseCsvFile = [&] {
        ++asked;
        return csv;
    };
    // The window's button recalculates first, which fails on the field.
    Type(test::FieldOf(Main(), 8).Edit, "x");
    // ChooseWithMouse() checks that the menu closes, not that the command succeeds, so it serves
    // for a failing command as well.
    ChooseWithMouse("Tabuľky: uložiť ako CSV…");
    // Exactly one message is expected: the export must not add its own to that of the failed
    // recalculation.
    EXPECT_EQ(TakeErrors(), Messages{"'x' is not a valid floating point value"});
    EXPECT_FALSE(Program().Tables().Visible());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(std::filesystem::exists(csv));
}

TEST_F(FileMenuTest, TheInformationPageNamesEveryCommandOfTheMenuWithItsShortcut)
{
    ASSERT_TRUE(Start());
    std::string page;
    // The texts of all these memos are joined, so a command may be explained in whichever of them.
    for (const tk::Memo* memo : Program().Information().FilesMemos)
        page += memo->toPlainText().toStdString();
    QMenu* menu = ClickFileButton();
    ASSERT_NE(menu, nullptr);
    int named = 0;
    for (QAction* action : menu->actions()) {
        const std::string keys =
            action->shortcut().toString(QKeySequence::PortableText).toStdString();
        // Passes over separators, the last files and the exports, which have no shortcut, and over
        // "Informácie", which has one but is not looked for on this page.
        if (keys.empty() || action->text() == "Informácie")
            continue;
        ++named;
        // The page has to name a command in exactly this form, for example „Uložiť“ (Ctrl+S), so a
        // changed caption or shortcut needs the page changed too.
        const std::string mention = "„" + action->text().toStdString() + "“ (" + keys + ")";
        EXPECT_NE(page.find(mention), std::string::npos) << mention;
    }
    // "Nový", "Otvoriť…", "Uložiť" and "Uložiť ako…". Without the count, a menu that had lost its
    // shortcuts would pass, since the loop would skip every item.
    EXPECT_EQ(named, 4);
    // The exports the menu offers are those the page explains.
    for (const char* command :
         {"Uložiť ako CSV…", kCopyAsShownCaption, kCopyNumbersCaption, kSavePictureCaption})
        EXPECT_NE(page.find(command), std::string::npos) << command;
    // The menu was opened just to be read; no command is chosen, so it has to be closed here.
    menu->close();
}

// The button's colour is checked along with the window at each step, because the two have to
// change together whether the window is opened from the menu, by F1 or hidden.
TEST_F(FileMenuTest, InformacieFromTheMenuOrF1ShowsTheInformationWindow)
{
    ASSERT_TRUE(Start());
    InformationWindow& information = Program().Information();
    ChooseWithMouse("Informácie");
    EXPECT_TRUE(information.Visible());
    EXPECT_EQ(Main().InformationButton->Color(), kSelectedButton);
    // Shown already: it stays shown (the menu never hides it).
    ChooseWithMouse("Informácie");
    EXPECT_TRUE(information.Visible());
    EXPECT_EQ(Main().InformationButton->Color(), kSelectedButton);

    // Hidden first, so that the window seen after F1 was opened by the key and not left over from
    // the menu.
    information.Hide();
    ASSERT_TRUE(WaitFor([&] { return !information.Visible(); }));
    EXPECT_EQ(Main().InformationButton->Color(), kNotSelectedButton);
    ASSERT_TRUE(Activate(Main()));
    // The key goes to the main window, which was made active just before, since hiding the other
    // window may leave none active.
    QTest::keyClick(&Main(), Qt::Key_F1);
    EXPECT_TRUE(WaitFor([&] { return information.Visible(); }));
    EXPECT_EQ(Main().InformationButton->Color(), kSelectedButton);
    EXPECT_EQ(TakeErrors(), Messages{});
}

} // namespace
} // namespace zev::test
