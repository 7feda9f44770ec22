// Scenario files: what is kept, how it comes back, and every kind of file that is refused.

#include "flow/scenario.h"

#include "base/failure.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/period_confirmation.h"
#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::FailureOf;
using testing::kNoFailure;
using Json = nlohmann::ordered_json;

// A model with something changed everywhere: fields, all five tables in use, field 7
// driving field 6, both pillars.
struct ChangedModel {
    // Declared before the model that is bound to it, so that it is built first and destroyed last.
    std::unique_ptr<TEngineState> engine = std::make_unique<TEngineState>();
    TInputModel model{*engine};
    ChangedModel()
    {
        // The start-up has to come first: the texts typed afterwards are then changes to a running
        // program and not its defaults.
        model.StartUp();
        model.Type(field::CurrentAge, "35");
        model.Type(field::Inflation, "2,5");
        model.Type(field::OwnerSalary, "12000");
        model.SelectSecondPillar(true);
        // One list of rows for each indicator, in the order of the indicator numbers; the first
        // belongs to inflation, whose second row is looked up again in the saved file.
        const std::vector<std::vector<TPeriodRowTexts>> tables = {
            {{"2008", "2015", "3"}, {"2016", "2030", "2,5"}},
            {{"2008", "2050", "4"}},
            {{"2008", "2020", "7"}},
            {{"2008", "2040", "1,5"}},
            {{"2008", "2030", "5,25"}},
        };
        for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
            // Indicators count from 1 and the list from 0. The rows are copied, so the list stays
            // as written whatever the confirmation does with them.
            auto rows = tables[static_cast<std::size_t>(indicator - 1)];
            model.OpenEditor(indicator);
            model.ConfirmEditor(indicator, rows);
        }
        // Typing alone gives the field its text; entering it as a wage field makes it the one that
        // drives, which the test below sees as ActiveWage 7.
        model.Type(field::OwnerIncome, "45000");
        model.EnterWageField(field::OwnerIncome);
        model.Type(field::RetirementAge,
                   "64"); // after the confirmations: the single periods are stale
    }
};

// The three windows get different values, so a saved file that mixed them up would no longer
// compare equal. The last two numbers of each window add up to 100.
std::array<TWindowControls, 3> ChangedControls()
{
    return {TWindowControls{false, 2030, 30, 70, false}, TWindowControls{true, 2050, 0, 100, true},
            TWindowControls{true, 2008, 55, 45, false}};
}

TEST(Scenario, KeepsEverythingTheUserEnteredAndPutsItBack)
{
    ChangedModel changed;
    const TScenario scenario = CaptureScenario(changed.model, ChangedControls());
    // The field keeps its typed text with the comma, while the period row keeps a number, 2.5. The
    // file makes the same distinction between "fields" and "periods".
    EXPECT_EQ(scenario.Texts[field::Inflation], "2,5");
    EXPECT_EQ(scenario.ActiveWage, 7);
    EXPECT_FALSE(scenario.DefaultPeriodsWritten);
    ASSERT_EQ(scenario.Periods[0].size(), 3u); // two confirmed rows and the one added to the end
    EXPECT_EQ(scenario.Periods[0][1].Value, 2.5);

    const std::string text = ScenarioToJson(scenario);
    const Json json = Json::parse(text);
    EXPECT_EQ(json["format"], "zev-scenario");
    EXPECT_EQ(json["version"], 2);
    EXPECT_EQ(json["fields"]["8"], "2,5"); // as typed, with its decimal comma
    // Numbers in a row are written with a decimal point, as JSON needs, unlike the field text
    // above.
    EXPECT_EQ(json["periods"]["inflation"]["rows"][1], Json::parse("[2016, 2030, 2.5]"));
    EXPECT_EQ(json["windows"]["numbers"]["prices"], "current");

    const TScenario read = ScenarioFromJson(text, "a.zev");
    EXPECT_TRUE(read == scenario);

    // Applied to a fresh program, it is the same program again.
    auto engine = std::make_unique<TEngineState>();
    // The second program only goes through its start-up, so whatever matches afterwards came from
    // the file.
    TInputModel fresh(*engine);
    fresh.StartUp();
    ApplyScenario(fresh, read);
    // The controls are passed in because they belong to the windows and not to the model; with
    // those just read, the whole scenario can be compared.
    EXPECT_TRUE(CaptureScenario(fresh, read.Windows) == scenario);
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        EXPECT_EQ(engine->Table(indicator), changed.engine->Table(indicator)) << indicator;
        EXPECT_TRUE(fresh.OwnPeriodsShown(indicator)) << indicator;
    }
    // The shades follow from what was applied: field 7 drives, field 6 is derived, and field 8 has
    // periods of its own.
    EXPECT_EQ(fresh.Shade(6), TFieldShade::Inactive);
    EXPECT_EQ(fresh.Shade(7), TFieldShade::Active);
    EXPECT_EQ(fresh.Shade(8), TFieldShade::OwnPeriods);
}

