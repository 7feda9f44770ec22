// The result windows' figures for other programs: the tables window copies its cells to the
// clipboard and saves the table as a CSV file, the numbers window copies its two boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "result_windows_harness.h"
#include "toolkit/commands.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

// The UTF-8 byte order mark, three bytes long. The tests expect it at the start of the CSV file
// and nowhere in the clipboard texts.
const std::string kBom = "\xEF\xBB\xBF";

// The whole amount a spreadsheet should read for a figure of the calculator.
std::string Whole(double amount)
{
    // Rounding comes before the cast because the cast alone would cut the fraction off: 190793.6
    // must give 190794, not 190793. In the default rounding mode nearbyint takes exact halves to
    // the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The integer type keeps to_string from
    // printing decimals.
    return std::to_string(static_cast<long long>(std::nearbyint(amount)));
}

// Gives a test its own empty folder and a freshly calculated set of result windows. Expected texts
// are built from the calculator's JSON for the default run and compared with what a command left
// on the clipboard or in the folder.
class ExportTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Process id plus test name keep test programs running side by side, and the tests within
        // one program, out of each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("zev_export_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left the folder behind. It has to start empty because
        // some tests count its entries.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The clipboard outlives a single test, so what an earlier one copied is replaced before
        // it could satisfy a comparison here.
        tk::SetClipboardText("");
        host.Recalc();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder_);
        WindowTest::TearDown();
    }

    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode matters for the byte for byte comparison: in text mode Windows would turn CR
        // LF into LF. A file that cannot be opened reads as an empty string, so a missing file
        // shows up as a failed comparison.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The CSV file a save with the given answer of the file dialog writes; counts the asks.
    void SaveAnswering(const std::string& answer)
    {
        // The answer is captured by value because the hook stays installed after this function
        // returns. A failing ASSERT below leaves this helper only; the calling test goes on.
        t.ChooseCsvFile = [this, answer] {
            ++asked_;
            return answer;
        };
        ASSERT_TRUE(tk::RunCommand(*t.Grid, "Uložiť ako CSV…"));
    }

    // The host must stay declared before t and n: members are initialised in declaration order,
    // and both references are taken from its windows.
    ResultWindowsHost host;
    TablesWindow& t = *host.tables;
    NumbersWindow& n = *host.numbers;
    std::filesystem::path folder_;
    int asked_ = 0;
};

TEST_F(ExportTest, TablesGridOffersCopyAndCsvInItsContextMenu)
{
    EXPECT_EQ(
        tk::CommandCaptions(*t.Grid),
        (std::vector<std::string>{"Kopírovať (ako zobrazené)",
                                  "Kopírovať čísla pre tabuľkový procesor", "Uložiť ako CSV…"}));
    EXPECT_EQ(t.Grid->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(tk::CommandCaptions(n),
              (std::vector<std::string>{"Kopírovať (ako zobrazené)",
                                        "Kopírovať čísla pre tabuľkový procesor"}));
}

TEST_F(ExportTest, RightClickOpensTheMenuOfCommands)
{
    ASSERT_TRUE(ShowAndActivate(t));
    ASSERT_TRUE(ShowAndActivate(n));
    // On the grid's cells, and anywhere in the numbers window, its figures too.
    const struct {
        QWidget* target;
        std::vector<std::string> captions;
    } cases[] = {
        {t.Grid->viewport(),
         {"Kopírovať (ako zobrazené)", "Kopírovať čísla pre tabuľkový procesor",
          "Uložiť ako CSV…"}},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee),
         {"Kopírovať (ako zobrazené)", "Kopírovať čísla pre tabuľkový procesor"}},
        {n.Box(TTotalsBox::Saving).Frame,
         {"Kopírovať (ako zobrazené)", "Kopírovať čísla pre tabuľkový procesor"}},
    };
    // The event is sent straight to the target widget, with both the local and the global position
    // filled in. For the grid that is the viewport, the child widget on which a Qt scroll area
    // shows its contents.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target->objectName().toStdString());
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, c.target->mapToGlobal(at));
        QApplication::sendEvent(c.target, &event);
        QWidget* popup = nullptr;
        // The popup is polled for, and the lambda stores it as a side effect. ASSERT stops the
        // test before a null popup is used below.
        ASSERT_TRUE(
            WaitFor([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }));
        std::vector<std::string> captions;
        for (const QAction* action : popup->actions())
            captions.push_back(action->text().toStdString());
        EXPECT_EQ(captions, c.captions);
        popup->close();
        // Without waiting for the old popup to go, the next case could find it and compare the
        // wrong menu.
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }
}

