// The published cases of rule sets (src/cli/published_cases.h): the shipped sets' cases in
// data/rules run with the code of zev-calc --check-cases, so that a case is added without a
// line of C++; and a folder of an advisor's own, where whatever cannot be run is a failure.

#include "calc_run.h"
#include "cli/published_cases.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zev {
namespace {

using Json = nlohmann::json;
using calc::CaseFault;
using calc::RunPublishedCases;
using calc::TCaseResult;
using testing::Calc;
using testing::CalcRun;

namespace fs = std::filesystem;

Json ReadJson(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Json::parse(in);
}

void Write(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PublishedCases, EachShippedSetsCasesReproduceTheirFigures)
{
    const std::vector<TCaseResult> results = RunPublishedCases(ZEV_RULES_FOLDER);
    for (const TCaseResult& result : results)
        EXPECT_TRUE(result.Passed) << result.Name << ": " << result.Message;
    // The shipped sets carry published cases; a runner that found none would prove nothing.
    EXPECT_GE(results.size(), 6U);

    const CalcRun run = Calc({"--check-cases", ZEV_RULES_FOLDER});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("SK-2026/maximum-social-premiums.json: v poriadku\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("SK-2025/mihals-pension-of-45-years.json: v poriadku\n"),
              std::string::npos)
        << run.out;
}

// The runner refuses a case it would misread instead of passing it.
TEST(PublishedCases, AMalformedCaseIsNamed)
{
    const Json good = Json::parse(R"({"format": "zev-case", "version": 1, "description": "d",
        "source": "s", "arguments": ["--field", "6=816"], "tolerance": 0.02,
        "expected": {"firstMonthNet": {"employee": 663.5}}})");
    EXPECT_EQ(CaseFault(good), "");
    const auto edited = [&](const std::function<void(Json&)>& edit) {
        Json c = good;
        edit(c);
        return CaseFault(c);
    };
    EXPECT_EQ(edited([](Json& c) { c.erase("source"); }), "chýba položka source");
    EXPECT_EQ(edited([](Json& c) { c["sorce"] = "s"; }), "neznáma položka sorce");
    EXPECT_EQ(edited([](Json& c) { c["version"] = 2; }), "nie je zev-case verzie 1");
    EXPECT_EQ(edited([](Json& c) { c["source"] = ""; }), "chýba popis alebo zdroj");
    EXPECT_EQ(edited([](Json& c) { c = Json::array(); }), "prípad nie je objekt JSON");
    EXPECT_EQ(edited([](Json& c) { c["expected"]["firstMonthNet"] = Json::object(); }),
              "firstMonthNet nemenuje žiadnu formu");
    EXPECT_EQ(edited([](Json& c) { c["expected"]["firstMonthNet"]["employee"] = "663,5"; }),
              "firstMonthNet.employee nie je forma s číslom");
    EXPECT_EQ(edited([](Json& c) {
                  c["arguments"] = {"--field", 6};
              }),
              "arguments nie je zoznam textov");
    EXPECT_EQ(edited([](Json& c) { c["tolerance"] = -1; }), "tolerance nie je číslo od 0 do 1");
    // A tolerance that would pass any figure.
    EXPECT_EQ(edited([](Json& c) { c["tolerance"] = 1e308; }), "tolerance nie je číslo od 0 do 1");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstMonthNet"] = {{"employe", 1}};
              }),
              "firstMonthNet.employe nie je forma s číslom");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"] = {{"net", 1}};
              }),
              "expected.net nie je suma, ktorú prípad pozná");
    EXPECT_EQ(edited([](Json& c) { c["expected"] = Json::object(); }), "expected nemá žiadnu sumu");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstMonthCorporateTax"] = {{"soleTrader", 1}};
              }),
              "firstMonthCorporateTax.soleTrader nie je forma s číslom");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstMonthHealth"] = {{"companyOwner", 146.4}};
              }),
              "");
    // The first pension: of any form, a number.
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstPension"] = {{"employee", 759.11}, {"companyOwner", 412}};
              }),
              "");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstPension"] = {{"pensioner", 759.11}};
              }),
              "firstPension.pensioner nie je forma s číslom");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstPension"] = {{"soleTrader", "412,00"}};
              }),
              "firstPension.soleTrader nie je forma s číslom");
    EXPECT_EQ(edited([](Json& c) { c["expected"]["firstPension"] = 412; }),
              "firstPension nemenuje žiadnu formu");
}

