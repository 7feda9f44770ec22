// zev-calc under a chosen rule set: --rules, --list-rules, --describe-rules, the currency of
// the output, and the rules kept in a scenario file.

#include "calc_run.h"
#include "engine/rule_set.h"
#include "views/rules_description.h"
#include "views/shown_figures.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zev {
namespace {

using Json = nlohmann::json;

using testing::Calc;
using testing::CalcRun;

// A folder of its own for the files of a test.
class CalcRulesFiles : public ::testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zev-calc-rules-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
};

// One line a shipped set, the default first: the id, the name, the currency and the day of
// the law in columns, then the first source.
TEST(ZevCalcRules, ListsTheShippedSets)
{
    const CalcRun run = Calc({"--list-rules"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    for (const TRuleSet& set : ShippedRuleSets()) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.rfind(set.Id + " ", 0), 0U) << line;
        // The columns in their order, each after a blank.
        std::size_t at = set.Id.size();
        for (const std::string& part :
             {set.Name, set.Currency, set.LawDate, SourceText(set.Sources.front())}) {
            at = line.find(" " + part, at);
            ASSERT_NE(at, std::string::npos) << part << " in " << line;
            at += part.size();
        }
    }
    EXPECT_FALSE(std::getline(lines, line));
}

// The first year of a 2 000 € gross wage under the 2026 law, each form's net income worked
// out from the law's rates (the same derivation as the engine's rule-set tests).
TEST(ZevCalcRules, TheFirstYearOfA2000EuroWageUnder2026Law)
{
    const CalcRun run = Calc({"--rules", "SK-2026", "--field", "6=2000", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = Json::parse(run.out);
    EXPECT_EQ(json["rules"],
              Json::parse(R"j({"id":"SK-2026","name":"Slovensko 2026 (€)","currency":"€"})j"));
    EXPECT_EQ(json["startYear"], 2026);
    EXPECT_EQ(json["fields"]["7"], "2724"); // 2 000 x 1,362

    const double allowance = 5966.73 / 12;
    const double employee = 2000 - 288 - 0.19 * (2000 - 288 - allowance);
    const double income = 2724, expenses = 0.6 * income;
    const double social = 0.3315 * 0.6 * 1524, health = 0.16 * 0.5 * 1524;
    const double soleTrader =
        income - social - health - 0.15 * (income - expenses - social - health - allowance);
    const double salaryCost = 915 * 1.362, ownerContributions = 915 * 0.506;
    const double netSalary =
        salaryCost - ownerContributions - 0.19 * (salaryCost - ownerContributions - allowance);
    const double profit = income - salaryCost;
    const double owner = profit * 0.9 * 0.93 + netSalary;
    const Json& handOff = json["handOff"];
    EXPECT_NEAR(handOff["EmployeeWorkIncome"][0].get<double>(), 12 * employee, 1e-6);
    EXPECT_NEAR(handOff["SoleTraderWorkIncome"][0].get<double>(), 12 * soleTrader, 1e-6);
    EXPECT_NEAR(handOff["CompanyOwnerWorkIncome"][0].get<double>(), 12 * owner, 1e-6);
    for (const char* pension : {"EmployeePension", "SoleTraderPension", "CompanyOwnerPension"})
        EXPECT_GT(handOff[pension][0].get<double>(), 0) << pension;

    // The first month of each form, as a payslip and the monthly accounts show it: the
    // first year's net income over 12, and in words to the cent.
    const Json& month = json["firstMonth"];
    EXPECT_NEAR(month["Employee"].get<double>(), employee, 1e-9);
    EXPECT_NEAR(month["SoleTrader"].get<double>(), soleTrader, 1e-9);
    EXPECT_NEAR(month["CompanyOwner"].get<double>(), owner, 1e-9);
    EXPECT_EQ(month["text"], "V prvom roku mesačne, pred odložením časti zárobku: zamestnanec 1 "
                             "481,19 €, živnostník 2 273,86 €, "
                             "s.r.o. 1 965,79 €.");
    // The same month's insurance and taxes: social is every item but health.
    const Json& law = json["firstMonthLaw"];
    const double employeeTax = 0.19 * (2000 - 288 - allowance);
    const double ownerTax = 0.19 * (salaryCost - ownerContributions - allowance);
    const struct {
        const char* form;
        const char* figure;
        double expected;
    } figures[] = {
        {"Employee", "social", 0.094 * 2000},
        {"Employee", "health", 0.05 * 2000},
        {"Employee", "incomeTax", employeeTax},
        {"SoleTrader", "social", social},
        {"SoleTrader", "health", health},
        {"SoleTrader", "incomeTax", income - social - health - soleTrader},
        {"CompanyOwner", "social", 915 * (0.506 - 0.16)},
        {"CompanyOwner", "health", 915 * 0.16},
        {"CompanyOwner", "incomeTax", ownerTax},
        {"CompanyOwner", "corporateTax", 0.1 * profit},
        {"CompanyOwner", "dividendTax", 0.07 * 0.9 * profit},
    };
    for (const auto& f : figures)
        EXPECT_NEAR(law[f.form][f.figure].get<double>(), f.expected, 1e-9)
            << f.form << " " << f.figure;

    const CalcRun text = Calc({"--rules", "SK-2026", "--field", "6=2000"});
    // The year table after it says that its amounts are a year's, after the share put aside.
    EXPECT_NE(text.out.find("\n" + month["text"].get<std::string>() + "\n\n" + kTableBasisNote +
                            "\nrok "),
              std::string::npos)
        << text.out;
    // Under the first rules, whole koruna.
    const CalcRun plain = Calc({"--format", "json"});
    const std::string plainText = Json::parse(plain.out)["firstMonth"]["text"].get<std::string>();
    EXPECT_EQ(plainText.rfind("V prvom roku mesačne, pred odložením časti zárobku: zamestnanec 15 "
                              "899 Sk, živnostník ",
                              0),
              0U)
        << plainText;
    // No decimal comma among the amounts.
    EXPECT_EQ(plainText.find(',', plainText.find(':')), plainText.find(", živnostník"));
}

TEST(ZevCalcRules, MoneyCarriesTheCurrencyOfTheRules)
{
    const CalcRun text = Calc({"--rules", "SK-2025"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  €"), std::string::npos);
    EXPECT_EQ(text.out.find("Sk"), std::string::npos);

    const CalcRun csv = Calc({"--rules", "SK-2025", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
              "year,employee [€],soleTrader [€],companyOwner [€]");
    // Under the default rules the header stays as it always was.
    const CalcRun plain = Calc({"--format", "csv"});
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')), "year,employee,soleTrader,companyOwner");

    // The sweep's columns: one blank before the currency in every row, below 1 000 as above,
    // so that the amounts stay aligned on their currency.
    const CalcRun sweep = Calc({"--rules", "SK-2025", "--sweep", "500:1000:500"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_NE(sweep.out.find("\n" + std::string(9, ' ') + "500 € "), std::string::npos)
        << sweep.out;
    EXPECT_NE(sweep.out.find("\n" + std::string(7, ' ') + "1 000 € "), std::string::npos)
        << sweep.out;
    EXPECT_EQ(sweep.out.find("  €"), std::string::npos) << sweep.out;
    EXPECT_EQ(sweep.out.find("Sk"), std::string::npos);
}

TEST(ZevCalcRules, TheSweepRunsUnderTheRules)
{
    // The sweep's point at 2 000 € is the single run of that wage.
    const CalcRun sweep =
        Calc({"--rules", "SK-2026", "--sweep", "1000:3000:1000", "--format", "json"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const Json points = Json::parse(sweep.out)["points"];
    const CalcRun single = Calc({"--rules", "SK-2026", "--field", "6=2000", "--format", "json"});
    const Json totals = Json::parse(single.out)["spentTotals"]["WholeLife"];
    ASSERT_EQ(points.size(), 3U);
    EXPECT_EQ(points[1]["income"], 2000);
    for (const char* form : {"Employee", "SoleTrader", "CompanyOwner"})
        EXPECT_EQ(points[1]["spent"][form], totals[form]) << form;
    EXPECT_EQ(Json::parse(sweep.out)["rules"]["id"], "SK-2026");
}

TEST(ZevCalcRules, UnknownRulesAreRefused)
{
    const CalcRun run = Calc({"--rules", "SK-2099", "--format", "json"});
    EXPECT_EQ(run.status, 1);
    std::string known;
    for (const TRuleSet& set : ShippedRuleSets())
        known += (known.empty() ? "" : ", ") + set.Id;
    const std::string message = "Neznáme pravidlá \"SK-2099\": nie sú medzi dodanými (" + known +
                                ") a nie je to ani súbor pravidiel.";
    EXPECT_EQ(run.err, message + "\n");
    EXPECT_EQ(Json::parse(run.out)["error"], message);
}

TEST_F(CalcRulesFiles, HostileTextsAreQuotedCutAndEscaped)
{
    // Terminal escapes that would clear the screen and set its title, and a flood of text:
    // as the unknown rules given, and as the payer in a rule file.
    const std::string hostile = "\x1B[2J\x1B]0;pwned\x07" + std::string(200000, 'A');
    const std::string quoted = "\"\\u001B[2J\\u001B]0;pwned\\u0007" + std::string(26, 'A') + "…\"";
    Json own = Json::parse(FindShippedRuleSet("SK-2026")->Text);
    own["id"] = "MOJE-2027";
    own["contributions"][0]["payer"] = hostile;
    std::ofstream(Path("zle.json")) << own.dump();
    std::string known;
    for (const TRuleSet& set : ShippedRuleSets())
        known += (known.empty() ? "" : ", ") + set.Id;
    const struct {
        std::string rules, message;
    } cases[] = {
        {hostile, "Neznáme pravidlá " + quoted + ": nie sú medzi dodanými (" + known +
                      ") a nie je to ani súbor pravidiel."},
        {Path("zle.json"), "Súbor pravidiel zle.json: položka \"contributions[0].payer\" má "
                           "neznámu hodnotu " +
                               quoted + " (známe sú employer, employee, soleTrader)."},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc({"--rules", c.rules});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message + "\n");
    }
}

TEST_F(CalcRulesFiles, AnOwnRuleFileAndAScenarioRoundTripWithTheirRules)
{
    // The 2026 law with another id and dividend tax, in a file of the user's.
    Json own = Json::parse(FindShippedRuleSet("SK-2026")->Text);
    own["id"] = "MOJE-2027";
    own["dividendTax"]["rateShare"] = 0.1;
    std::ofstream(Path("moje.json")) << own.dump(2);

    for (const std::string& rules : {std::string("SK-2026"), Path("moje.json")}) {
        SCOPED_TRACE(rules);
        const CalcRun first = Calc({"--rules", rules, "--field", "6=2500", "--format", "json",
                                    "--save-scenario", Path("plan.zev")});
        ASSERT_EQ(first.status, 0) << first.err;
        const CalcRun again = Calc({"--scenario", Path("plan.zev"), "--format", "json"});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, first.out);
    }
    // The own set is kept whole in the scenario: it opens with the rule file gone.
    std::filesystem::remove(Path("moje.json"));
    const CalcRun opened = Calc({"--scenario", Path("plan.zev"), "--format", "json"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(Json::parse(opened.out)["rules"]["id"], "MOJE-2027");
}

// --check-rules reads a file exactly as --rules does (and as the program reads the user's
// rule folders): a file the run refuses, the check refuses with the same words; a file it
// passes runs, named as the program offers it.
TEST_F(CalcRulesFiles, TheCheckSaysOfAFileWhatARunSays)
{
    const auto own = [](const std::function<void(Json&)>& edit) {
        Json json = Json::parse(FindShippedRuleSet("SK-2026")->Text);
        json["id"] = "MOJE-2027";
        json["name"] = "Moje 2027 (€)";
        edit(json);
        return json.dump();
    };
    const struct {
        std::string file, text, message;
    } cases[] = {
        // A copy of a shipped file, the first thing an advisor makes.
        {"kopia.json", FindShippedRuleSet("SK-2026")->Text,
         "id \"SK-2026\" patrí dodaným pravidlám; vlastné pravidlá potrebujú iné id."},
        {"mzda.json", own([](Json& j) { j["values"]["averageWage"]["amount"] = 0.001; }),
         "položka \"values.averageWage.amount\" musí byť aspoň 1: priemernou mzdou sa delí v "
         "každom výpočte."},
        {"mzda2.json", own([](Json& j) { j["values"]["averageWage"]["amount"] = 1e-300; }),
         "položka \"values.averageWage.amount\" musí byť aspoň 1: priemernou mzdou sa delí v "
         "každom výpočte."},
        {"zdroje.json", own([](Json& j) {
             j["sources"][0]["references"] = std::vector<std::string>(100000, "s");
         }),
         "pravidlá majú 100 418 hodnôt, z toho položka \"sources\" 100 111; smú mať najviac "
         "50 000 hodnôt, aby sa dali uložiť aj v scenári."},
        {"podvrh.json", own([](Json& j) { j["name"] = "Slovensko 20\u00AD26 (€)"; }),
         "položka \"name\" obsahuje riadiace alebo neviditeľné znaky."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(Path(c.file)) << c.text;
        const std::string message = "Súbor pravidiel " + c.file + ": " + c.message + "\n";
        for (const char* option : {"--rules", "--check-rules"}) {
            const CalcRun run = Calc({option, Path(c.file)});
            EXPECT_EQ(run.status, 1) << option;
            EXPECT_EQ(run.err, message) << option;
            EXPECT_EQ(run.out, "") << option;
        }
    }

    std::ofstream(Path("moje.json")) << own([](Json&) {});
    const CalcRun check = Calc({"--check-rules", Path("moje.json")});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "Súbor pravidiel moje.json je v poriadku: MOJE-2027 \"Moje 2027 (€) — "
                         "vlastný súbor\", formát verzie 2.\n");
    const CalcRun run = Calc({"--rules", Path("moje.json"), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out)["rules"]["name"], "Moje 2027 (€) — vlastný súbor");
}

// The values of a JSON document as a scenario's reader counts them: each number, text,
// list and object.
std::size_t ValueCount(const Json& value)
{
    std::size_t count = 1;
    if (value.is_structured())
        for (const Json& element : value)
            count += ValueCount(element);
    return count;
}

// A set that passes the check can be carried in a scenario: the largest set a rule file may
// hold is saved in a scenario that opens again; one value more is refused by the check.
TEST_F(CalcRulesFiles, TheLargestSetThatPassesTheCheckOpensInAScenario)
{
    Json own = Json::parse(FindShippedRuleSet("SK-2026")->Text);
    own["id"] = "MOJE-2027";
    Json& references = own["sources"][0]["references"];
    while (ValueCount(own) < kMostRuleValues)
        references.push_back("s");
    ASSERT_EQ(ValueCount(own), kMostRuleValues);
    std::ofstream(Path("velke.json")) << own.dump();
    ASSERT_EQ(Calc({"--check-rules", Path("velke.json")}).status, 0);
    const CalcRun saved = Calc({"--rules", Path("velke.json"), "--field", "6=2500", "--format",
                                "json", "--save-scenario", Path("plan.zev")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // With own periods of every indicator, as many rows as the period editor holds.
    std::vector<std::string> arguments = {"--scenario", Path("plan.zev"), "--save-scenario",
                                          Path("plne.zev")};
    for (int indicator = 1; indicator <= 5; ++indicator) {
        std::string rows;
        for (int year = 2026; year < 2026 + 199; ++year)
            rows += (rows.empty() ? "" : ";") + std::to_string(year) + ":" + std::to_string(year) +
                    ":1";
        arguments.push_back("--periods");
        arguments.push_back(std::to_string(indicator) + "=" + rows);
    }
    const CalcRun full = Calc(arguments);
    ASSERT_EQ(full.status, 0) << full.err;
    for (const char* scenario : {"plan.zev", "plne.zev"}) {
        SCOPED_TRACE(scenario);
        const CalcRun opened = Calc({"--scenario", Path(scenario), "--format", "json"});
        ASSERT_EQ(opened.status, 0) << opened.err;
        EXPECT_EQ(Json::parse(opened.out)["rules"]["id"], "MOJE-2027");
    }

    references.push_back("s");
    std::ofstream(Path("velke.json")) << own.dump();
    const CalcRun check = Calc({"--check-rules", Path("velke.json")});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.err.find("smú mať najviac 50 000 hodnôt"), std::string::npos) << check.err;
}

// --describe-rules prints the description of the set a run would compute with, whole, as
// the page "Pravidlá" shows it: the default set, the one given by id or file, a scenario's,
// and the one given in place of a scenario's.
TEST_F(CalcRulesFiles, DescribesTheRulesOfTheRun)
{
    Json own = Json::parse(FindShippedRuleSet("SK-2026")->Text);
    own["id"] = "MOJE-2027";
    own["name"] = "Moje pravidlá 2027";
    std::ofstream(Path("moje.json")) << own.dump(2);
    ASSERT_EQ(Calc({"--rules", "SK-2025", "--save-scenario", Path("plan.zev")}).status, 0);

    const struct {
        std::vector<std::string> arguments;
        std::string id, firstLine;
    } cases[] = {
        {{"--describe-rules"},
         "SK-2008",
         "Slovensko 2008 (Sk) (SK-2008): zákony roku 2008 v znení platnom k 1. 1. 2008. Sumy sú "
         "v mene Sk."},
        {{"--rules", "SK-2026", "--describe-rules"},
         "SK-2026",
         "Slovensko 2026 (€) (SK-2026): zákony roku 2026 v znení platnom k 1. 1. 2026. Sumy sú v "
         "mene €."},
        {{"--describe-rules", "--rules", Path("moje.json")},
         "MOJE-2027",
         "Moje pravidlá 2027 — vlastný súbor (MOJE-2027): zákony roku 2026 v znení platnom k 1. 1. "
         "2026. Sumy sú "
         "v mene €."},
        {{"--scenario", Path("plan.zev"), "--describe-rules"},
         "SK-2025",
         "Slovensko 2025 (€) (SK-2025): zákony roku 2025 v znení platnom k 1. 1. 2025. Sumy sú v "
         "mene €."},
        {{"--scenario", Path("plan.zev"), "--rules", "SK-2008", "--describe-rules"},
         "SK-2008",
         "Slovensko 2008 (Sk) (SK-2008): zákony roku 2008 v znení platnom k 1. 1. 2008. Sumy sú "
         "v mene Sk."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLine);
        const CalcRun run = Calc(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstLine);
        // The whole description, the same text as the page's, and nothing else: no results.
        const TRuleSet rules =
            c.id == "MOJE-2027" ? LoadRuleSet(Path("moje.json")) : *FindShippedRuleSet(c.id);
        EXPECT_EQ(run.out, RulesDescription(rules) + "\n");
        EXPECT_NE(run.out.find("ČO PRAVIDLÁ NEZAHŔŇAJÚ"), std::string::npos);
        EXPECT_EQ(run.out.find("v produktívnom veku"), std::string::npos);
    }

    // Rules that cannot be read are refused as in a run.
    const CalcRun unknown = Calc({"--rules", "SK-2099", "--describe-rules"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err.rfind("Neznáme pravidlá \"SK-2099\"", 0), 0u) << unknown.err;
}

} // namespace
} // namespace zev
