// The published cases of the shipped rule sets, as data: beside each set's file in
// data/rules a folder of the same name holds its cases, one JSON file each ("format":
// "zev-case"): the options of zev-calc, the figures a publication gives (of the first year,
// monthly: a form's net income, its social and health insurance, its income tax, the
// company's taxes), the tolerance and the source. This one runner runs them all, so that a
// case is added without a line of C++.

#include "calc_run.h"
#include "engine/rule_set.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zev {
namespace {

using Json = nlohmann::json;
using testing::Calc;
using testing::CalcRun;

// The forms of a case's figures and their names in zev-calc's JSON.
const std::vector<std::pair<std::string, std::string>> kForms = {
    {"employee", "Employee"}, {"soleTrader", "SoleTrader"}, {"companyOwner", "CompanyOwner"}};

// The figures a case may expect, and where zev-calc's JSON has them: the net income in
// "firstMonth", the others in "firstMonthLaw" under the form. The company's taxes are the
// company owner's only.
struct TFigure {
    std::string Key;
    std::string Member; // in firstMonthLaw; empty: firstMonth's net income
    bool OwnerOnly = false;
};
const std::vector<TFigure> kFigures = {
    {"firstMonthNet", "", false},
    {"firstMonthSocial", "social", false},
    {"firstMonthHealth", "health", false},
    {"firstMonthIncomeTax", "incomeTax", false},
    {"firstMonthCorporateTax", "corporateTax", true},
    {"firstMonthDividendTax", "dividendTax", true},
};

std::vector<std::filesystem::path> CasesOf(const std::string& id)
{
    std::vector<std::filesystem::path> cases;
    const std::filesystem::path folder = std::filesystem::path(ZEV_RULES_FOLDER) / id;
    if (!std::filesystem::is_directory(folder))
        return cases;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    return cases;
}

// A case file as the schema data/schema/zev-case.schema.json describes it; what is wrong
// with it, or nothing.
std::string Fault(const Json& c)
{
    static const std::vector<std::string> kKeys = {"format",    "version",  "description", "source",
                                                   "arguments", "expected", "tolerance"};
    if (!c.is_object())
        return "no object";
    for (const auto& key : kKeys)
        if (!c.contains(key))
            return "no member " + key;
    for (const auto& member : c.items())
        if (std::find(kKeys.begin(), kKeys.end(), member.key()) == kKeys.end())
            return "unknown member " + member.key();
    if (c["format"] != "zev-case" || c["version"] != 1)
        return "not a zev-case of version 1";
    if (!c["description"].is_string() || !c["source"].is_string() ||
        c["source"].get<std::string>().empty())
        return "no description or source";
    if (!c["arguments"].is_array() || !std::all_of(c["arguments"].begin(), c["arguments"].end(),
                                                   [](const Json& a) { return a.is_string(); }))
        return "arguments are not a list of texts";
    if (!c["tolerance"].is_number() || !(c["tolerance"].get<double>() >= 0))
        return "tolerance is not a number of 0 or more";
    const Json& expected = c["expected"];
    if (!expected.is_object() || expected.empty())
        return "expected holds no figure";
    for (const auto& figure : expected.items()) {
        const auto known = std::find_if(kFigures.begin(), kFigures.end(),
                                        [&](const TFigure& f) { return f.Key == figure.key(); });
        if (known == kFigures.end())
            return "expected." + figure.key() + " is no figure";
        const Json& forms = figure.value();
        if (!forms.is_object() || forms.empty())
            return figure.key() + " names no form";
        for (const auto& member : forms.items()) {
            const bool form = std::any_of(kForms.begin(), kForms.end(), [&](const auto& f) {
                return f.first == member.key() && (!known->OwnerOnly || f.first == "companyOwner");
            });
            if (!form || !member.value().is_number())
                return figure.key() + "." + member.key() + " is no form with a number";
        }
    }
    return {};
}

TEST(PublishedCases, EachShippedSetsCasesReproduceTheirFigures)
{
    std::size_t run = 0;
    for (const TRuleSet& set : ShippedRuleSets()) {
        for (const std::filesystem::path& file : CasesOf(set.Id)) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const Json c = Json::parse(in, nullptr, false);
            const std::string fault = Fault(c);
            ASSERT_EQ(fault, "");

            std::vector<std::string> arguments = {"--rules", set.Id};
            for (const Json& argument : c["arguments"])
                arguments.push_back(argument.get<std::string>());
            arguments.insert(arguments.end(), {"--format", "json"});
            const CalcRun calc = Calc(arguments);
            ASSERT_EQ(calc.status, 0) << calc.err;
            const Json output = Json::parse(calc.out);
            ASSERT_TRUE(output["firstMonth"].is_object()) << calc.out.substr(0, 200);

            const double tolerance = c["tolerance"].get<double>();
            for (const TFigure& figure : kFigures) {
                if (!c["expected"].contains(figure.Key))
                    continue;
                for (const auto& [form, name] : kForms) {
                    if (!c["expected"][figure.Key].contains(form))
                        continue;
                    const double expected = c["expected"][figure.Key][form].get<double>();
                    const Json& actual = figure.Member.empty()
                                             ? output["firstMonth"][name]
                                             : output["firstMonthLaw"][name][figure.Member];
                    ASSERT_TRUE(actual.is_number()) << figure.Key << " " << form;
                    EXPECT_NEAR(actual.get<double>(), expected, tolerance)
                        << figure.Key << " " << form << ": " << c["description"].get<std::string>();
                }
            }
            ++run;
        }
    }
    // The shipped sets carry published cases; a runner that found none would prove nothing.
    EXPECT_GT(run, 0U);
}

// The runner refuses a case it would misread instead of passing it.
TEST(PublishedCases, AMalformedCaseIsNamed)
{
    const Json good = Json::parse(R"({"format": "zev-case", "version": 1, "description": "d",
        "source": "s", "arguments": ["--field", "6=816"], "tolerance": 0.02,
        "expected": {"firstMonthNet": {"employee": 663.5}}})");
    EXPECT_EQ(Fault(good), "");
    const auto edited = [&](const std::function<void(Json&)>& edit) {
        Json c = good;
        edit(c);
        return Fault(c);
    };
    EXPECT_EQ(edited([](Json& c) { c.erase("source"); }), "no member source");
    EXPECT_EQ(edited([](Json& c) { c["sorce"] = "s"; }), "unknown member sorce");
    EXPECT_EQ(edited([](Json& c) {
                  c["arguments"] = {"--field", 6};
              }),
              "arguments are not a list of texts");
    EXPECT_EQ(edited([](Json& c) { c["tolerance"] = -1; }),
              "tolerance is not a number of 0 or more");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstMonthNet"] = {{"employe", 1}};
              }),
              "firstMonthNet.employe is no form with a number");
    EXPECT_EQ(edited([](Json& c) { c["expected"] = {{"net", 1}}; }), "expected.net is no figure");
    EXPECT_EQ(edited([](Json& c) { c["expected"] = Json::object(); }), "expected holds no figure");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstMonthCorporateTax"] = {{"soleTrader", 1}};
              }),
              "firstMonthCorporateTax.soleTrader is no form with a number");
    EXPECT_EQ(edited([](Json& c) {
                  c["expected"]["firstMonthHealth"] = {{"companyOwner", 146.4}};
              }),
              "");
}

} // namespace
} // namespace zev