// A good file with one thing changed by `edit`.
std::string Edited(const std::function<void(Json&)>& edit)
{
    // Builds a new model for each call, so edits do not add up. The text is written without line
    // breaks or blanks between items, which matters to those who search it.
    ChangedModel changed;
    Json json = Json::parse(ScenarioToJson(CaptureScenario(changed.model, ChangedControls())));
    edit(json);
    return json.dump();
}

// A good file with `raw` written in place of the text "@" that `edit` puts somewhere: for
// what the JSON library cannot write itself, such as numbers beyond the double range.
std::string EditedRaw(const std::function<void(Json&)>& edit, const std::string& raw)
{
    // The edit must place the text "@" somewhere. If it does not, find returns npos and replace
    // throws std::out_of_range.
    std::string text = Edited(edit);
    const auto at = text.find("\"@\"");
    // The three characters are the sign and both its quotes, so raw ends up as a bare JSON value
    // and not inside a string.
    text.replace(at, 3, raw);
    return text;
}

// The reason given for the number `raw` in `text`, shown as `shown`: where it ends,
// counted from 1.
std::string OutOfRange(const std::string& text, const std::string& raw, const std::string& shown)
{
    // find counts from 0, so adding the length gives the position of the last character counted
    // from 1: a number of 5 characters found at 10 ends at character 15. The first match counts,
    // so raw must not occur earlier in the text.
    return "číslo \"" + shown + "\" (znak " + std::to_string(text.find(raw) + raw.size()) +
           ") leží mimo rozsahu";
}

// A good file whose inflation table holds `rows` rows.
std::string WithRows(std::size_t rows)
{
    std::string many;
    // A row with its comma takes 16 characters, so a million rows need 16 MB; reserving that once
    // avoids growing the string again and again.
    many.reserve(rows * 16);
    for (std::size_t r = 0; r < rows; ++r)
        many += "[2008,2008,1.5],";
    // Drops the comma after the last row. The string must not be empty here, so at least one row
    // is needed.
    many.pop_back();
    return EditedRaw([](Json& j) { j["periods"]["inflation"]["rows"] = "@"; }, "[" + many + "]");
}