TEST_F(ExportTest, TablesCopyWithoutSelectionTakesEveryCellWithTheHeader)
{
    t.Grid->ClearSelection();
    ASSERT_TRUE(tk::RunCommand(*t.Grid, "Kopírovať (ako zobrazené)"));

    std::string expected = "rok\tzamestnanec\tživnostník\ts.r.o.\n";
    const QJsonArray rows = CalcJson({})["rows"].toArray();
    // One row per year from 2008 to 2045 inclusive: 2045 - 2008 + 1 = 38.
    ASSERT_EQ(rows.size(), 38);
    for (const QJsonValue value : rows) {
        const QJsonObject row = value.toObject();
        expected += std::to_string(row["year"].toInt()) + "\t" +
                    MoneyText(row["employee"].toDouble()) + "\t" +
                    MoneyText(row["soleTrader"].toDouble()) + "\t" +
                    MoneyText(row["companyOwner"].toDouble()) + "\n";
    }
    EXPECT_EQ(tk::ClipboardText(), expected);
    // The first year as the calculator prints it.
    const std::string head =
        "rok\tzamestnanec\tživnostník\ts.r.o.\n2008\t190 794  Sk\t232 813  Sk\t218 587  Sk\n";
    // The expected text above comes from the calculator, so an error shared by calculator and
    // window would pass there. These literal figures would catch it.
    EXPECT_EQ(tk::ClipboardText().substr(0, head.size()), head);
}

TEST_F(ExportTest, TablesCopyTakesTheSelectedBlockUnderItsColumnsHeaders)
{
    // Corners are column, then row. Row 0 is the header, so the years start at row 1 and row 38 is
    // 2008 + 37 = 2045; column 0 holds the year. The reversed corners 3,2 to 0,1 must give the
    // same block as 0,1 to 3,2. The header line names just the selected columns.
    const struct {
        const char* what;
        int left, top, right, bottom;
        std::string expected;
    } cases[] = {
        {"one cell", 1, 1, 1, 1, "zamestnanec\n190 794  Sk\n"},
        {"a block", 1, 1, 2, 2,
         "zamestnanec\tživnostník\n190 794  Sk\t232 813  Sk\n195 166  Sk\t238 392  Sk\n"},
        {"corners given the other way round", 3, 2, 0, 1,
         "rok\tzamestnanec\tživnostník\ts.r.o.\n2008\t190 794  Sk\t232 813  Sk\t218 587  Sk\n"
         "2009\t195 166  Sk\t238 392  Sk\t223 596  Sk\n"},
        {"the last year's years only", 0, 38, 0, 38, "rok\n2045\n"},
    };
    for (const auto& c : cases) {
        t.Grid->SelectCells(c.left, c.top, c.right, c.bottom);
        ASSERT_TRUE(tk::RunCommand(*t.Grid, "Kopírovať (ako zobrazené)"));
        EXPECT_EQ(tk::ClipboardText(), c.expected) << c.what;
    }
}