// An advisor's folder: an own set's cases run as the shipped ones do; every file or folder
// that cannot be run is a failed result that says why, never a skip, and a case may not
// choose the set, the format or write a file.
TEST(PublishedCases, AFolderOfOwnSetsRunsEveryCaseAndFailsWhatCannotRun)
{
    const fs::path folder = fs::temp_directory_path() / "zev-published-cases";
    fs::remove_all(folder);
    const fs::path rules(ZEV_RULES_FOLDER);
    const Json shippedCase =
        ReadJson(rules / "SK-2026" / "net-minimum-wage-of-2025-under-2026-law.json");
    const auto caseWith = [&](const std::function<void(Json&)>& edit) {
        Json c = shippedCase;
        edit(c);
        return c.dump();
    };

    // An own set, a copy of the shipped one under its own id, with its cases beside it.
    Json own = ReadJson(rules / "SK-2026.json");
    own["id"] = "OWN-2026";
    own["name"] = "Vlastné 2026";
    fs::create_directories(folder / "OWN-2026");
    Write(folder / "OWN-2026.json", own.dump());
    const fs::path written = folder / "written.zev";
    Write(folder / "OWN-2026" / "a-good.json", shippedCase.dump());
    Write(folder / "OWN-2026" / "b-wrong-figure.json",
          caseWith([](Json& c) { c["expected"]["firstMonthNet"]["employee"] = 663.50; }));
    // A 2008 case checked under 2026 must not pass by naming its own set.
    Write(folder / "OWN-2026" / "c-own-rules.json",
          caseWith([](Json& c) { c["arguments"].push_back("--rules=SK-2008"); }));
    Write(folder / "OWN-2026" / "d-saves.json", caseWith([&](Json& c) {
              c["arguments"].push_back("--save-scenario");
              c["arguments"].push_back(written.string());
          }));
    Write(folder / "OWN-2026" / "e-format.json", caseWith([](Json& c) {
              c["arguments"].push_back("--format");
              c["arguments"].push_back("csv");
          }));
    Write(folder / "OWN-2026" / "f-tolerant.json",
          caseWith([](Json& c) { c["tolerance"] = 1e308; }));
    Write(folder / "OWN-2026" / "g-not-json.json", "{");
    // The first pension of one form wrong, of another right; and a run without a pension
    // year, which has no pension to compare.
    Write(folder / "OWN-2026" / "h-wrong-pension.json", caseWith([](Json& c) {
              c["expected"]["firstPension"] = {{"employee", 1696.64}, {"soleTrader", 412.5}};
          }));
    Write(folder / "OWN-2026" / "i-no-pension-year.json", caseWith([](Json& c) {
              c["arguments"].push_back("--field");
              c["arguments"].push_back("4=0");
              c["expected"]["firstPension"] = {{"companyOwner", 300}};
          }));
    Write(folder / "OWN-2026" / "case.JSON", shippedCase.dump());
    fs::create_directories(folder / "OWN-2026" / "folder.json");
    ASSERT_EQ(::mkfifo((folder / "OWN-2026" / "fifo.json").c_str(), 0600), 0);
    // Folders of no known set, and a copy of a shipped set that keeps its id.
    for (const char* set : {"SK-2027", "sk-2026", "SK-2026"}) {
        fs::create_directories(folder / set);
        Write(folder / set / "a-good.json", shippedCase.dump());
    }
    Json copy = ReadJson(rules / "SK-2026.json");
    copy["name"] = "Moje 2026";
    Write(folder / "SK-2026.json", copy.dump());

    std::map<std::string, TCaseResult> results;
    for (const TCaseResult& result : RunPublishedCases(folder.string()))
        results[result.Name] = result;
    const struct {
        const char* Name;
        const char* Message; // a part of it; empty: passed
    } expected[] = {
        {"OWN-2026/a-good.json", ""},
        {"OWN-2026/b-wrong-figure.json", "firstMonthNet employee: vyšlo 660,2"},
        {"OWN-2026/c-own-rules.json", "voľba \"--rules\" nepatrí prípadu"},
        {"OWN-2026/d-saves.json", "voľba \"--save-scenario\" nepatrí prípadu"},
        {"OWN-2026/e-format.json", "voľba \"--format\" nepatrí prípadu"},
        {"OWN-2026/f-tolerant.json", "tolerance nie je číslo od 0 do 1"},
        {"OWN-2026/g-not-json.json", "súbor nie je JSON"},
        {"OWN-2026/h-wrong-pension.json", "firstPension soleTrader: vyšlo 1766,6"},
        {"OWN-2026/i-no-pension-year.json",
         "firstPension companyOwner: zev-calc túto sumu nevypísal (výpočet nemá dôchodkový rok)"},
        {"OWN-2026/case.JSON", "nie je súbor prípadu"},
        {"OWN-2026/folder.json", "nie je súbor prípadu"},
        {"OWN-2026/fifo.json", "nie je súbor prípadu"},
        {"SK-2027/", "priečinok nepatrí žiadnym pravidlám"},
        {"sk-2026/", "priečinok nepatrí žiadnym pravidlám"},
        {"SK-2026/", "patrí dodaným pravidlám"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Name);
        const auto found = results.find(e.Name);
        ASSERT_NE(found, results.end());
        EXPECT_EQ(found->second.Passed, std::string(e.Message).empty()) << found->second.Message;
        EXPECT_NE(found->second.Message.find(e.Message), std::string::npos)
            << found->second.Message;
    }
    EXPECT_EQ(results.size(), std::size(expected));
    EXPECT_FALSE(fs::exists(written));

    // zev-calc says each result and fails.
    const CalcRun run = Calc({"--check-cases", folder.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("OWN-2026/a-good.json: v poriadku\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("OWN-2026/fifo.json: CHYBA\n"), std::string::npos) << run.out;
    // The case, the figure and the form, the computed and the published amount: the wrong
    // form only.
    EXPECT_NE(run.out.find("OWN-2026/h-wrong-pension.json: CHYBA\n    firstPension soleTrader: "
                           "vyšlo 1766,6476, zverejnené 412,5, tolerancia 0,02\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(results["OWN-2026/h-wrong-pension.json"].Message.find("employee"), std::string::npos);
    EXPECT_EQ(run.err, "zev-calc: 14 z 15 prípadov neprešlo alebo sa nedalo spustiť.\n");
    // A folder that holds no case, or none at all, is no success either.
    fs::remove_all(folder);
    fs::create_directories(folder);
    EXPECT_EQ(Calc({"--check-cases", folder.string()}).status, 1);
    fs::remove_all(folder);
    EXPECT_EQ(Calc({"--check-cases", folder.string()}).status, 1);
}

} // namespace
} // namespace zev
