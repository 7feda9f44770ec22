// The shown figures as text: tab-separated for the clipboard, CSV for spreadsheets, the
// atomic file writing and the names of the numbers window's figures.

#include "base/text_file.h"
#include "views/table_export.h"

#include "results/money_text.h"
#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace zev {
namespace {

using testing::FailureOf;
using testing::kNoFailure;

TEST(TabSeparated, JoinsCellsByTabsAndEndsEveryRow)
{
    // An empty row still gives its line end, so later rows keep their places. Blanks replace
    // characters one for one: the CR LF in "e\r\nf" turns into two blanks.
    const struct {
        const char* what;
        TTextRows rows;
        std::string expected;
    } cases[] = {
        {"nothing", {}, ""},
        {"header and rows",
         {{"rok", "zamestnanec"}, {"2008", "190 794  Sk"}, {"2009", "-35 Sk"}},
         "rok\tzamestnanec\n2008\t190 794  Sk\n2009\t-35 Sk\n"},
        {"empty cells and rows keep their places",
         {{"a", "", "c"}, {}, {"", "b"}},
         "a\t\tc\n\n\tb\n"},
        {"tabs and line breaks inside a cell become blanks",
         {{"a\tb", "c\nd", "e\r\nf"}},
         "a b\tc d\te  f\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TabSeparated(c.rows), c.expected) << c.what;
}

TEST(SpreadsheetNumber, TurnsShownFiguresIntoPlainNumbers)
{
    // A figure loses its currency and the blanks between its groups, whether one or two blanks
    // stand before the currency. Groups must have three digits, so "12 34" and "1 2345  Sk" stay
    // as they are. A decimal comma needs digits after it: "3,42" is kept as a number, and "3," is
    // returned untouched too.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"190 794  Sk", "190794"},
        {"-1 234 567  Sk", "-1234567"},
        {"1 000  Sk", "1000"},
        {"794 Sk", "794"},
        {"-35 Sk", "-35"},
        {"0 Sk", "0"},
        {"2008", "2008"},
        {"3,42", "3,42"},
        {"-0,5", "-0,5"},
        // Not a figure: left as it is.
        {"rok", "rok"},
        {"s.r.o.", "s.r.o."},
        {"", ""},
        {"Sk", "Sk"},
        {" Sk", " Sk"},
        {"12 34", "12 34"},
        {"1 2345  Sk", "1 2345  Sk"},
        {"3.42", "3.42"},
        {"3,", "3,"},
        {"--5 Sk", "--5 Sk"},
        {"2008 - 2010", "2008 - 2010"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsheetNumber(c.text), c.expected) << c.text;
}

TEST(SpreadsheetNumber, ReadsEveryMoneyTextAsItsRoundedAmount)
{
    // nearbyint rounds halves to the even neighbour in the default mode, so 1234567.5 is expected
    // as 1234568 and -4.4 as -4. The cast to long long is there because to_string of a double
    // would add six decimals.
    for (const double amount : {0.0, 4.0, -4.4, 999.0, 1000.0, -1000.0, 190794.0, 1234567.5,
                                -98765432.0, 123456789012345.0})
        EXPECT_EQ(SpreadsheetNumber(MoneyText(amount)),
                  std::to_string(static_cast<long long>(std::nearbyint(amount))))
            << MoneyText(amount);
}

TEST(SpreadsheetNumber, ReadsTheMoneyTextOfTheCurrencyGiven)
{
    // The currency is passed twice, once to write the text and once to read it; both have to be
    // the same for the text to count as a figure.
    for (const double amount : {0.0, -4.4, 1000.0, 1234567.5})
        EXPECT_EQ(SpreadsheetNumber(MoneyText(amount, "€"), "€"),
                  std::to_string(static_cast<long long>(std::nearbyint(amount))))
            << MoneyText(amount, "€");
    // Another currency than the one given is no figure.
    EXPECT_EQ(SpreadsheetNumber("1 000  €"), "1 000  €");
    // The reverse holds too: once "€" is given, the crowns that are read by default are left as
    // text.
    EXPECT_EQ(SpreadsheetNumber("1 000  Sk", "€"), "1 000  Sk");
}

TEST(SpreadsheetCsv, WritesBomSemicolonsCrLfAndPlainNumbers)
{
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding and show
    // letters such as ž correctly. It is written even when there are no rows.
    const std::string bom = "\xEF\xBB\xBF";
    // With the semicolon as separator, a decimal comma needs no quotes. Rows end in CR LF, while a
    // line feed inside a quoted cell stays a single LF.
    const struct {
        const char* what;
        TTextRows rows;
        std::string expected;
    } cases[] = {
        {"nothing but the byte order mark", {}, bom},
        {"the tables window's header and rows",
         {{"rok", "zamestnanec", "živnostník", "s.r.o."},
          {"2008", "190 794  Sk", "-35 Sk", "0 Sk"}},
         bom + "rok;zamestnanec;živnostník;s.r.o.\r\n2008;190794;-35;0\r\n"},
        {"decimal commas stay", {{"3,42", "6,22"}}, bom + "3,42;6,22\r\n"},
        {"separators, quotes and line breaks are quoted",
         {{"a;b", "say \"hi\"", "two\nlines", "plain"}},
         bom + "\"a;b\";\"say \"\"hi\"\"\";\"two\nlines\";plain\r\n"},
        {"empty cells", {{"", "x", ""}}, bom + ";x;\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsheetCsv(c.rows), c.expected) << c.what;
}

TEST(Csv, QuotesOnlyTheCellsThatNeedItAsRfc4180Says)
{
    // Unlike SpreadsheetCsv, CsvText writes no byte order mark and takes its separator and row end
    // from the caller. Only the separator in use forces quotes: "a,b" is quoted under ',' and
    // plain under ';'. A lone quote becomes four: the opening one, the doubled one and the closing
    // one.
    const struct {
        const char* what;
        TTextRows rows;
        char separator;
        std::string expected;
    } cases[] = {
        {"plain cells as they are",
         {{"income", "1.5", ""}, {"-3", "x y"}},
         ',',
         "income,1.5,\n-3,x y\n"},
        {"the separator", {{"a,b", "c;d"}}, ',', "\"a,b\",c;d\n"},
        {"the other separator", {{"a,b", "c;d"}}, ';', "a,b;\"c;d\"\n"},
        {"a quote, doubled",
         {{"'4\"0,1' is not a valid floating point value"}},
         ',',
         "\"'4\"\"0,1' is not a valid floating point value\"\n"},
        {"a lone quote", {{"\""}}, ';', "\"\"\"\"\n"},
        {"CR and LF", {{"a\rb", "c\nd"}}, ',', "\"a\rb\",\"c\nd\"\n"},
        {"no rows", {}, ',', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvText(c.rows, c.separator, "\n"), c.expected) << c.what;
    // The row end is written as given, here CR LF instead of the LF used above.
    EXPECT_EQ(CsvText({{"a", "b"}}, ';', "\r\n"), "a;b\r\n");
    // A single cell follows the same rule: the comma in the sentence is the separator, so the cell
    // is quoted.
    EXPECT_EQ(CsvCell("Výpočet zvládne najviac 199 rokov, 198 rokov", ','),
              "\"Výpočet zvládne najviac 199 rokov, 198 rokov\"");
}

// Gives each test a real folder of its own, since permissions and leftover files can be seen only
// on the file system.
class SaveTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("zev_table_export_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder under the same name, and Names() would
        // list its files.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    // Runs after a failed ASSERT as well, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode returns the bytes as they were written. A file that cannot be opened reads
        // as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the folder, so that no temporary file is left behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

TEST_F(SaveTextFileTest, WritesTheBytesAndLeavesNoTemporaryFile)
{
    // The content has the byte order mark, letters beyond ASCII and CR LF, so a change to any of
    // these bytes on the way to the disk would show.
    const std::string bytes = SpreadsheetCsv({{"rok", "živnostník"}, {"2008", "190 794  Sk"}});
    const auto path = folder_ / "tabulky.csv";
    EXPECT_EQ(FailureOf([&] { SaveTextFile(path.string(), bytes); }), kNoFailure);
    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(Names(), std::vector<std::string>{"tabulky.csv"});
    // An ordinary file, not the temporary file's private one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can be read only by setting it, so it was set to 0 and put straight back above.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask 0777 drops the file type bits from st_mode. With a umask of 022 the expected
    // permissions are 0644.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(SaveTextFileTest, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    const auto path = folder_ / "tabulky.csv";
    // The temporary stream closes at the end of this statement, so the old content is on the disk
    // before the save. It is longer than "new", so a leftover tail would show.
    std::ofstream(path) << "an older and much longer content than the new one\n";
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so kept
    // permissions can be told from fresh ones.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    SaveTextFile(path.string(), "new");
    EXPECT_EQ(Read(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"tabulky.csv"});
}

TEST_F(SaveTextFileTest, FailureSaysWhyInSlovak)
{
    // The folder "chýba" is never created, so the save has no place to write to. The message names
    // the file without its path.
    const auto missing = folder_ / "chýba" / "tabulky.csv";
    EXPECT_EQ(FailureOf([&] { SaveTextFile(missing.string(), "x"); }),
              "Súbor tabulky.csv sa nepodarilo uložiť: súbor alebo priečinok neexistuje.");
    // A folder in the file's place: the old "file" stays as it was.
    std::filesystem::create_directory(folder_ / "priečinok");
    // Something already stands at this path, so the message has a second sentence saying that it
    // was left unchanged; the missing folder's message has none.
    EXPECT_EQ(FailureOf([&] { SaveTextFile((folder_ / "priečinok").string(), "x"); }),
              "Súbor priečinok sa nepodarilo uložiť: je to priečinok. Predchádzajúci súbor ostal "
              "nezmenený.");
    // Neither failed save left a temporary file, and the first did not create the folder it
    // lacked.
    EXPECT_EQ(Names(), std::vector<std::string>{"priečinok"});
}

TEST(NumbersWindowRows, HoldBothBoxesWithTheirTitlesColumnsAndRows)
{
    // Each value spells its own place: box letter, phase digit, form digit. "v12" is the saving
    // box, phase 1, form 2, so swapped boxes, rows or columns show in the text.
    TShownBoxTexts spent;
    TShownBoxTexts saving;
    for (int phase = 0; phase < 3; ++phase) {
        for (int form = 0; form < 3; ++form) {
            spent.Values[phase][form] = "s" + std::to_string(phase) + std::to_string(form);
            saving.Values[phase][form] = "v" + std::to_string(phase) + std::to_string(form);
        }
        spent.Extras[phase] = "+s" + std::to_string(phase);
        saving.Extras[phase] = "+v" + std::to_string(phase);
    }
    // Eleven rows: title, column titles and three phases for each box, with an empty row between
    // the boxes.
    EXPECT_EQ(TabSeparated(NumbersWindowRows(spent, saving)),
              "všetko, čo živnostník (resp. s.r.o.) zarobí, spotrebuje\n"
              "\tzamestnanec\tživnostník\ts.r.o. s jednou osobou\tnajlepší má navyše\n"
              "v produktívnom veku\ts00\ts01\ts02\t+s0\n"
              "v dôchodku\ts10\ts11\ts12\t+s1\n"
              "spolu\ts20\ts21\ts22\t+s2\n"
              "\n"
              "časť zárobku navyše oproti zamestnancovi si živnostník (resp. s.r.o) odkladá\n"
              "\tzamestnanec\tživnostník\ts.r.o. s jednou osobou\tnajlepší má navyše\n"
              "v produktívnom veku\tv00\tv01\tv02\t+v0\n"
              "v dôchodku\tv10\tv11\tv12\t+v1\n"
              "spolu\tv20\tv21\tv22\t+v2\n");
    // Figures copied as numbers under another currency: the column titles name it.
    const TTextRows euro = NumbersWindowRows(spent, saving, "€");
    // Counted from 0, rows 1 and 7 hold the column titles of the two boxes; 0 and 6 are the box
    // titles and 5 is the empty row.
    for (const std::size_t row : {std::size_t{1}, std::size_t{7}})
        EXPECT_EQ(euro.at(row), (std::vector<std::string>{"", "zamestnanec [€]", "živnostník [€]",
                                                          "s.r.o. s jednou osobou [€]",
                                                          "najlepší má navyše [€]"}));
    // The currency goes into the column titles only; the row of values is the same with and
    // without it.
    EXPECT_EQ(euro.at(2), NumbersWindowRows(spent, saving).at(2));
}

TEST(FigureName, SaysColumnRowAndBox)
{
    // Columns 0 to 2 are the three forms and column 3 is the lead of the best one. The name reads
    // column, row, box, the reverse of the order of the arguments.
    const struct {
        int box;
        int phase;
        int column;
        const char* expected;
    } cases[] = {
        {kSpentBox, 0, 0,
         "zamestnanec, v produktívnom veku, všetko, čo živnostník (resp. s.r.o.) zarobí, "
         "spotrebuje"},
        {kSpentBox, 2, 3,
         "najlepší má navyše, spolu, všetko, čo živnostník (resp. s.r.o.) zarobí, spotrebuje"},
        {kSavingBox, 1, 1,
         "živnostník, v dôchodku, časť zárobku navyše oproti zamestnancovi si živnostník (resp. "
         "s.r.o) odkladá"},
        {kSavingBox, 2, 2,
         "s.r.o. s jednou osobou, spolu, časť zárobku navyše oproti zamestnancovi si živnostník "
         "(resp. s.r.o) "
         "odkladá"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FigureName(c.box, c.phase, c.column), c.expected);
    // Each of the three calls puts one index just past its last value, with the other two valid,
    // so every argument's own limit is tested.
    EXPECT_THROW(FigureName(2, 0, 0), std::out_of_range);
    EXPECT_THROW(FigureName(kSpentBox, 3, 0), std::out_of_range);
    EXPECT_THROW(FigureName(kSpentBox, 0, 4), std::out_of_range);
}

} // namespace
} // namespace zev