TEST(Scenario, RefusesEveryKindOfBadFileWithItsReason)
{
    const std::string prefix = "Súbor moj.zev nie je scenár ZEV: ";
    // Each reason belongs to the first check that fails, so the cases also pin an order. A
    // position in JSON is counted from 1 and may lie just past the end: the first text has 11
    // characters and fails at 12. The text of 16 million brackets passes the size check and is
    // stopped by its depth. The format with a NUL is built with an explicit length of 9, as the
    // string would otherwise end at the NUL.
    const struct {
        const char* what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"not JSON", "{\"format\": ", "obsah nie je platný JSON (znak 12)"},
        {"not an object", "[1, 2]", "obsah nie je objekt JSON"},
        {"a file beyond the size of any scenario", std::string(100 * 1024 * 1024, ' '),
         "je priveľký"},
        {"16 MB of [", std::string(16000000, '['), "položky sú vnorené hlbšie ako 32 úrovní"},
        {"nesting deep in an unknown member",
         EditedRaw([](Json& j) { j["author"] = "@"; }, std::string(33, '[') + std::string(33, ']')),
         "položky sú vnorené hlbšie ako 32 úrovní"},
        {"too many members",
         EditedRaw([](Json& j) { j["author"] = "@"; },
                   [] {
                       // 200000 members are twice the number of values a scenario may hold. They
                       // sit in an item the program does not know, so the limit counts those too.
                       std::string members;
                       for (int k = 0; k < 200000; ++k)
                           members += "\"k" + std::to_string(k) + "\":0,";
                       // Turns the comma after the last member into the closing brace.
                       members.back() = '}';
                       return "{" + members;
                   }()),
         "obsahuje viac ako 100 000 hodnôt"},
        {"another format", Edited([](Json& j) { j["format"] = "zev-profil"; }),
         "formát je \"zev-profil\" namiesto \"zev-scenario\""},
        {"a format of 15 MB", Edited([](Json& j) { j["format"] = std::string(15000000, 'x'); }),
         "formát je \"" + std::string(40, 'x') + "…\" namiesto \"zev-scenario\""},
        {"a long format of wide characters", Edited([](Json& j) {
             // 100 characters of two bytes each. The message keeps 40 of them, so it is cut by
             // characters; a cut after 40 bytes would show half as many.
             std::string wide;
             for (int k = 0; k < 50; ++k)
                 wide += "čž";
             j["format"] = wide;
         }),
         [] {
             // 20 pairs are the 40 characters that stay before the ellipsis.
             std::string shown;
             for (int k = 0; k < 20; ++k)
                 shown += "čž";
             return "formát je \"" + shown + "…\" namiesto \"zev-scenario\"";
         }()},
        {"a format with a NUL and a quote",
         Edited([](Json& j) { j["format"] = std::string("zev\0sc\"e\x7F", 9); }),
         "formát je \"zev\\u0000sc\\\"e\\u007F\" namiesto \"zev-scenario\""},
        {"a newer version", Edited([](Json& j) { j["version"] = 3; }),
         "je uložený novšou verziou programu (verzia 3, tento program pozná verziu 2)"},
        {"a version that is no whole number", Edited([](Json& j) { j["version"] = 1.5; }),
         "položka \"version\" nie je celé číslo"},
        {"no fields", Edited([](Json& j) { j.erase("fields"); }), "chýba položka \"fields\""},
        {"a field missing", Edited([](Json& j) { j["fields"].erase("13"); }),
         "chýba položka \"fields.13\""},
        {"a field that is no text", Edited([](Json& j) { j["fields"]["8"] = 3.42; }),
         "položka \"fields.8\" nie je text"},
        {"a text longer than any field's",
         Edited([](Json& j) { j["fields"]["12"] = std::string(65, '1'); }),
         "text poľa 12 je dlhší ako 64 znakov"},
        {"a decimal point", Edited([](Json& j) { j["fields"]["8"] = "3.5"; }),
         "text poľa 8 \"3.5\" nie je číslo, ktoré program prečíta (s desatinnou čiarkou, "
         "najviac ±1,7E308)"},
        {"a field that is no number", Edited([](Json& j) { j["fields"]["1"] = "abc"; }),
         "text poľa 1 \"abc\" nie je číslo, ktoré program prečíta (s desatinnou čiarkou, "
         "najviac ±1,7E308)"},
        {"an empty field", Edited([](Json& j) { j["fields"]["21"] = ""; }),
         "text poľa 21 \"\" nie je číslo, ktoré program prečíta (s desatinnou čiarkou, "
         "najviac ±1,7E308)"},
        {"a field beyond the double range", Edited([](Json& j) { j["fields"]["10"] = "1E309"; }),
         "text poľa 10 \"1E309\" nie je číslo, ktoré program prečíta (s desatinnou čiarkou, "
         "najviac ±1,7E308)"},
        {"a wage beyond the double range", Edited([](Json& j) { j["fields"]["6"] = "-1E999"; }),
         "text poľa 6 \"-1E999\" nie je číslo, ktoré program prečíta (s desatinnou čiarkou, "
         "najviac ±1,7E308)"},
        {"a driving field 7 that is no number", Edited([](Json& j) {
             // With field 7 driving, its text is an input and has to be a number; a blank inside
             // it is not accepted. While field 6 drives, any valid text may stand there.
             j["activeWage"] = 7;
             j["fields"]["7"] = "1 000";
         }),
         "text poľa 7 \"1 000\" nie je číslo, ktoré program prečíta (s desatinnou čiarkou, "
         "najviac ±1,7E308)"},
        {"a wage field that drives nothing", Edited([](Json& j) { j["activeWage"] = 5; }),
         "položka \"activeWage\" je 6, 7 alebo 0"},
        {"no pension scheme", Edited([](Json& j) { j.erase("secondPillar"); }),
         "chýba položka \"secondPillar\""},
        {"a table missing", Edited([](Json& j) { j["periods"].erase("wageGrowth"); }),
         "chýba položka \"periods.wageGrowth\""},
        {"more than 200 periods", Edited([](Json& j) {
             // 201 rows are one more than a table holds. Their values stay far below the 100 000
             // of a whole scenario, so it is the limit of the table that answers.
             Json rows = Json::array();
             for (int r = 0; r < 201; ++r)
                 rows.push_back(Json::array({2008 + r, 2008 + r, 1.0}));
             j["periods"]["inflation"]["rows"] = rows;
         }),
         "tabuľka \"inflation\" má viac ako 200 období"},
        {"a table in use without periods", Edited([](Json& j) {
             // An empty table is refused because it is in use; the same table out of use opens.
             j["periods"]["inflation"] = {{"inUse", true}, {"rows", Json::array()}};
         }),
         "tabuľka \"inflation\" sa používa, ale nemá žiadne obdobie"},
        {"a million periods", WithRows(1000000), "obsahuje viac ako 100 000 hodnôt"},
        {"a year that is no whole number",
         Edited([](Json& j) { j["periods"]["investmentReturn"]["rows"][0][1] = 2020.5; }),
         "položka \"periods.investmentReturn.rows[0][1]\" nie je celé číslo"},
        {"a year beyond 32 bits",
         Edited([](Json& j) { j["periods"]["inflation"]["rows"][0][0] = 3000000000LL; }),
         "položka \"periods.inflation.rows[0][0]\" leží mimo rozsahu -2147483648 až 2147483647"},
        {"a row of two", Edited([](Json& j) {
             // A row needs both years and the value, so two numbers fail as a wrong shape before
             // any of them is looked at.
             j["periods"]["inflation"]["rows"][0] = Json::array({2008, 2010});
         }),
         "položka \"periods.inflation.rows[0]\" nie je [od, do, hodnota]"},
        {"a value that is no number",
         Edited([](Json& j) { j["periods"]["inflation"]["rows"][0][2] = "3"; }),
         "položka \"periods.inflation.rows[0][2]\" nie je číslo"},
        {"a period ending in year 0",
         Edited([](Json& j) { j["periods"]["inflation"]["rows"][0][1] = 0; }),
         "obdobie \"periods.inflation.rows[0]\" končí rokom 0"},
        {"a share above 100",
         Edited([](Json& j) { j["windows"]["tables"]["soleTraderShare"] = 101; }),
         "položka \"windows.tables.soleTraderShare\" leží mimo rozsahu 0 až 100"},
        {"an unknown price basis",
         Edited([](Json& j) { j["windows"]["graphs"]["prices"] = "real"; }),
         "položka \"windows.graphs.prices\" je \"constant\" alebo \"current\""},
        {"a window missing", Edited([](Json& j) { j["windows"].erase("numbers"); }),
         "chýba položka \"windows.numbers\""},
    };
    for (const auto& c : cases) {
        // The reason stands without its opening and its full stop in the table, so each case shows
        // just what differs.
        EXPECT_EQ(FailureOf([&] { ScenarioFromJson(c.text, "moj.zev"); }), prefix + c.reason + ".")
            << c.what;
    }
    // Numbers beyond the double range anywhere, the reason naming where the number ends.
    const struct {
        const char* what;
        std::function<void(Json&)> edit;
        std::string raw;
        // A case that leaves this out shows the number in full. The default reads raw, which must
        // therefore be declared before it. The number of 401 digits sets it, since a message cuts
        // after 40 characters.
        std::string shown = raw;
    } outOfRange[] = {
        {"beside the field texts", [](Json& j) { j["fields"]["22"] = "@"; }, "1e400"},
        {"as a field text", [](Json& j) { j["fields"]["8"] = "@"; }, "-1e400"},
        {"in a period row", [](Json& j) { j["periods"]["inflation"]["rows"][0][2] = "@"; },
         "-1e400"},
        {"as a year of a period row",
         [](Json& j) { j["periods"]["wageGrowth"]["rows"][0][0] = "@"; }, "1E400"},
        {"in a window's controls", [](Json& j) { j["windows"]["tables"]["baseYear"] = "@"; },
         "1e400"},
        {"in an unknown member", [](Json& j) { j["author"] = "@"; }, "1e400"},
        {"deep in an unknown member",
         [](Json& j) {
             // Puts the number several levels below the unknown item, so the range has to be
             // checked for values the program would otherwise ignore.
             j["author"] = {{"a", {{"b", {"@"}}}}};
         },
         "-1e400"},
        {"as a whole number of 400 digits", [](Json& j) { j["version"] = "@"; },
         "1" + std::string(400, '0'), "1" + std::string(39, '0') + "…"},
    };
    for (const auto& c : outOfRange) {
        // The text is kept because the expected reason holds the position of the number in it.
        const std::string text = EditedRaw(c.edit, c.raw);
        EXPECT_EQ(FailureOf([&] { ScenarioFromJson(text, "moj.zev"); }),
                  prefix + OutOfRange(text, c.raw, c.shown) + ".")
            << c.what;
    }
}

