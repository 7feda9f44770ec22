/*
 * Drives zev-calc inside the test process through Calc and checks its exit status, standard output
 * and standard error together. Three outcomes run through the tests: status 0 with results, status
 * 1 when a well-formed input is refused or nothing can be computed, and status 2 with the usage
 * text when the options themselves are wrong. Some expectations are fixed figures and messages,
 * while many compare two runs, such as a sweep point with the single run at the same value. JSON
 * is read either by plain text search, where the first match counts, or by a parser where
 * structure matters. Runs write their results to string streams; the tests that save a scenario
 * also use the temporary folder.
 */
#include "calc_run.h"
#include "flow/scenario.h"
#include "flow/sensitivity.h"
#include "results/compute_results.h"
#include "views/answer.h"
#include "views/assumption_text.h"
#include "views/shown_figures.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace zev {
namespace {

using testing::Calc;
using testing::CalcRun;

// The number that follows the first occurrence of key in a JSON text (after "key":, and
// after an opening bracket for arrays).
double NumberAfter(const std::string& json, const std::string& key, std::size_t skip = 0)
{
    // The key is matched with both quotes and the colon, so "employee" cannot match inside
    // "EmployeeWorkIncome". Only the first occurrence is looked at: where a name such as
    // "Employee" stands in several objects, the caller has to cut the text down to the right
    // object first.
    std::size_t at = json.find("\"" + key + "\":");
    // ADD_FAILURE rather than an ASSERT macro, because the fatal macros return without a value and
    // so do not compile in a function returning double. The test goes on after a missing key and
    // gets 0.
    if (at == std::string::npos)
        ADD_FAILURE() << "no member " << key;
    if (at == std::string::npos)
        return 0;
    // Steps over the key, its two quotes and the colon: for workYears that is 9 + 3 = 12
    // characters, which lands on the first character of the value.
    at += key.size() + 3;
    if (json[at] == '[')
        ++at;
    // Steps over skip commas, so in an array of plain numbers skip 0 reads the first entry and
    // skip 2 the third. Commas are counted blindly, so a nested object or a text containing commas
    // would throw the count off.
    for (std::size_t i = 0; i < skip; ++i)
        at = json.find(',', at) + 1;
    // strtod stops at the first character that is not part of a number, so the comma or bracket
    // after the value needs no handling. A value that is not a number, such as a quoted text,
    // comes back as 0.
    return std::strtod(json.c_str() + at, nullptr);
}

TEST(ZevCalc, JsonAtTheDefaultsCarriesTheEnginesFirstYearAndPension)
{
    const CalcRun run = Calc({"--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The tolerance of 0.005 is half of the last decimal written here, so the figures must agree
    // to two decimals. As the helper reads only the first array entry, these lines check the first
    // year and not the later ones.
    EXPECT_NEAR(NumberAfter(run.out, "EmployeeWorkIncome"), 190793.60, 0.005);
    EXPECT_NEAR(NumberAfter(run.out, "SoleTraderWorkIncome"), 274831.64, 0.005);
    EXPECT_NEAR(NumberAfter(run.out, "CompanyOwnerWorkIncome"), 246379.99, 0.005);
    EXPECT_NEAR(NumberAfter(run.out, "EmployeePension"), 460233.22, 0.005);
    EXPECT_EQ(NumberAfter(run.out, "workYears"), 22);
    EXPECT_EQ(NumberAfter(run.out, "retirementYears"), 16);
    EXPECT_EQ(NumberAfter(run.out, "startYear"), 2008);
    // Compared as text, since the two wage fields are carried as the strings a user would see in
    // them. The same pair returns in the linking tests below as the start-up state, so a change of
    // the defaults has to be made there too.
    EXPECT_NE(run.out.find("\"fields\":{\"6\":\"20443\",\"7\":\"27639\"}"), std::string::npos);
    // 38 shown years, 2008 to 2045; the first row is the working year in its own prices.
    EXPECT_NE(run.out.find("{\"year\":2045,"), std::string::npos);
    // The year after the last one shown must be absent. The count follows from the figures above:
    // 22 working years and 16 retirement years make 38 rows, and 2008 + 38 - 1 = 2045.
    EXPECT_EQ(run.out.find("{\"year\":2046,"), std::string::npos);
    EXPECT_NEAR(NumberAfter(run.out, "employee"), 190793.60, 0.005);
    EXPECT_NE(run.out.find("\"best\":"), std::string::npos);
}

TEST(ZevCalc, FormatsAgreeOnTheYearTable)
{
    // The same shares and price basis are given to both formats, so the figures can be matched:
    // the first CSV row starts with 190793.6 and the text output shows that amount rounded to
    // whole units as 190 794.
    const CalcRun csv = Calc({"--format", "csv", "--shares", "30,70", "--current-prices"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::string line;
    // The heading is taken off first, so that the loop below counts only year rows and its first
    // line is the one for 2008.
    std::getline(lines, line);
    EXPECT_EQ(line, "year,employee,soleTrader,companyOwner");
    int rows = 0;
    std::string first;
    while (std::getline(lines, line)) {
        if (rows++ == 0)
            first = line;
    }
    EXPECT_EQ(rows, 38);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". This idiom is used throughout the file; unlike find, it does not search the rest of a
    // long output when the prefix is missing.
    EXPECT_EQ(first.rfind("2008,190793.6", 0), 0u) << first;

    const CalcRun text = Calc({"--shares", "30,70", "--current-prices"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("190 794  Sk"), std::string::npos);
    EXPECT_NE(text.out.find("najlepší má navyše"), std::string::npos);
}

// The wage typed last on the command line is not what matters, but which of fields 6 and 7 is
// active: the other one is recomputed from it. The expected pairs fit one ratio of 1.352: 30000 *
// 1.352 = 40560, and back again 40000 / 1.352 = 29585.8, shown as 29586.
TEST(ZevCalc, TheActiveWageFieldIsTheSourceOfTheLinking)
{
    const CalcRun gross = Calc({"--field", "6=30000", "--format", "json"});
    ASSERT_EQ(gross.status, 0) << gross.err;
    EXPECT_NE(gross.out.find("\"fields\":{\"6\":\"30000\",\"7\":\"40560\"}"), std::string::npos);

    const CalcRun labour = Calc({"--field", "7=40000", "--format", "json"});
    ASSERT_EQ(labour.status, 0) << labour.err;
    EXPECT_NE(labour.out.find("\"fields\":{\"6\":\"29586\",\"7\":\"40000\"}"), std::string::npos);

    // With field 6 named the active one, a typed field 7 is overwritten.
    const CalcRun both = Calc({"--field", "7=40000", "--active-wage", "6", "--format", "json"});
    ASSERT_EQ(both.status, 0) << both.err;
    // Field 7 returns to 27639 because it is derived from field 6, which was not typed and still
    // holds its start-up text 20443: 20443 * 1.352 = 27638.9.
    EXPECT_NE(both.out.find("\"fields\":{\"6\":\"20443\",\"7\":\"27639\"}"), std::string::npos);
}

TEST(ZevCalc, PeriodsWithTheFieldsOwnValueChangeNothing)
{
    const CalcRun plain = Calc({"--format", "csv"});
    // The period text is the field number, then rows of from:to:value separated by semicolons,
    // with a decimal comma in the value. These rows repeat field 1's own 3,42, and stop at 2030
    // although the years shown run to 2045, so the years after the last row must keep the field's
    // value as well.
    const CalcRun same = Calc({"--format", "csv", "--periods", "1=2008:2020:3,42;2021:2030:3,42"});
    const CalcRun other = Calc({"--format", "csv", "--periods", "1=2008:2020:3,42;2021:2030:6"});
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(same.status, 0) << same.err;
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(plain.out, same.out);
    // Guards the equality above against passing for the wrong reason: if periods were simply
    // ignored, the first two runs would match too. Changing only the second row to 6 must show in
    // the output.
    EXPECT_NE(plain.out, other.out);
}

TEST(ZevCalc, IncomeMultiplePeriodsTakeField6OutOfTheLinking)
{
    // With periods given for field 4, the income comes from multiples of the average wage, so the
    // 30000 typed into field 6 must neither drive field 7 nor reach the results.
    const CalcRun run =
        Calc({"--field", "6=30000", "--periods", "4=2008:2045:2", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Field 6 is silver: field 7 keeps its start-up text.
    EXPECT_NE(run.out.find("\"fields\":{\"6\":\"30000\",\"7\":\"27639\"}"), std::string::npos);
    // Twice the average wage in every year.
    const CalcRun doubled = Calc({"--field", "6=40886", "--format", "json"});
    // The comparison run types 40886, which is 2 * 20443, and uses no periods. Both ways must give
    // the identical double, so the check is exact and has no tolerance.
    EXPECT_EQ(NumberAfter(run.out, "EmployeeWorkIncome"),
              NumberAfter(doubled.out, "EmployeeWorkIncome"));
}

TEST(ZevCalc, FailuresGiveTheProgramsMessageAndStatusOne)
{
    // The messages are prefixes, which lets a case state only the stable beginning of a longer
    // text. The %s%n case makes sure that typed text is echoed as it stands and is not taken as a
    // format string.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--field", "3=41"}, "Invalid floating point operation"},
        {{"--field", "8=%s%n"}, "'%s%n' is not a valid floating point value"},
        {{"--field", "8=9E99"}, "Floating point overflow"},
        {{"--field", "3=300"}, "Výpočet zvládne najviac"},
        {{"--field", "12=1E12"}, "Rok výpočtu je mimo povoleného rozsahu"},
        {{"--periods", "2=2008:20x0:3"}, "'20x0' is not a valid integer value"},
        {{"--scenario", "/nonexistent/plan.zev"}, "Súbor plan.zev sa nepodarilo prečítať"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--format", "json"});
        const CalcRun run = Calc(arguments);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        // With JSON output the failure is reported twice: as plain text on standard error and as
        // an error object on standard output, so a program reading only the JSON still learns the
        // reason.
        EXPECT_EQ(run.out.rfind("{\"error\":\"" + c.message, 0), 0u) << run.out;
    }
}

// The inputs are chosen so that an amount becomes too large to be shown as money. CSV and JSON
// must then fail just like the text output, so that whether a scenario succeeds does not depend on
// the format asked for.
TEST(ZevCalc, EveryFormatFailsWhereAWindowShowingTheFiguresWould)
{
    const struct {
        const char* what;
        std::vector<std::string> arguments;
    } cases[] = {
        {"the difference of the best form does not fit the money text",
         {"--field", "3=42", "--field", "4=0", "--field", "6=-3,07E17", "--field", "20=150",
          "--field", "17=100"}},
        {"a retirement row (pension plus drawdown) does not fit the money text",
         {"--field", "3=42", "--field", "4=2", "--field", "16=3,23E13", "--periods",
          "1=2008:2010:3,42;2011:2011:-505,79", "--periods", "3=2008:2009:1,09E9;2010:2011:-100",
          "--shares", "100,100", "--current-prices"}},
    };
    for (const auto& c : cases) {
        // Both streams are compared whole here, not by prefix: no partial table may have been
        // written before the failure was noticed. Only JSON puts anything on standard output,
        // namely its error object.
        for (const char* format : {"text", "json", "csv"}) {
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end(), {"--format", format});
            const CalcRun run = Calc(arguments);
            EXPECT_EQ(run.status, 1) << c.what << ", " << format;
            EXPECT_EQ(run.err, "Floating point overflow\n") << c.what << ", " << format;
            const std::string expectedOut =
                std::string(format) == "json" ? "{\"error\":\"Floating point overflow\"}\n" : "";
            EXPECT_EQ(run.out, expectedOut) << c.what << ", " << format;
        }
    }
}

TEST(ZevCalc, AnEntryNoWindowShowsIsWrittenAsNullWhenItIsNotFinite)
{
    // Pension year 17 lies after the last one shown and divides by a huge inflation factor.
    const CalcRun run = Calc({"--periods", "1=2008:2045:3,42;2046:2046:1E306", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("\"EmployeePension\":[");
    ASSERT_NE(at, std::string::npos);
    std::size_t entry = at + std::string("\"EmployeePension\":[").size();
    // Moves past 16 commas, one for each retirement year shown, to the start of the 17th entry.
    // The comma in the expected "null," also shows that the array goes on after it.
    for (int i = 0; i < 16; ++i)
        entry = run.out.find(',', entry) + 1;
    EXPECT_EQ(run.out.substr(entry, 5), "null,") << run.out.substr(entry, 40);
    // Nothing that JSON does not know (outside the texts, which name the "zamestnanec").
    std::string numbers = run.out;
    // The word "zamestnanec" contains "nan", so the two objects that hold sentences are cut out
    // before the search. Each cut runs up to the next closing brace, which relies on these objects
    // having no nested object and no brace in their texts.
    for (const char* texts : {"\"answer\":", "\"firstMonth\":"}) {
        const std::size_t from = numbers.find(texts);
        ASSERT_NE(from, std::string::npos) << texts;
        numbers.erase(from, numbers.find('}', from) - from);
    }
    EXPECT_EQ(numbers.find("inf"), std::string::npos);
    EXPECT_EQ(numbers.find("nan"), std::string::npos);
}

TEST(ZevCalc, FarCurrentYearsFinishWithTheirOwnYearsAndABoundedRepricing)
{
    const CalcRun start = Calc({"--format", "csv"});
    ASSERT_EQ(start.status, 0) << start.err;
    // The offset 5 in "\n2008," lands on the comma after the year, so the 40 characters kept start
    // with that comma and leave the year out. That makes them comparable with rows of other years,
    // whatever the length of the year's text.
    const std::string firstFigures = start.out.substr(start.out.find("\n2008,") + 5, 40);
    for (const std::string year : {"1000000000", "2000000000", "-2000000000"}) {
        const std::string typed = year == "1000000000"   ? "1E9"
                                  : year == "2000000000" ? "2E9"
                                                         : "-2E9";
        // The step counter runs on across the runs in this process, so only the difference before
        // and after one run says anything. Setting it against an absolute figure would make the
        // test depend on which tests ran earlier.
        const std::uint64_t before = RepricingSteps();
        const CalcRun run = Calc({"--field", "12=" + typed, "--format", "csv"});
        const std::uint64_t walked = RepricingSteps() - before;
        ASSERT_EQ(run.status, 0) << typed << ": " << run.err;
        // The first shown year is the current year, in its own prices: the same figures
        // as in 2008, since every indicator moves with the years.
        EXPECT_EQ(run.out.substr(run.out.find('\n') + 1, year.size() + 1), year + ",") << typed;
        EXPECT_EQ(run.out.substr(run.out.find('\n') + 1 + year.size(), 40), firstFigures) << typed;
        // Every repricing stays inside the span of the results (38 years, a few hundred
        // amounts), nowhere near the distance to 2008.
        EXPECT_LT(walked, 1'000'000u) << typed;
    }
}

// Status 2 is for options whose form is wrong, before any calculation. Each case must leave
// standard output empty, so a script that pipes the results never receives the usage text in their
// place.
TEST(ZevCalc, WrongOptionsExitWithStatusTwoAndTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--field", "22=1"},
        {"--field", "8"},
        {"--active-wage", "5"},
        {"--periods", "6=2008:2045:1"},
        {"--periods", "1=2008:2045"},
        {"--shares", "50"},
        {"--shares", "50,101"},
        {"--format", "xml"},
        {"--base-year", "20x8"},
        {"--format"},
        // One sign at most: a plus followed by a minus is no number.
        {"--base-year", "+-2030"},
        {"--sweep", "+-5:1:1"},
        // Hostile texts: empty, huge, beyond 64 bits or the double range, garbage, long.
        {"--sweep", ""},
        {"--sweep", "1e400:1:1"},
        {"--sweep", "-9223372036854775808:9223372036854775807:1"},
        {"--sweep", "99999999999999999999:1:1"},
        {"--sweep", std::string(100000, '9')},
        {"--sweep", "::"},
        {"--periods", ""},
        {"--periods", "4="},
        {"--periods", "99999999999999999999=2008:2045:1"},
        {"--periods", "-1=2008:2045:1"},
        {"--periods", "4=2008:2045:1:5"},
        {"--periods", std::string(100000, ';')},
        {"--field", ""},
        {"--field", "=5"},
        {"--field", "-6=5"},
        {"--field", "1e400=5"},
        {"--field", std::string(100000, '6') + "=5"},
        {"--shares", ""},
        {"--shares", "1e400,50"},
        {"--shares", "-1,50"},
        {"--shares", "50,50,50"},
        {"--shares", "99999999999999999999,1"},
        {"--shares", std::string(100000, ',')},
        {"--base-year", ""},
        {"--base-year", "1e400"},
        {"--base-year", "99999999999999999999"},
        {"--base-year", "2008,5"},
        {"--base-year", std::string(100000, '1')},
        {"--bogus" + std::string(100000, 'x')},
    };
    for (const auto& arguments : cases) {
        const CalcRun run = Calc(arguments);
        // Names the failing case by its option and at most 40 characters of its value, because
        // several values here are 100000 characters long and would swamp the test log.
        const std::string shown =
            arguments[0] + " " + (arguments.size() > 1 ? arguments[1].substr(0, 40) : "");
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_NE(run.err.find("použitie: zev-calc"), std::string::npos) << shown;
        EXPECT_TRUE(run.out.empty()) << shown;
        // A clear message: the option's text is quoted cut, not whole.
        EXPECT_LT(run.err.size(), 1200U) << shown;
    }
}

// Every kind of wrong option is said in Slovak, naming the option or the text, and a
// sweep's range in the units of its field.
TEST(ZevCalc, WrongOptionsAreSaidInSlovak)
{
    // Here the message is compared exactly, while the test above only asks for the usage text. The
    // point counts follow from the range: -100 to 100 by 0,01 is 200 / 0.01 + 1 = 20001, and 1 to
    // 20000 by 1 is 20000. The last case shows the quoting limit: 40 characters, then the full
    // length in bytes.
    const struct {
        std::vector<std::string> arguments;
        std::string message; // the first line of stderr, after "zev-calc: "
    } cases[] = {
        {{"foo"}, "nečakaný argument 'foo'"},
        {{"--bogus", "x"}, "neznáma voľba '--bogus' (a 1 ďalšie)"},
        {{"--format"}, "voľba --format potrebuje hodnotu"},
        {{"--second-pillar=maybe"}, "voľba --second-pillar je prepínač bez hodnoty: 'maybe'"},
        {{"--field", "22=1"}, "číslo poľa je celé číslo od 1 do 21: '22'"},
        {{"--field", "8"}, "--field potrebuje N=TEXT: '8'"},
        {{"--shares", "50,101"}, "podiel odkladania je celé číslo od 0 do 100: '101'"},
        {{"--format", "xml"}, "--format je text, json alebo csv: 'xml'"},
        {{"--sweep", "1:2:3", "--sensitivity"},
         "--sweep a --sensitivity sú dva rôzne výstupy; zadajte jeden"},
        {{"--sweep", "1:20000:1"},
         "porovnanie príjmov má najviac 10000 bodov; 1:20000:1 ich má 20000"},
        // A rate's range in per cent, not in the hundredths the sweep counts in.
        {{"--sweep-field", "9", "--sweep", "-100:100:0,01"},
         "porovnanie poľa 9 má najviac 10000 bodov; -100:100:0,01 ich má 20001"},
        {{"--sweep-field", "9", "--sweep", "1:2:0"},
         "porovnanie poľa 9 potrebuje krok aspoň 0,01: 0"},
        {{"--sweep-field", "1", "--sweep", "70:60:1"},
         "porovnanie poľa 1 sa nesmie začínať nad svojím koncom: 70 > 60"},
        {{"--sweep", "a:b:c"},
         "porovnanie príjmov má tvar FROM:TO:STEP v celých jednotkách meny pravidiel: 'a:b:c'"},
        {{"--sweep", std::string(100, '9')},
         "porovnanie príjmov má tvar FROM:TO:STEP v celých jednotkách meny pravidiel: '" +
             std::string(40, '9') + "...' (100 bajtov)"},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        // Only the first line is compared, up to the line break. The next check then wants the
        // usage to follow on a line of its own, so the message may not run on into it.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "zev-calc: " + c.message);
        EXPECT_NE(run.err.find("\npoužitie: zev-calc"), std::string::npos) << run.err;
    }
}

TEST(ZevCalc, OptionsTheProgramRefusesFailWithItsMessage)
{
    // Options that are well formed, with values the program itself refuses: status 1 and
    // the program's message, never an abort.
    std::string manyRows;
    // Builds 201 rows of one year each, "2008:2008:1;2009:2009:1;" and so on, which is one more
    // than the 200 allowed. The semicolon goes before each row but the first, so there is no empty
    // row at the end that could cause a different error.
    for (int i = 0; i < 201; ++i)
        manyRows +=
            (i > 0 ? ";" : "") + std::to_string(2008 + i) + ":" + std::to_string(2008 + i) + ":1";
    // The line between status 1 and 2 is the shape of the text. "1=:2045:1" has its three parts,
    // so the empty year is refused by the program as a value, whereas "1=2008:2045" lacks a part
    // and is a wrong option. Also, 1e400 does not fit a double and is refused as text, while 1E308
    // does fit and overflows only in the calculation.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--periods", "4=2008:2045:1e400"}, "'1e400' is not a valid floating point value"},
        {{"--periods", "1=2008:99999999999:1"}, "'99999999999' is not a valid integer value"},
        {{"--periods", "1=:2045:1"}, "'' is not a valid integer value"},
        {{"--periods", "1=" + manyRows}, "Zadať možno najviac 200 období"},
        {{"--periods", "1=2008:2045:1E308"}, "Floating point overflow"},
        {{"--field", "6=1e400"}, "'1e400' is not a valid floating point value"},
        {{"--field", "6=-1e400"}, "'-1e400' is not a valid floating point value"},
        {{"--field", "6="}, "'' is not a valid floating point value"},
        {{"--field", "12=2147483647"}, "Rok výpočtu je mimo povoleného rozsahu"},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments[1].substr(0, 40);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0U) << run.err.substr(0, 200);
    }
    // Extreme base years are kept within the sliders' range, in a single run and a sweep.
    for (const char* year : {"-9223372036854775808", "9223372036854775807"})
        for (const bool sweep : {false, true}) {
            std::vector<std::string> arguments = {"--base-year", year};
            if (sweep)
                arguments.insert(arguments.end(), {"--sweep", "20000:20000:1"});
            const CalcRun run = Calc(arguments);
            EXPECT_EQ(run.status, 0) << year << (sweep ? " sweep" : "") << run.err;
        }
}

TEST(ZevCalc, HelpAndVersionAnswerAndExitWithZero)
{
    const CalcRun help = Calc({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty());
    for (const char* option :
         {"--scenario", "--field", "--second-pillar", "--active-wage", "--periods",
          "--current-prices", "--base-year", "--shares", "--format", "--save-scenario", "--sweep"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The format option is added on purpose: the version is answered as plain text all the same,
    // and no calculation result takes its place.
    const CalcRun version = Calc({"--version", "--format", "json"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("zev-calc ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("License GPLv3+: GNU GPL version 3 or later"), std::string::npos)
        << version.out;
}

// The range has three points, 91000, 91100 and 91200, but the change of the best form is expected
// at 91080. The break-even is therefore searched for between two points and not just reported at
// the first point after the change.
TEST(ZevCalc, ASweepPrintsEveryIncomeAndTheBreakEvensInEveryFormat)
{
    // Around the income at which the company owner overtakes the sole trader, spent box.
    const CalcRun json = Calc({"--sweep", "91000:91200:100", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(
        json.out.rfind("{\"field\":6,\"points\":[{\"income\":91000,\"spent\":{\"Employee\":", 0),
        0u)
        << json.out.substr(0, 120);
    EXPECT_NE(json.out.find("\"breakEven\":{\"spent\":[{\"income\":91080,\"from\":\"SoleTrader\","
                            "\"to\":\"CompanyOwner\"}]"),
              std::string::npos)
        << json.out;
    // The point equals the single run at that income.
    const CalcRun single = Calc({"--field", "6=91100", "--format", "json"});
    const std::size_t at = json.out.find("{\"income\":91100,");
    ASSERT_NE(at, std::string::npos);
    // The form names occur in several objects of the single run's JSON, so the text is cut twice,
    // first at "spentTotals" and then at "WholeLife" after it. Without that, NumberAfter would
    // read the first Employee figure it met, which need not be the whole-life one.
    const std::string totals = single.out.substr(single.out.find("\"spentTotals\""));
    const std::string wholeLife = totals.substr(totals.find("\"WholeLife\""));
    // The part of the sweep starting at the point begins with its "spent" object, so the first
    // match of each name is the spent total. The equality is exact: a sweep has to compute the
    // same as a single run, not something close to it.
    for (const char* form : {"Employee", "SoleTrader", "CompanyOwner"})
        EXPECT_EQ(NumberAfter(json.out.substr(at), form), NumberAfter(wholeLife, form)) << form;

    const CalcRun csv = Calc({"--sweep", "91000:91200:100", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(
        csv.out.rfind(
            "income,spentEmployee,spentSoleTrader,spentCompanyOwner,spentBest,savingEmployee,", 0),
        0u);
    EXPECT_NE(csv.out.find("\n91100,"), std::string::npos);
    EXPECT_NE(csv.out.find(",CompanyOwner,"), std::string::npos);

    const CalcRun text = Calc({"--sweep", "91000:91200:100"});
    ASSERT_EQ(text.status, 0) << text.err;
    // One blank before the currency, in the running text and in the table's columns.
    EXPECT_NE(text.out.find(
                  "zmeny najlepšej formy:\n  od 91 080 Sk: živnostník -> s.r.o. s jednou osobou"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\n     91 000 Sk    "), std::string::npos) << text.out;
}

// The answer of a single run, in both boxes, against that run's own whole-life totals and a
// sweep of the range the answer looks in: the best form, its lead over the employee (or,
// when the employee is best, over the better of the others), the next change above the
// entered income. At the defaults the sole trader wins; at 150 000 Sk the company owner; at
// 3 000 Sk the employee.
TEST(ZevCalc, TheAnswerNamesTheBestFormItsLeadAndTheNextChange)
{
    using Json = nlohmann::json;
    const struct {
        std::vector<std::string> options;
        std::int64_t income;
        TLegalForm bestSpent;
    } cases[] = {
        {{}, 20443, TLegalForm::SoleTrader},
        {{"--field", "6=150000"}, 150000, TLegalForm::CompanyOwner},
        {{"--field", "6=3000"}, 3000, TLegalForm::Employee},
        {{"--field", "6=60000", "--current-prices", "--shares", "20,80"},
         60000,
         TLegalForm::SoleTrader},
    };
    // Both arrays are indexed by the legal form, in the order employee, sole trader, company
    // owner. The test casts TLegalForm to an index below, so these orders and the enumeration's
    // must stay the same.
    const std::array<const char*, 3> names = {"zamestnanec", "živnostník", "s.r.o."};
    const std::array<const char*, 3> keys = {"Employee", "SoleTrader", "CompanyOwner"};
    const std::filesystem::path saved =
        std::filesystem::temp_directory_path() / "zev-calc-answer-scenario.zev";
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.options;
        // The scenario is saved in the same run that gives the answer, so the sensitivity computed
        // from the file belongs to exactly these inputs, including the options for prices and
        // shares.
        arguments.insert(arguments.end(), {"--format", "json", "--save-scenario", saved.string()});
        const CalcRun run = Calc(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json json = Json::parse(run.out);
        // What decides the verdict of the scenario the answer was given for, as the windows
        // compute it.
        const TSensitivity sensitivity = ComputeSensitivity(LoadScenarioFile(saved.string()));
        std::filesystem::remove(saved);

        // The sweep uses the same range the answer searches, for this income. With another range
        // or step the list of changes, and the upper end named when there is none, could differ
        // from what the sentence says.
        const TSweepRange range = AnswerRange(c.income);
        std::vector<std::string> sweepArguments = c.options;
        sweepArguments.insert(sweepArguments.end(),
                              {"--sweep",
                               std::to_string(range.From) + ":" + std::to_string(range.To) + ":" +
                                   std::to_string(range.Step),
                               "--format", "json"});
        const CalcRun sweepRun = Calc(sweepArguments);
        ASSERT_EQ(sweepRun.status, 0) << sweepRun.err;
        const Json sweep = Json::parse(sweepRun.out);

        for (const auto& [box, totalsKey, words] :
             {std::tuple{"spent", "spentTotals", kSpentBoxWords},
              std::tuple{"saving", "savingTotals", kSavingBoxWords}}) {
            const std::string answer = json["answer"][box].get<std::string>();
            SCOPED_TRACE(answer);
            EXPECT_EQ(answer.rfind("Pri príjme " + MoneyInText(static_cast<double>(c.income)) +
                                       " mesačne, " + words + ", vychádza ",
                                   0),
                      0u);
            std::array<double, 3> whole{};
            for (std::size_t f = 0; f < 3; ++f)
                whole[f] = json[totalsKey]["WholeLife"][keys[f]].get<double>();
            std::size_t best = 0;
            for (std::size_t f = 1; f < 3; ++f)
                if (whole[f] >= whole[best])
                    best = f;
            if (std::string(box) == "spent") {
                EXPECT_EQ(best, static_cast<std::size_t>(c.bestSpent));
            }
            // The winner is compared with the employee, index 0, unless the employee is the
            // winner; then the better of the other two is taken, and the company owner if they are
            // equal.
            std::size_t other = 0;
            if (best == 0)
                other = whole[2] >= whole[1] ? 2 : 1;
            // A lead under 2 % of the other's total is told as nearly equal.
            const double lead = whole[best] - whole[other];
            const std::string verdict =
                lead < 0.02 * std::fabs(whole[other])
                    ? std::string("takmer rovnako ") + names[best] + " ako " + names[other] + ": o "
                    : std::string("najlepšie ") + names[best] + ": za celý život o " +
                          MoneyInText(lead) + " viac ako " + names[other] + " (";
            EXPECT_NE(answer.find(verdict), std::string::npos) << verdict;
            if (lead < 0.02 * std::fabs(whole[other])) {
                EXPECT_NE(answer.find(" lepšie, za celý život o " + MoneyInText(lead) + " viac."),
                          std::string::npos);
            }

            // The next change above the entered income, or none up to the end of the range.
            std::string next;
            for (const Json& change : sweep["breakEven"][box]) {
                // Strictly greater, since a change at the entered income itself has already
                // happened and is part of the verdict. The loop stops at the first match, which
                // relies on the sweep listing its changes by rising income.
                if (change["income"].get<std::int64_t>() > c.income) {
                    next = " od " + MoneyInText(change["income"].get<double>()) + ".";
                    break;
                }
            }
            if (next.empty())
                next = " Pri vyšších príjmoch až do " +
                       MoneyInText(static_cast<double>(sweep["points"].back()["income"])) +
                       " sa to nemení.";
            // Then the clause of what decides the verdict in place of the full stop, as the
            // windows state it.
            const std::string clause = SureClause(
                sensitivity, std::string(box) == "spent" ? TTotalsBox::Spent : TTotalsBox::Saving);
            ASSERT_EQ(clause.rfind("; ", 0), 0U) << clause;
            // Drops the full stop that ends the sentence about the next change and joins the
            // clause there, which is why the clause has to begin with "; ".
            const std::string end = next.substr(0, next.size() - 1) + clause;
            // Compares only the end of the answer. Taking the smaller of the two lengths keeps the
            // start position from going below zero when the answer is shorter than expected, so
            // that case is reported as a mismatch instead of throwing.
            EXPECT_EQ(answer.substr(answer.size() - std::min(answer.size(), end.size())), end);
        }

        // The text output: both sentences right after the two boxes, then the first month,
        // before the year table.
        const CalcRun text = Calc(c.options);
        ASSERT_EQ(text.status, 0) << text.err;
        // The expected passage is built from the JSON run's own sentences, so both formats must
        // word them identically. It is one unbroken text from the legend of the boxes to the
        // heading of the year table, which fixes the order and the blank lines as well.
        EXPECT_NE(text.out.find("(* najlepšia forma)\n\n" +
                                json["answer"]["spent"].get<std::string>() + "\n" +
                                json["answer"]["saving"].get<std::string>() + "\n" +
                                json["firstMonth"]["text"].get<std::string>() + "\n\n" +
                                kTableBasisNote + "\nrok "),
                  std::string::npos)
            << text.out.substr(0, 1500);
    }
}

// Where nothing is computed, zev-calc fails as the single run of the same inputs does:
// status 1 and its message on stderr, in every format. The sensitivity when the entered
// run fails, a sweep when every point fails.
TEST(ZevCalc, NothingComputedIsAFailureInEveryOutput)
{
    const std::vector<std::string> failing = {"--rules", "SK-2026", "--field",
                                              "1=62",    "--field", "3=62"};
    // The single run supplies the reference message, so the test does not repeat its wording and
    // stays valid if that changes. The two ASSERTs make sure there really is a failure with a text
    // to compare against.
    const CalcRun single = Calc(failing);
    ASSERT_EQ(single.status, 1);
    ASSERT_FALSE(single.err.empty());
    for (const std::vector<std::string>& output :
         {std::vector<std::string>{"--sensitivity"},
          std::vector<std::string>{"--sweep", "1000:3000:1000"},
          std::vector<std::string>{"--sweep", "1:3:1", "--sweep-field", "9"}}) {
        for (const char* format : {"text", "csv", "json"}) {
            std::vector<std::string> arguments = failing;
            arguments.insert(arguments.end(), output.begin(), output.end());
            arguments.insert(arguments.end(), {"--format", format});
            const CalcRun run = Calc(arguments);
            SCOPED_TRACE(output.back() + " " + format);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, single.err);
        }
    }
    // A sweep with a point that is computed succeeds.
    std::vector<std::string> arguments = failing;
    // Sweeps field 1 over 60, 62 and 64. The value 62 is the one that fails above, so success has
    // to come from one of its neighbours; one computed point is enough for status 0.
    arguments.insert(arguments.end(), {"--sweep", "60:64:2", "--sweep-field", "1"});
    const CalcRun some = Calc(arguments);
    EXPECT_EQ(some.status, 0) << some.err;
}

// The cells of a CSV text as RFC 4180 reads them: rows by LF outside quotes, cells by
// commas outside quotes, doubled quotes inside quotes as one.
std::vector<std::vector<std::string>> CsvCells(const std::string& text)
{
    // Starts with one row holding one empty cell, so rows.back().back() is valid from the first
    // character on. Commas add a cell and line breaks add a row, each again with an empty cell
    // ready to be filled.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the extra ++i skips its second
            // half. Looking ahead must come before the closing case: otherwise the text 4""0,1
            // would leave the quoted state at the first quote and its comma could be taken for a
            // cell border.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    // A text ending in a line break leaves one started row with a single empty cell, which is no
    // record and is removed. Empty input therefore gives no rows at all.
    if (rows.back().size() == 1 && rows.back()[0].empty())
        rows.pop_back();
    return rows;
}

TEST(ZevCalc, ASweepsCsvQuotesAMessageWithCommasAndQuotes)
{
    // Each case needs quoting for a different reason: a quote together with a comma, commas or
    // plain text in a long message, and a line break inside the typed value. Each message must
    // come back unchanged after the reading above.
    const struct {
        const char* field;
        std::string message;
    } cases[] = {
        {"1=4\"0,1", "'4\"0,1' is not a valid floating point value"},
        {"3=300", "Výpočet zvládne najviac 199 rokov do dôchodku, 198 rokov poberania dôchodku "
                  "a spolu najviac 200 rokov."},
        {"8=a\nb", "'a\nb' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc({"--field", c.field, "--sweep", "1000:1001:1", "--format", "csv"});
        // No point computed: a failure, with every point's message in the table.
        EXPECT_EQ(run.status, 1) << run.err;
        const auto rows = CsvCells(run.out);
        // Two swept points and the heading make three rows. In the case with a line break in the
        // message this count would rise if the cell were not quoted.
        ASSERT_EQ(rows.size(), 3U) << run.out;
        for (const auto& row : rows)
            EXPECT_EQ(row.size(), 10U) << run.out;
        EXPECT_EQ(rows[1][0], "1000");
        EXPECT_EQ(rows[1][9], c.message);
        EXPECT_EQ(rows[2][9], c.message);
    }
    // A cell that needs no quoting is written as it is.
    const CalcRun plain = Calc({"--field", "8=x", "--sweep", "1000:1000:1", "--format", "csv"});
    // The nine commas leave the figure cells between the income and the message empty, so the
    // message stands in the tenth cell, index 9 above, as it would in a table with figures.
    EXPECT_NE(plain.out.find("\n1000,,,,,,,,,'x' is not a valid floating point value\n"),
              std::string::npos)
        << plain.out;
}

TEST(ZevCalc, ASweepSavesTheScenarioItSweeps)
{
    // The process number in the folder name keeps test programs running at the same time apart.
    // Whatever an earlier run with the same number left behind is removed first.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zev_calc_sweep_save_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "s.zev").string();
    const std::vector<std::string> entered = {
        "--field",  "8=4",   "--periods",   "4=2008:2020:1;2021:2045:2",
        "--shares", "30,70", "--base-year", "2020"};
    std::vector<std::string> saving = entered;
    saving.insert(saving.end(), {"--sweep", "20000:40000:10000", "--save-scenario", file});
    const CalcRun swept = Calc(saving);
    ASSERT_EQ(swept.status, 0) << swept.err;
    ASSERT_TRUE(std::filesystem::exists(file));
    // The file holds what was swept: sweeping it again gives the same, and so does a single
    // run of it with what was typed.
    const CalcRun again = Calc({"--scenario", file, "--sweep", "20000:40000:10000"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, swept.out);
    std::vector<std::string> single = entered;
    single.insert(single.end(), {"--format", "json"});
    // The direct run has no swept income among its options. Equal JSON, which includes the texts
    // of the wage fields, means that the file keeps the entered income and not one of the points
    // 20000, 30000 or 40000.
    EXPECT_EQ(Calc({"--scenario", file, "--format", "json"}).out, Calc(single).out);
    // A file that cannot be written: the program's failure, nothing printed.
    const CalcRun unwritable =
        Calc({"--sweep", "20000:20000:1", "--save-scenario", (folder / "none" / "s.zev").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(unwritable.out.empty());
    EXPECT_NE(unwritable.err.find("s.zev"), std::string::npos) << unwritable.err;
    std::filesystem::remove_all(folder);
}

TEST(ZevCalc, ASweepPointEqualsTheSingleRunWithTheSameBaseYear)
{
    // A base year given, and the default base year of a current year before 2008: both
    // must be those of the single run, whose sliders the recalculation has set.
    const std::vector<std::vector<std::string>> cases = {{"--base-year", "2030"},
                                                         {"--field", "12=1990"}};
    for (const auto& extra : cases) {
        // From and to are equal, which gives a sweep of exactly one point. The first match of each
        // form name is then that point's spent total, and the sweep's output needs no cutting as
        // the single run's does.
        std::vector<std::string> sweep = {"--sweep", "25000:25000:1", "--format", "json"};
        sweep.insert(sweep.end(), extra.begin(), extra.end());
        std::vector<std::string> single = {"--field", "6=25000", "--format", "json"};
        single.insert(single.end(), extra.begin(), extra.end());
        const CalcRun swept = Calc(sweep);
        const CalcRun one = Calc(single);
        ASSERT_EQ(swept.status, 0) << swept.err;
        ASSERT_EQ(one.status, 0) << one.err;
        const std::string totals = one.out.substr(one.out.find("\"spentTotals\""));
        const std::string wholeLife = totals.substr(totals.find("\"WholeLife\""));
        for (const char* form : {"Employee", "SoleTrader", "CompanyOwner"})
            EXPECT_EQ(NumberAfter(swept.out, form), NumberAfter(wholeLife, form))
                << extra[1] << " " << form;
    }
}

TEST(ZevCalc, ASweepReportsFailedIncomesAndGoesOn)
{
    const CalcRun run =
        Calc({"--sweep", "20000:300000000000000000:149999999999990000", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("{\"income\":20000,\"spent\":"), std::string::npos);
    EXPECT_NE(run.out.find("{\"income\":150000000000010000,\"error\":\"Floating point overflow\"}"),
              std::string::npos)
        << run.out;
}

TEST(ZevCalc, ABadSweepRangeIsAWrongOption)
{
    // The cases are a start above the end, too many points, a step of zero, a missing step and
    // letters for numbers.
    for (const char* range : {"5:1:1", "1:100000:1", "1:10:0", "1:10", "a:b:c"}) {
        const CalcRun run = Calc({"--sweep", range});
        EXPECT_EQ(run.status, 2) << range;
        EXPECT_NE(run.err.find("použitie: zev-calc"), std::string::npos) << range;
        EXPECT_TRUE(run.out.empty()) << range;
    }
    // A count of points beyond 64 bits is said as it is.
    const CalcRun widest = Calc({"--sweep", "-9223372036854775808:9223372036854775807:1"});
    EXPECT_EQ(widest.err.rfind("zev-calc: porovnanie príjmov má najviac 10000 bodov; "
                               "-9223372036854775808:9223372036854775807:1 ich má "
                               "18446744073709551616\n",
                               0),
              0U)
        << widest.err;
}

// Another field swept: the JSON gives each point's and each break-even's value in the
// field's unit, CSV and text name the field, and every point is the single run with that
// value typed.
TEST(ZevCalc, ASweepOfAnotherFieldGivesValuesInEveryFormat)
{
    using Json = nlohmann::json;
    const std::vector<std::string> common = {"--rules", "SK-2026", "--field",       "7=1000",
                                             "--sweep", "3:6:0,5", "--sweep-field", "9"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = common;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Calc(arguments);
    };
    const CalcRun json = with({"--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const Json doc = Json::parse(json.out);
    EXPECT_EQ(doc["field"], 9);
    // From 3 to 6 by 0,5 there are 6 steps and so 7 points; index 1 is 3.5. The value is typed
    // with a decimal comma but written in JSON and CSV with a point.
    ASSERT_EQ(doc["points"].size(), 7U);
    EXPECT_FALSE(doc["points"][0].contains("income"));
    EXPECT_EQ(doc["points"][1]["value"].get<double>(), 3.5);
    // Wage growth changes the verdict between 4 % and 4,5 %, to 0,01 points.
    ASSERT_EQ(doc["breakEven"]["spent"].size(), 1U);
    const double at = doc["breakEven"]["spent"][0]["value"].get<double>();
    EXPECT_GT(at, 4.0);
    EXPECT_LE(at, 4.5);
    for (const double value : {3.5, at}) {
        char text[16];
        // Turns the number back into what a user would type: 3.5 becomes "3.50" and then "3,50".
        // Two decimals are enough because the break-even is found to 0,01.
        std::snprintf(text, sizeof text, "%.2f", value);
        std::string typed = text;
        typed[typed.find('.')] = ',';
        const CalcRun single = Calc({"--rules", "SK-2026", "--field", "7=1000", "--field",
                                     "9=" + typed, "--format", "json"});
        ASSERT_EQ(single.status, 0) << single.err;
        const Json one = Json::parse(single.out);
        for (const Json& point : doc["points"])
            if (point["value"].get<double>() == value) {
                EXPECT_EQ(point["spent"]["SoleTrader"],
                          one["spentTotals"]["WholeLife"]["SoleTrader"]);
            }
        // The single run at the break-even value must already name the new best form. The
        // break-even is thus the first value at which the change has taken place, not the last one
        // before it.
        if (value == at) {
            EXPECT_EQ(one["numbers"]["spent"]["best"], doc["breakEven"]["spent"][0]["to"]);
        }
    }
    const CalcRun csv = with({"--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("value,", 0), 0U) << csv.out;
    EXPECT_NE(csv.out.find("\n3.5,"), std::string::npos);
    const CalcRun text = with({});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("nominálny rast miezd v % (pole 9), celoživotné súčty\n", 0), 0U);
    EXPECT_NE(text.out.find("         3,5 %"), std::string::npos) << text.out;

    // Four wrong uses: a step finer than the field's 0,01, a field that cannot be swept, a sweep
    // field without a sweep, and two kinds of output at once.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--sweep", "3:6:0,001", "--sweep-field", "9"},
          std::vector<std::string>{"--sweep", "1:2:1", "--sweep-field", "12"},
          std::vector<std::string>{"--sweep-field", "9"},
          std::vector<std::string>{"--sweep", "1:2:1", "--sensitivity"}}) {
        const CalcRun run = Calc(wrong);
        EXPECT_EQ(run.status, 2) << wrong[1];
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(ZevCalc, TheSensitivityListsEveryAssumptionWithItsEnds)
{
    using Json = nlohmann::json;
    const CalcRun run =
        Calc({"--rules", "SK-2026", "--field", "7=1000", "--sensitivity", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json doc = Json::parse(run.out);
    // The rows are expected in exactly this order of field numbers. The two wage fields 6 and 7
    // and the current year, field 12, are among those that do not appear, so a newly listed field
    // has to be added here at its place.
    const std::vector<int> fields = {1, 2, 3, 4, 5, 8, 9, 10, 11, 17, 18, 19, 20, 21};
    ASSERT_EQ(doc["sensitivity"].size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Json& row = doc["sensitivity"][i];
        EXPECT_EQ(row["field"], fields[i]);
        for (const char* end : {"low", "entered", "high"}) {
            ASSERT_TRUE(row[end].contains("value")) << end;
            EXPECT_TRUE(row[end]["best"].contains("spent"));
            EXPECT_TRUE(row[end]["best"].contains("saving"));
            EXPECT_GE(row[end]["lead"]["spent"].get<double>(), 0.0);
        }
    }
    // Wage growth: 3 points either way of 5,79 %, and the high end is the single run there.
    const Json& growth = doc["sensitivity"][6];
    EXPECT_EQ(growth["low"]["value"].get<double>(), 2.79);
    EXPECT_EQ(growth["high"]["value"].get<double>(), 8.79);
    const Json high = Json::parse(
        Calc({"--rules", "SK-2026", "--field", "7=1000", "--field", "9=8,79", "--format", "json"})
            .out);
    EXPECT_EQ(growth["high"]["best"]["spent"], high["numbers"]["spent"]["best"]);
    EXPECT_EQ(doc["sentences"]["spent"].get<std::string>().rfind("Verdikt by sa zmenil ", 0), 0U);

    const CalcRun csv =
        Calc({"--rules", "SK-2026", "--field", "7=1000", "--sensitivity", "--format", "csv"});
    ASSERT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out.rfind("field,lowValue,lowSpentBest,", 0), 0U) << csv.out;
}

TEST(ZevCalc, TheBaseYearStaysWithinTheSlidersRange)
{
    const CalcRun far = Calc({"--base-year", "2046", "--format", "csv"});
    const CalcRun beyond = Calc({"--base-year", "3000", "--format", "csv"});
    const CalcRun before = Calc({"--base-year", "1900", "--format", "csv"});
    const CalcRun start = Calc({"--format", "csv"});
    ASSERT_EQ(far.status, 0);
    // 2046 and 3000 give the same output, so both end at the upper limit of the range. 1900 is
    // raised to the lower limit, which is the base year used when none is given. The last check
    // shows that the base year changes the figures at all, without which the two equalities would
    // prove nothing.
    EXPECT_EQ(far.out, beyond.out);
    EXPECT_EQ(before.out, start.out);
    EXPECT_NE(far.out, start.out);
}

} // namespace
} // namespace zev