TEST_F(ExportTest, SpreadsheetCopiesGiveWholeNumbersWithoutGroupsOrCurrency)
{
    // The JSON rows count from 0 and the grid's years from 1, so rows[0] is grid row 1 (2008) and
    // rows[1] is grid row 2 (2009).
    const QJsonArray rows = CalcJson({})["rows"].toArray();
    const QJsonObject first = rows[0].toObject();
    const QJsonObject second = rows[1].toObject();
    const struct {
        const char* what;
        int left, top, right, bottom;
        std::string expected;
    } cases[] = {
        {"one amount", 1, 1, 1, 1, "zamestnanec\n" + Whole(first["employee"].toDouble()) + "\n"},
        {"years and amounts", 0, 1, 2, 2,
         "rok\tzamestnanec\tživnostník\n2008\t" + Whole(first["employee"].toDouble()) + "\t" +
             Whole(first["soleTrader"].toDouble()) + "\n2009\t" +
             Whole(second["employee"].toDouble()) + "\t" + Whole(second["soleTrader"].toDouble()) +
             "\n"},
    };
    for (const auto& c : cases) {
        t.Grid->SelectCells(c.left, c.top, c.right, c.bottom);
        ASSERT_TRUE(tk::RunCommand(*t.Grid, "Kopírovať čísla pre tabuľkový procesor"));
        EXPECT_EQ(tk::ClipboardText(), c.expected) << c.what;
        // The copy as shown keeps the money texts.
        ASSERT_TRUE(tk::RunCommand(*t.Grid, "Kopírovať (ako zobrazené)"));
        EXPECT_NE(tk::ClipboardText().find(" Sk"), std::string::npos) << c.what;
    }

    // The numbers window: each row of a box with its totals and the best form's advantage as
    // whole koruna.
    ASSERT_TRUE(tk::RunCommand(n, "Kopírovať čísla pre tabuľkový procesor"));
    const std::string copied = tk::ClipboardText();
    EXPECT_EQ(copied.find(" Sk"), std::string::npos);
    const QJsonObject json = CalcJson({});
    // JSON keys and the titles shown in the window run in parallel: index p must mean the same
    // phase in both arrays.
    const char* phases[] = {"WorkingLife", "Retirement", "WholeLife"};
    const char* phaseTitles[] = {"v produktívnom veku", "v dôchodku", "spolu"};
    for (const char* box : {"spent", "saving"}) {
        // The box name is turned into a std::string so that the text is compared; two plain char
        // pointers would compare addresses.
        const QJsonObject totals =
            json[std::string(box) == "spent" ? "spentTotals" : "savingTotals"].toObject();
        // The best form's name serves below as the key into the phase's totals.
        const std::string best =
            json["numbers"].toObject()[box].toObject()["best"].toString().toStdString();
        for (int p = 0; p < 3; ++p) {
            const QJsonObject phase = totals[phases[p]].toObject();
            const double employee = phase["Employee"].toDouble();
            // The advantage is rounded after the subtraction, not taken from two rounded totals.
            // With 100.4 and 50.6 the difference 49.8 gives 50, whereas 100 - 51 would give 49.
            const std::string row = std::string(phaseTitles[p]) + "\t" + Whole(employee) + "\t" +
                                    Whole(phase["SoleTrader"].toDouble()) + "\t" +
                                    Whole(phase["CompanyOwner"].toDouble()) + "\t" +
                                    Whole(phase[best.c_str()].toDouble() - employee) + "\n";
            // This finds the row anywhere in the copy, so neither the order of the rows nor the
            // box they stand in is checked here.
            EXPECT_NE(copied.find(row), std::string::npos) << box << " " << row;
        }
    }
}