// The comparison's field and ranges: kept when chosen, absent from a file when not (so
// that files of before open and an unchanged choice writes what it wrote), and checked.
TEST(Scenario, KeepsTheComparisonsFieldAndRanges)
{
    ChangedModel changed;
    TScenario scenario = CaptureScenario(changed.model, {});
    // An unchanged choice leaves no trace in the file, and reading a file without the item gives
    // the default choice back.
    EXPECT_FALSE(Json::parse(ScenarioToJson(scenario)).contains("sweep"));
    EXPECT_EQ(ScenarioFromJson(ScenarioToJson(scenario), "a.zev").Sweep, TSweepChoice{});

    scenario.Sweep.Field = field::WageGrowth;
    // A range is found by its field's number, and 0 stands for income. The texts are kept as
    // typed, with the blank between the thousands and the decimal comma.
    scenario.Sweep.Ranges[0] = {"10 000", "80000"};
    scenario.Sweep.Ranges[field::WageGrowth] = {"2", "8,5"};
    const TScenario read = ScenarioFromJson(ScenarioToJson(scenario), "a.zev");
    EXPECT_EQ(read.Sweep, scenario.Sweep);
    EXPECT_EQ(read, scenario);

    const std::string prefix = "Súbor moj.zev nie je scenár ZEV: ";
    // The first cases break the shape of the item, the later ones the texts of a range. For those
    // the reason of the comparison itself is quoted in brackets, without its full stop.
    const struct {
        const char* what;
        std::function<void(Json&)> edit;
        std::string reason;
    } cases[] = {
        {"a field that is not swept",
         [](Json& j) {
             // 12 lies in the gap between the two allowed groups, 1 to 11 and 17 to 21.
             j["sweep"] = {{"field", 12}, {"ranges", Json::object()}};
         },
         "položka \"sweep.field\" je 0 alebo číslo poľa 1 až 11 či 17 až 21"},
        {"a range of a field that is not swept",
         [](Json& j) {
             // The library turns a braced list into an object when its elements are pairs that
             // begin with a string, so this becomes "16" with the array of two texts below it. The
             // field 0 is valid here; only the key of the range is wrong.
             j["sweep"] = {{"field", 0}, {"ranges", {{"16", {"1", "2"}}}}};
         },
         "položka \"sweep.ranges.16\" je 0 alebo číslo poľa 1 až 11 či 17 až 21"},
        {"a range of one text",
         [](Json& j) {
             // A single text in braces gives an array of one, which lacks the end of the range.
             j["sweep"] = {{"field", 0}, {"ranges", {{"9", {"1"}}}}};
         },
         "položka \"sweep.ranges.9\" nie je [od, do]"},
        {"no ranges",
         [](Json& j) {
             j["sweep"] = {{"field", 9}};
         },
         "chýba položka \"sweep.ranges\""},
        // Ranges the window refuses: it keeps none of them, so no file holds one.
        {"a rate's range beyond any the window takes",
         [](Json& j) {
             // The text is a valid number, so the refusal comes from the size the comparison
             // allows and not from reading it.
             j["sweep"] = {{"field", 9}, {"ranges", {{"9", {"2", "2000000000"}}}}};
         },
         "položka \"sweep.ranges.9\" nie je rozsah, ktorý porovnanie prijme (Hodnota „do“ je "
         "príliš veľká)"},
        {"an income with a terminal's escape sequence",
         [](Json& j) {
             j["sweep"] = {{"field", 0}, {"ranges", {{"0", {"\u001b[31m5", "8"}}}}};
         },
         "položka \"sweep.ranges.0\" nie je rozsah, ktorý porovnanie prijme (Príjem „od“ "
         "zadajte ako celé číslo v korunách, napríklad 40000 alebo 40 000)"},
        {"a value with a null character",
         [](Json& j) {
             // The length of 2 is given explicitly; without it the string would end before the
             // null character and be a plain 8.
             j["sweep"] = {{"field", 1}, {"ranges", {{"1", {"2", std::string("8\0", 2)}}}}};
         },
         "položka \"sweep.ranges.1\" nie je rozsah, ktorý porovnanie prijme (Hodnotu „do“ "
         "zadajte ako celé číslo, napríklad 62)"},
        {"a range whose start lies above its end",
         [](Json& j) {
             // Both texts are valid on their own, so the pair has to be compared as well.
             j["sweep"] = {{"field", 0}, {"ranges", {{"0", {"9000", "8000"}}}}};
         },
         "položka \"sweep.ranges.0\" nie je rozsah, ktorý porovnanie prijme (Príjem „od“ "
         "nesmie byť vyšší ako príjem „do“)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { ScenarioFromJson(Edited(c.edit), "moj.zev"); }),
                  prefix + c.reason + ".")
            << c.what;
}

TEST(Scenario, OpensWhatTheProgramMayWrite)
{
    // Most of these are the near side of a limit that the refusals above cross. The brackets are
    // 31 deep inside the file's own object, which makes exactly 32 levels. 1e-400 is too small for
    // a double and is taken as a tiny number, unlike 1e400, which is out of range.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        // Members this version does not know are ignored: a newer minor version still opens.
        {"an unknown member", Edited([](Json& j) { j["author"] = "Jana"; })},
        {"many unknown members", EditedRaw([](Json& j) { j["author"] = "@"; },
                                           [] {
                                               // 80000 members together with the rest of the file
                                               // stay below 100 000 values.
                                               std::string members;
                                               for (int k = 0; k < 80000; ++k)
                                                   members += "\"k" + std::to_string(k) + "\":0,";
                                               members.back() = '}';
                                               return "{" + members;
                                           }())},
        {"nesting 32 deep in an unknown member",
         EditedRaw([](Json& j) { j["author"] = "@"; },
                   std::string(31, '[') + std::string(31, ']'))},
        {"a tiny number", EditedRaw([](Json& j) { j["author"] = "@"; }, "1e-400")},
        // The recalculation writes the amount of the driving wage field into the other.
        {"an amount longer than its field", Edited([](Json& j) {
             // Field 7 drives in this file, so field 6 holds a derived amount. Such an amount may
             // be longer than anything a user can type into the field.
             j["fields"]["6"] = "-9223372036854775808";
             j["fields"]["7"] = "1008025241";
         })},
        {"a field 7 that the recalculation writes anew", Edited([](Json& j) {
             // Field 6 has to drive for this to pass: the text of field 7 is then replaced at the
             // next recalculation and need not be a number.
             j["activeWage"] = 6;
             j["fields"]["7"] = "abc";
         })},
        {"64 characters of two bytes each", Edited([](Json& j) {
             // 64 characters are 128 bytes, so the limit of 64 counts characters. Field 6 drives
             // here for the same reason as in the case before.
             j["activeWage"] = 6;
             std::string wide;
             for (int k = 0; k < 64; ++k)
                 wide += "č";
             j["fields"]["7"] = wide;
         })},
        // Texts longer than a user may type, as zev-calc's --field writes them.
        {"texts longer than their fields", Edited([](Json& j) {
             // Leading zeros and an exponent are read as numbers: 0040 is 40 and 5,0E-1 is 0.5.
             // The text of field 13 has 60 zeros and 4 digits, exactly the 64 characters allowed.
             j["fields"]["1"] = "0040";
             j["fields"]["16"] = "5,0E-1";
             j["fields"]["13"] = std::string(60, '0') + "2000";
         })},
        {"blanks and an exponent as the recalculation reads them",
         Edited([](Json& j) { j["fields"]["13"] = " 2E4 "; })},
        {"a table out of use without periods", Edited([](Json& j) {
             // The counterpart of the refused table in use: without periods and out of use,
             // nothing depends on its rows.
             j["periods"]["inflation"] = {{"inUse", false}, {"rows", Json::array()}};
         })},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { ScenarioFromJson(c.text, "moj.zev"); }), kNoFailure) << c.what;
}

// A wage typed to its field's limit drives the other wage field beyond that field's limit;
// the file saved then opens again.
TEST(Scenario, AWageWrittenBeyondItsFieldsLimitIsSavedAndOpened)
{
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    model.StartUp();
    model.Type(field::GrossWage, "999999999");
    // Writes the other wage field from this one, as leaving the field would in the program; the
    // result is not held to the length a user may type.
    model.ConvertWageField(field::GrossWage);
    // Guards the premise. If the amount fitted its field, the rest of the test would pass without
    // showing anything about long amounts.
    ASSERT_GT(model.Text(field::OwnerIncome).size(),
              static_cast<std::size_t>(Field(field::OwnerIncome).MaxLength));
    const TScenario scenario = CaptureScenario(model, ChangedControls());
    // Declared outside the lambda so that the scenario survives the call and can be compared after
    // the failure text has been checked.
    TScenario read;
    EXPECT_EQ(FailureOf([&] { read = ScenarioFromJson(ScenarioToJson(scenario), "a.zev"); }),
              kNoFailure);
    EXPECT_TRUE(read == scenario);
}

class ScenarioFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so the tests of this fixture do not share a folder.
        folder =
            std::filesystem::temp_directory_path() /
            ("zev-scenario-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left, since the tests compare the folder's entries
        // exactly.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string Read(const std::filesystem::path& path)
    {
        // A file that cannot be opened gives an empty string, not a failure.
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Entries() const
    {
        // Lists names of the folder itself and does not go into subfolders. The order of the
        // entries is unspecified, so a comparison with more than one name would need sorting.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename());
        return names;
    }

    std::filesystem::path folder;
};

TEST_F(ScenarioFileTest, SavingReplacesTheFileWholeAndLoadingReadsItBack)
{
    ChangedModel changed;
    const TScenario scenario = CaptureScenario(changed.model, ChangedControls());
    const std::string path = (folder / "plán.zev").string();
    // The stream is a temporary that closes at the end of this statement, so the old contents are
    // on file before the save begins. The name has an accented letter on purpose for the round
    // trip.
    std::ofstream(path) << "the previous contents";
    ASSERT_EQ(FailureOf([&] { SaveScenarioFile(path, scenario); }), kNoFailure);
    // The file holds exactly the text of ScenarioToJson, which also shows that nothing of the old
    // contents remains behind it.
    EXPECT_EQ(Read(path), ScenarioToJson(scenario));
    EXPECT_EQ(Entries(), std::vector<std::string>{"plán.zev"}); // no temporary file left
    EXPECT_TRUE(LoadScenarioFile(path) == scenario);
}

TEST_F(ScenarioFileTest, AFailedSaveSaysSoAndKeepsThePreviousFile)
{
    // The temporary model lives until the end of this statement, which is long enough for the
    // capture; the scenario is a value of its own.
    const TScenario scenario = CaptureScenario(ChangedModel().model, ChangedControls());
    // A folder that does not exist.
    EXPECT_EQ(FailureOf([&] { SaveScenarioFile((folder / "chýba" / "a.zev").string(), scenario); }),
              "Súbor a.zev sa nepodarilo uložiť: súbor alebo priečinok neexistuje.");
    // A name taken by a folder: the rename fails after the temporary file was written.
    std::filesystem::create_directories(folder / "b.zev" / "inside");
    // The folder is not empty, so it cannot give way to the file. Unlike the case before,
    // something of that name exists, and the message adds that it was left unchanged.
    EXPECT_EQ(
        FailureOf([&] { SaveScenarioFile((folder / "b.zev").string(), scenario); }),
        "Súbor b.zev sa nepodarilo uložiť: je to priečinok. Predchádzajúci súbor ostal nezmenený.");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "b.zev" / "inside"));
    // Just the folder is listed, so the temporary file was removed after the failed rename.
    EXPECT_EQ(Entries(), std::vector<std::string>{"b.zev"});
    // A text that is no UTF-8 (zev-calc's --field takes any bytes) cannot go into JSON.
    for (const std::string bad : {"\xFF", "19\xC3", "\xED\xA0\x80"}) {
        // The three texts break UTF-8 in different ways: a byte it never uses, a sequence cut off
        // before its second byte, and an encoded surrogate. The message leaves the text out and
        // names the field.
        TScenario latin = scenario;
        latin.Texts[field::OwnerIncome] = bad;
        EXPECT_EQ(FailureOf([&] { SaveScenarioFile((folder / "c.zev").string(), latin); }),
                  "Súbor c.zev sa nepodarilo uložiť: text poľa 7 nie je platný text v UTF-8.")
            << bad;
    }
    // c.zev is not listed: the text is refused before a file of that name comes into being.
    EXPECT_EQ(Entries(), std::vector<std::string>{"b.zev"});
    // A typed text that the file check would refuse is not saved: what is saved opens.
    const std::string kept = (folder / "d.zev").string();
    // A good file has to be in place first, so that the refused saves below have something to
    // leave untouched.
    ASSERT_EQ(FailureOf([&] { SaveScenarioFile(kept, scenario); }), kNoFailure);
    const struct {
        int field;
        const char* text;
        const char* message;
    } unreadable[] = {
        {1, "abc",
         "Súbor d.zev sa nepodarilo uložiť: text poľa 1 \"abc\" nie je číslo, ktoré program "
         "prečíta (s desatinnou čiarkou, najviac ±1,7E308). Opravte pole a uložte znova."},
        {8, "3.5",
         "Súbor d.zev sa nepodarilo uložiť: text poľa 8 \"3.5\" nie je číslo, ktoré program "
         "prečíta (s desatinnou čiarkou, najviac ±1,7E308). Opravte pole a uložte znova."},
    };
    for (const auto& c : unreadable) {
        // A copy for each case; the untouched scenario is what the file is compared with
        // afterwards.
        TScenario typed = scenario;
        typed.Texts[static_cast<std::size_t>(c.field)] = c.text;
        EXPECT_EQ(FailureOf([&] { SaveScenarioFile(kept, typed); }), c.message);
        // The file still loads as it was saved before, so the texts are checked before the old
        // file is replaced.
        EXPECT_TRUE(LoadScenarioFile(kept) == scenario) << c.text;
    }
}