TEST_F(ExportTest, CtrlCCopiesFromTheTablesGridAndTheNumbersWindow)
{
    ASSERT_TRUE(ShowAndActivate(t));
    t.Grid->SetFocus();
    t.Grid->SelectCells(2, 1, 2, 1);
    QTest::keyClick(t.Grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(tk::ClipboardText(), "živnostník\n232 813  Sk\n");

    // The numbers window copies what its menu command copies, wherever its focus is.
    ASSERT_TRUE(tk::RunCommand(n, "Kopírovať (ako zobrazené)"));
    const std::string boxes = tk::ClipboardText();
    const std::string title = "všetko, čo živnostník (resp. s.r.o.) zarobí, spotrebuje\n";
    // Checking the title first proves that the menu command really copied the boxes; otherwise the
    // comparison at the end could match two equally wrong texts.
    EXPECT_EQ(boxes.substr(0, title.size()), title);
    // The menu command's copy must be gone before the key press, or a Ctrl+C that did nothing
    // would still pass.
    tk::SetClipboardText("");
    ASSERT_TRUE(ShowAndActivate(n));
    QTest::keyClick(&n, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(tk::ClipboardText(), boxes);
}

TEST_F(ExportTest, TablesSaveAsCsvWritesTheWholeTableForSpreadsheets)
{
    // A selection does not limit the file; the dialog's name gets ".csv".
    t.Grid->SelectCells(1, 1, 1, 1);
    SaveAnswering((folder_ / "tabulky").string());
    EXPECT_EQ(asked_, 1);
    const std::string csv = Read(folder_ / "tabulky.csv");

    // The first rows byte for byte: the byte order mark, semicolons, CR LF, whole koruna.
    const std::string head = kBom + "rok;zamestnanec;živnostník;s.r.o.\r\n"
                                    "2008;190794;232813;218587\r\n"
                                    "2009;195166;238392;223596\r\n";
    EXPECT_EQ(csv.substr(0, head.size()), head);

    // Every row: the calculator's amounts, rounded.
    std::string expected = kBom + "rok;zamestnanec;živnostník;s.r.o.\r\n";
    for (const QJsonValue value : CalcJson({})["rows"].toArray()) {
        const QJsonObject row = value.toObject();
        expected += std::to_string(row["year"].toInt()) + ";" + Whole(row["employee"].toDouble()) +
                    ";" + Whole(row["soleTrader"].toDouble()) + ";" +
                    Whole(row["companyOwner"].toDouble()) + "\r\n";
    }
    EXPECT_EQ(csv, expected);
    // Exactly one entry: neither a file named without the extension nor a leftover working file
    // may remain beside the CSV.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ExportTest, TablesSaveAsCsvKeepsAGivenExtensionAndDoesNothingWhenCancelled)
{
    // The name has two dots; its last part, ".txt", already counts as an extension, so ".csv" must
    // not be added.
    SaveAnswering((folder_ / "rok.2008.txt").string());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "rok.2008.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "rok.2008.txt.csv"));

    SaveAnswering("");
    // The counter runs on across saves, 1 + 1 = 2: the dialog was asked again, yet the folder
    // still holds just the first file.
    EXPECT_EQ(asked_, 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ExportTest, TablesSaveAsCsvFailureIsReportedInSlovakAndLeavesTheOldFile)
{
    // The subfolder is never created, so the save has to fail. The message gives the file's name
    // without its path, and says nothing of an earlier file because there was none.
    SaveAnswering((folder_ / "chýba" / "tabulky.csv").string());
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{
                  "Súbor tabulky.csv sa nepodarilo uložiť: súbor alebo priečinok neexistuje."});

    // A folder where the file should go: the old "file" stays.
    std::filesystem::create_directory(folder_ / "tabulky.csv");
    SaveAnswering((folder_ / "tabulky.csv").string());
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Súbor tabulky.csv sa nepodarilo uložiť: je to priečinok. "
                                       "Predchádzajúci súbor ostal nezmenený."});
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "tabulky.csv"));
}

TEST_F(ExportTest, NumbersCopyTakesBothBoxesAsShown)
{
    ASSERT_TRUE(tk::RunCommand(n, "Kopírovať (ako zobrazené)"));
    const QJsonObject numbers = CalcJson({})["numbers"].toObject();
    const char* phases[] = {"WorkingLife", "Retirement", "WholeLife"};
    const char* phaseTitles[] = {"v produktívnom veku", "v dôchodku", "spolu"};
    std::string expected;
    for (const char* box : {"spent", "saving"}) {
        const QJsonObject b = numbers[box].toObject();
        // The text is still empty on the first pass, which selects the title of the "spent" box.
        // The second title starts with a line break, leaving a blank line between the boxes.
        if (expected.empty())
            expected += "všetko, čo živnostník (resp. s.r.o.) zarobí, spotrebuje\n";
        else
            expected +=
                "\nčasť zárobku navyše oproti zamestnancovi si živnostník (resp. s.r.o) odkladá\n";
        // The leading tab leaves the first column's heading empty, since that column holds the
        // phase titles. Header and rows thus both have five columns.
        expected += "\tzamestnanec\tživnostník\ts.r.o. s jednou osobou\tnajlepší má navyše\n";
        for (int p = 0; p < 3; ++p) {
            const QJsonObject texts = b["texts"].toObject()[phases[p]].toObject();
            expected +=
                std::string(phaseTitles[p]) + "\t" + texts["Employee"].toString().toStdString() +
                "\t" + texts["SoleTrader"].toString().toStdString() + "\t" +
                texts["CompanyOwner"].toString().toStdString() + "\t" +
                b["differences"].toObject()[phases[p]].toObject()["text"].toString().toStdString() +
                "\n";
        }
    }
    EXPECT_EQ(tk::ClipboardText(), expected);
    // As the calculator prints the default run.
    EXPECT_NE(tk::ClipboardText().find(
                  "\nspolu\t9 212 747  Sk\t10 456 368  Sk\t9 623 132  Sk\t1 243 620  Sk\n"),
              std::string::npos);
}

} // namespace
} // namespace zev::test