TEST_F(ScenarioFileTest, FilesThatCannotBeReadAreRefusedByName)
{
    // 100 MB, beyond any scenario: refused by its size before it is read.
    std::ofstream(folder / "velky.zev") << "{";
    // Enlarging the file fills it up without writing 100 MB from here. The contents are no valid
    // JSON either, so the reason given shows that the size is checked first.
    std::filesystem::resize_file(folder / "velky.zev", std::uintmax_t{100} * 1024 * 1024);
    EXPECT_EQ(FailureOf([&] { LoadScenarioFile((folder / "velky.zev").string()); }),
              "Súbor velky.zev nie je scenár ZEV: je priveľký.");
    // Uses the same reason as a failed save into a folder that does not exist, but with the words
    // for reading.
    EXPECT_EQ(FailureOf([&] { LoadScenarioFile((folder / "nie.zev").string()); }),
              "Súbor nie.zev sa nepodarilo prečítať: súbor alebo priečinok neexistuje.");
    std::ofstream(folder / "prazdny.zev") << "";
    // An empty file passes the size check and fails as JSON. The position is again one past the
    // end, which is 1 for a text of no characters.
    EXPECT_EQ(FailureOf([&] { LoadScenarioFile((folder / "prazdny.zev").string()); }),
              "Súbor prazdny.zev nie je scenár ZEV: obsah nie je platný JSON (znak 1).");
}

} // namespace
} // namespace zev
