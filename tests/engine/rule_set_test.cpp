// The rule sets of 2025 and 2026 against figures published by others, a first year of each
// form under the 2026 law worked out here from the law's numbers, and the refusals of bad
// rule files.
//
// Tolerances: the law rounds every social item down to the cent and the tax half-up; the
// engine does not round. A published figure made of n rounded items may differ from the
// engine's by up to n cents; the tests allow 0.02 where the publication rounds to the cent
// and 1 € where it rounds to whole euros.

#include "base/numeric.h"
#include "engine/income_tax.h"
#include "engine/labour_cost.h"
#include "engine/rule_set.h"
#include "engine_test_support.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <string>
#include <vector>

namespace zev {
namespace {

using Json = nlohmann::ordered_json;
using testing::FailureOf;

const TRuleSet& Shipped(const std::string& id)
{
    const TRuleSet* set = FindShippedRuleSet(id);
    if (set == nullptr)
        throw std::logic_error("no shipped set " + id);
    return *set;
}

// The engine under a rule set, its fields at the set's default texts.
class RulesTest : public testing::EngineTest {
protected:
    void Use(const TRuleSet& rules)
    {
        state.Rules = rules;
        for (const auto& [number, text] : rules.FieldDefaults)
            field(number) = text;
    }
};

// The shipped sets are the JSON files of data/rules, whatever they are: each file's set is
// compiled in under its id, the one whose file says "default": true comes first, the
// others follow in the order of their file names.
TEST(ShippedRuleSets, AreTheFilesOfTheRulesFolderWithTheDefaultFirst)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ZEV_RULES_FOLDER))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected;
    std::size_t defaults = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const Json json = Json::parse(in);
        const bool isDefault = json.value("default", false);
        defaults += isDefault ? 1 : 0;
        const std::string id = json.at("id").get<std::string>();
        if (isDefault)
            expected.insert(expected.begin(), id);
        else
            expected.push_back(id);
    }
    EXPECT_EQ(defaults, 1U);

    const std::vector<TRuleSet>& sets = ShippedRuleSets();
    std::vector<std::string> ids;
    for (const TRuleSet& set : sets) {
        ids.push_back(set.Id);
        EXPECT_FALSE(set.Name.empty());
        EXPECT_FALSE(set.Currency.empty());
        EXPECT_FALSE(set.Sources.empty()) << set.Id;
        EXPECT_EQ(set.Default, &set == &sets.front()) << set.Id;
    }
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(&DefaultRuleSet(), &sets.front());
}

TEST(ShippedRuleSets, SecondPillarShareOfTheOldAgeContribution)
{
    // 9 of 18 %, then 4 of 18 %.
    EXPECT_EQ(Shipped("SK-2008").SecondPillarShare(), 0.5);
    EXPECT_NEAR(Shipped("SK-2026").SecondPillarShare(), 4.0 / 18, 1e-15);
}

// The company owner pays both shares of an item as one rate: their sum as the file writes
// it, not as binary fractions add up (0,14 + 0,04 lies a last bit above 0,18).
TEST(ShippedRuleSets, TheOwnersRateIsTheSumOfBothSharesExactly)
{
    const struct {
        const char* set;
        const char* item;
        double rate;
    } cases[] = {
        {"SK-2008", "oldAge", 0.18},        {"SK-2025", "oldAge", 0.18},
        {"SK-2026", "oldAge", 0.18},        {"SK-2026", "health", 0.16},
        {"SK-2025", "unemployment", 0.015}, {"SK-2008", "sickness", 0.028},
    };
    for (const auto& c : cases) {
        const TContributionRule* rule = Shipped(c.set).FindItem(TPayer::CompanyOwner, c.item);
        ASSERT_NE(rule, nullptr) << c.set << " " << c.item;
        EXPECT_EQ(rule->Rate, c.rate)
            << c.set << " " << c.item << ": " << std::setprecision(17) << rule->Rate;
    }
}

// ---------------------------------------------------------------- published figures

// The Social Insurance Agency's maximum premium of an employer in 2025 (items rounded down
// in the publication). The labour cost is no figure of zev-calc's, so this one stays here;
// the employee's and the sole trader's maximum and minimum premiums are cases in
// data/rules/SK-2025 and SK-2026.
TEST_F(RulesTest, PublishedMaximumPremiumOfAnEmployer)
{
    Use(Shipped("SK-2025"));
    field(6) = "30000"; // far above the cap 11 x L = 15 730
    Simulate();
    const TEmployeeRecord& e = employee(1);
    // The labour cost less the gross wage and the two uncapped items (health 11 %, accident
    // 0,8 %).
    EXPECT_NEAR(e.LabourCost - e.GrossWage * (1 + 0.11 + 0.008), 3838.11, 0.02);
}

TEST_F(RulesTest, EmployeesMinimumHealthPremiumOf2025)
{
    // 4 % + 11 % of the subsistence minimum 273,99: 10,95 + 30,13 = 41,08 published; the
    // employee pays what the two shares on a small wage lack of it.
    Use(Shipped("SK-2025"));
    field(6) = "100";
    Simulate();
    const TEmployeeRecord& e = employee(1);
    EXPECT_NEAR(item(e, "health") + 0.11 * e.GrossWage, 41.08, 0.02);
    // Above the subsistence minimum the premium is 4 % of the wage.
    field(6) = "816";
    Simulate();
    EXPECT_NEAR(item(employee(1), "health"), 0.04 * 816, 1e-9);
}

TEST(PublishedTaxFigures, BandsOf2026OnAMonthlyBase)
{
    // KROS: gross 8 500, contributions 1 224, the non-taxable part 497,23 in full: the base
    // 6 778,77 bears 696,40 + 340,96 + 366,53 + 184,77 = 1 588,66 (each rounded half-up).
    const TRuleSet& rules = Shipped("SK-2026");
    const double subsistence = 5966.73 / 21; // 284,13
    EXPECT_NEAR(BandTax(rules.IncomeTaxBands, 6778.77, subsistence / 12), 1588.66, 0.02);
    // Below the first limit (43 983,32 a year) only 19 %.
    EXPECT_NEAR(BandTax(rules.IncomeTaxBands, 3000, subsistence / 12), 570, 1e-9);
}

TEST(PublishedTaxFigures, NonTaxablePartOf2026AtThreeBases)
{
    // Mihál's table: yearly base 26 083 -> 5 966, 34 983 -> 3 000, 43 983 -> 0 (whole
    // euros).
    const TRuleSet& rules = Shipped("SK-2026");
    const double subsistence = 5966.73 / 21;
    const struct {
        double base, part;
    } cases[] = {{26083, 5966}, {34983, 3000}, {43983, 0}, {60000, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(NonTaxablePart(rules, c.base, 5966.73, subsistence), c.part, 1) << c.base;
    // The 2008 rules know no taper.
    EXPECT_EQ(NonTaxablePart(Shipped("SK-2008"), 1e9, 98496, 98496 / 19.2), 98496);
}

// The sole trader's month of relia.sk with the parameters of 2024: health 15 %, minimum
// base 652 (half of the average wage 1 304 of 2022), non-taxable part 470,54 a month,
// reduced rate 15 % up to 60 000 a year, the taper of 2024 at the subsistence minimum
// 5 646,48 / 21. A set of the test only.
TEST_F(RulesTest, PublishedSoleTraderMonthsOf2024)
{
    Json json = Json::parse(Shipped("SK-2025").Text);
    json["id"] = "TEST-2024";
    json["year"] = 2024;
    json["values"]["averageWageTwoYearsBack"]["amount"] = 1304;
    json["values"]["averageWageOneYearBack"]["amount"] = 1430;
    json["values"]["subsistenceMinimum"]["amount"] = 268.88; // 5 646,48 / 21
    for (Json& item : json["contributions"]) {
        if (item["payer"] != "soleTrader")
            continue;
        if (item["item"] == "health")
            item["rateShare"] = 0.15;
        else
            item["cap"] = {{"laggedWage", 7}};
        item["minimumBase"] = {{"laggedWage", 0.5}};
    }
    json["soleTrader"]["reducedTax"]["revenueUpToAmount"] = 60000;
    const TRuleSet rules = RuleSetFromJson(json.dump(), "test-2024.json");
    Use(rules);
    field(18) = "0";

    const struct {
        double profit, social, health, tax, net;
    } cases[] = {
        {1000, 223, 101, 31, 645},
        {2000, 446, 202, 132, 1220},
        {4000, 892, 404, 359, 2345},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profit);
        // The wage whose labour cost is the sole trader's income.
        const TWages wages = WagesOfYear(rules, 1, 1620, 1620);
        field(6) = RealToText(LabourCostToGross(rules, c.profit, wages));
        Simulate();
        const TSoleTraderRecord& s = soleTrader(1);
        EXPECT_NEAR(s.Income, c.profit, 1e-6);
        EXPECT_NEAR(item(s, "sickness") + item(s, "oldAge") + item(s, "disability") +
                        item(s, "reserveFund"),
                    c.social, 1);
        EXPECT_NEAR(item(s, "health"), c.health, 1);
        EXPECT_NEAR(s.IncomeTax, c.tax, 1);
        EXPECT_NEAR(s.NetIncome, c.net, 1);
    }
}

TEST_F(RulesTest, PublishedDividendOf2025)
{
    // A profit of 100 000 a year: corporate tax 10 % and dividend tax 7 % leave 83 700.
    // The company here earns 12 x 6,118 x 1 362 = 99 992,59 a year and pays no salary, so
    // its owner keeps 83 700 per 100 000 of it.
    // Without a salary the owner pays his health premium as a self-payer (below).
    Use(Shipped("SK-2025"));
    field(13) = "1000";
    field(6) = "6118";
    field(19) = "0";
    Simulate();
    const TCompanyOwnerRecord& o = owner(1);
    const double yearlyProfit = 12 * o.GrossProfit;
    EXPECT_NEAR(yearlyProfit, 99992.592, 0.001);
    EXPECT_NEAR(12 * (o.NetIncome - o.NetSalary), 83700 * yearlyProfit / 100000, 0.01);
}

// ---------------------------------------------------------------- a first year under 2026 law

// A gross wage of 2 000 € at the 2026 defaults (average wage 1 714, non-taxable minimum
// 5 966,73, the owner's salary 915, booked expenses 60 %), every figure worked out from the
// law's rates and limits.
TEST_F(RulesTest, FirstYearOfEachFormUnder2026Law)
{
    Use(Shipped("SK-2026"));
    field(6) = "2000";
    Simulate();

    const double z = 5966.73 / 21;         // subsistence minimum 284,13
    const double allowance = 5966.73 / 12; // full below 91,8 z a year
    const double employerRate = 0.362;     // 11 + 1,4 + 14 + 3 + 0,8 + 0,5 + 0,5 + 0,25 + 4,75 %
    const double employeeRate = 0.144;     // 5 + 1,4 + 4 + 3 + 1 %

    // Employee: below every cap (11 x 1 524 = 16 764) and below the taper.
    const double gross = 2000;
    const double contributions = employeeRate * gross;
    ASSERT_LT(12 * (gross - contributions), 91.8 * z);
    const double tax = 0.19 * (gross - contributions - allowance);
    const TEmployeeRecord& e = employee(1);
    EXPECT_NEAR(e.LabourCost, (1 + employerRate) * gross, 1e-9);
    EXPECT_NEAR(e.Contributions, contributions, 1e-9);
    EXPECT_NEAR(e.IncomeTax, tax, 1e-9);
    EXPECT_NEAR(e.NetIncome, gross - contributions - tax, 1e-9);
    EXPECT_NEAR(e.PensionContribution, 0.18 * gross, 1e-9);
    EXPECT_NEAR(e.NetIncome, 1481.19, 0.005); // the facts sheet's table

    // Sole trader: income 2 724, flat-rate expenses 60 % (below 20 000 / 12), bases
    // (income - expenses) / 1,486 = 733,24 below both minimums: 0,6 x 1 524 social and
    // 0,5 x 1 524 health; 15 % tax, the yearly income staying below 100 000.
    const double income = (1 + employerRate) * gross;
    const double expenses = 0.6 * income;
    ASSERT_LT((income - expenses) / 1.486, 0.5 * 1524);
    const double social = 0.3315 * 0.6 * 1524;
    const double health = 0.16 * 0.5 * 1524;
    const double soleTax = 0.15 * (income - expenses - social - health - allowance);
    const TSoleTraderRecord& s = soleTrader(1);
    EXPECT_NEAR(s.Income, income, 1e-9);
    EXPECT_NEAR(s.DeductedExpenses, expenses, 1e-9);
    EXPECT_NEAR(item(s, "health"), health, 1e-9);
    EXPECT_NEAR(s.Contributions, social + health, 1e-9);
    EXPECT_NEAR(s.IncomeTax, soleTax, 1e-9);
    EXPECT_NEAR(s.NetIncome, income - social - health - soleTax, 1e-9);
    EXPECT_NEAR(s.PensionContribution, 0.18 * 0.6 * 1524, 1e-9);

    // Company owner: revenue 2 724, salary 915 with both shares, corporate tax 10 %
    // (revenue below 100 000 a year; the minimum tax 340 / 12 does not bind), dividend tax 7 %.
    const double salary = 915;
    const double salaryCost = (1 + employerRate) * salary;
    const double ownerContributions = (employerRate + employeeRate) * salary;
    const double salaryTax = 0.19 * (salaryCost - ownerContributions - allowance);
    const double netSalary = salaryCost - ownerContributions - salaryTax;
    const double profit = income - salaryCost;
    const double corporateTax = 0.10 * profit;
    const double dividendTax = 0.07 * (profit - corporateTax);
    const TCompanyOwnerRecord& o = owner(1);
    EXPECT_NEAR(o.Revenue, income, 1e-9);
    EXPECT_NEAR(o.Contributions, ownerContributions, 1e-9);
    EXPECT_NEAR(o.NetSalary, netSalary, 1e-9);
    EXPECT_NEAR(o.CorporateTax, corporateTax, 1e-9);
    EXPECT_NEAR(o.DividendTax, dividendTax, 1e-9);
    EXPECT_NEAR(o.NetIncome, profit - corporateTax - dividendTax + netSalary, 1e-9);

    // The caps of the second year follow the average wage of the year before (1 620), from
    // the third on the chain of field 13.
    EXPECT_EQ(employee(1).LaggedWage, 1524);
    EXPECT_EQ(employee(2).LaggedWage, 1620);
    EXPECT_EQ(employee(3).LaggedWage, employee(1).AverageWage);
}

// ---------------------------------------------------------------- tax paths through a year

// The income tax of 2026 on a monthly base, marginal, with the limits of the facts sheet
// (43 983,32, 60 349,21 and 75 010,32 a year: 154,8, 212,4 and 264 subsistence minimums).
double BandTaxOf2026(double monthlyBase)
{
    const double limits[] = {43983.32 / 12, 60349.21 / 12, 75010.32 / 12};
    const double rates[] = {0.19, 0.25, 0.30, 0.35};
    double tax = 0, lower = 0;
    for (int i = 0; i < 4; ++i) {
        const double upper = i < 3 ? limits[i] : monthlyBase;
        if (monthlyBase > lower)
            tax += rates[i] * (std::min(monthlyBase, upper) - lower);
        lower = upper;
    }
    return tax;
}

// An employee under the 2026 law in each band of the income tax. The contributions are
// 14,4 % (all wages below the cap of 16 764); the non-taxable part is full up to a yearly
// base of 26 083,13, then 14 661,11 - base / 3, at least 0. The last case is KROS's gross
// wage of 8 500, whose published band arithmetic (1 588,66 with the full non-taxable part
// of 497,23 a month) the taper raises by 35 % of 497,23.
TEST_F(RulesTest, EmployeeInEachBandOf2026)
{
    const struct {
        const char* gross;
        double allowance; // per month
    } cases[] = {
        {"3000", (14661.11 - 12 * 3000 * 0.856 / 3) / 12}, // 19 %, tapered
        {"5000", 0},                                       // 25 %
        {"6500", 0},                                       // 30 %
        {"8500", 0},                                       // 35 %
    };
    for (const auto& c : cases) {
        Use(Shipped("SK-2026"));
        field(6) = c.gross;
        Simulate();
        const double gross = TextToReal(c.gross);
        const double base = 0.856 * gross - c.allowance;
        EXPECT_NEAR(employee(1).Contributions, 0.144 * gross, 1e-9) << c.gross;
        EXPECT_NEAR(employee(1).IncomeTax, BandTaxOf2026(base), 0.01) << c.gross;
    }
    EXPECT_NEAR(employee(1).IncomeTax, 1588.66 + 0.35 * 497.23, 0.02);
}

// The minimum corporate tax of 340 a year (revenue up to 50 000) binds where 10 % of a
// small profit is less: gross 1 000 -> revenue 1 362 a month, the salary of 915 costs
// 1 246,23, the profit 115,77 would bear 11,58.
TEST_F(RulesTest, MinimumCorporateTaxBinds)
{
    Use(Shipped("SK-2026"));
    field(6) = "1000";
    Simulate();
    const TCompanyOwnerRecord& o = owner(1);
    const double profit = 1362 - 915 * 1.362;
    EXPECT_NEAR(o.Revenue, 1362, 1e-9);
    EXPECT_NEAR(o.TaxBase, profit, 1e-9);
    EXPECT_NEAR(o.CorporateTax, 340.0 / 12, 1e-9);
    EXPECT_NEAR(o.DividendTax, 0.07 * (profit - 340.0 / 12), 1e-9);
}

// A gross wage whose labour cost is exactly 100 000 a year, and one a little above: the
// sole trader's reduced rate of 15 % and the company's rate of 10 % hold up to and with
// 100 000, the bands and 21 % above. Field 13 holds the same wage, so that the income
// multiple is 1 and the run's labour cost is the one found here.
TEST_F(RulesTest, TheLimitsOf100000AYear)
{
    const TRuleSet& rules = Shipped("SK-2026");
    const auto labourCost = [&](double gross) {
        return GrossToLabourCost(rules, gross, WagesOfYear(rules, 1, gross, gross));
    };
    double atLimit = 100000.0 / 12 / 1.362;
    for (int i = 0; i < 200 && 12 * labourCost(atLimit) != 100000; ++i)
        atLimit = std::nextafter(atLimit, 12 * labourCost(atLimit) < 100000 ? 1e9 : 0.0);
    ASSERT_EQ(12 * labourCost(atLimit), 100000);
    const double aboveLimit = 100000.12 / 12 / 1.362; // 100 000,12 a year
    ASSERT_GT(12 * labourCost(aboveLimit), 100000);

    const auto text = [](double value) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        std::string t = buffer;
        std::replace(t.begin(), t.end(), '.', ',');
        return t;
    };
    for (const double gross : {atLimit, aboveLimit}) {
        Use(rules);
        field(6) = text(gross);
        field(13) = text(gross);
        Simulate();
        const TSoleTraderRecord& s = soleTrader(1);
        const TCompanyOwnerRecord& o = owner(1);
        ASSERT_EQ(s.Income, labourCost(gross));
        const bool within = gross == atLimit;
        const double z = 5966.73 / 21;
        const double base = s.Income - s.DeductedExpenses - s.Contributions;
        const double allowance = NonTaxablePart(rules, 12 * base, 5966.73, z) / 12;
        const double reducedTax = 0.15 * (base - allowance);
        const double bandTax = BandTaxOf2026(base - allowance);
        EXPECT_NEAR(s.IncomeTax, within ? reducedTax : bandTax, 0.01) << within;
        EXPECT_GT(std::fabs(reducedTax - bandTax), 1);
        EXPECT_EQ(o.Revenue, s.Income);
        EXPECT_NEAR(o.CorporateTax, (within ? 0.10 : 0.21) * o.TaxBase, 1e-9) << within;
    }
}

// The flat-rate expenses are capped at 20 000 a year: a sole trader at a gross wage of
// 5 000 (income 6 810 a month, 60 % of it 4 086) deducts 20 000 / 12 a month.
TEST_F(RulesTest, FlatRateExpensesCappedAt20000AYear)
{
    Use(Shipped("SK-2026"));
    field(6) = "5000";
    Simulate();
    const TSoleTraderRecord& s = soleTrader(1);
    EXPECT_NEAR(s.Income, 5000 * 1.362, 1e-9);
    EXPECT_NEAR(s.BookedExpenses, 20000.0 / 12, 1e-9);
    EXPECT_NEAR(s.DeductedExpenses, s.RealExpenses + 20000.0 / 12, 1e-9);
}

// ---------------------------------------------------------------- the company under 2025/2026 law

// Above the cap (11 x 1 524 = 16 764) the labour cost grows by the uncapped 11,8 % only; the
// company earns the same labour cost as the sole trader: 30 000 + 24,4 % of 16 764 + 11,8 %
// of 30 000 = 37 630,416 a month. The 2008 rules keep the multiple of the labour cost of the
// average wage.
TEST_F(RulesTest, CompanyEarnsTheLabourCostOfTheWage)
{
    Use(Shipped("SK-2026"));
    field(6) = "30000";
    Simulate();
    EXPECT_NEAR(soleTrader(1).Income, 37630.416, 1e-9);
    EXPECT_EQ(owner(1).Revenue, soleTrader(1).Income);

    const TRuleSet& old = Shipped("SK-2008");
    Use(old);
    field(6) = "100000";
    Simulate();
    const double average = 20443;
    const TWages wages = WagesOfYear(old, 1, average, average);
    EXPECT_EQ(owner(1).Revenue, 100000 / average * GrossToLabourCost(old, average, wages));
    EXPECT_GT(owner(1).Revenue, soleTrader(1).Income);
}

// The booked expenses (field 21) are in the company's accounts: the dividend is the tax
// base less the corporate tax, the owner's income otherwise as before. Real expenses 10 %,
// booked 20 % of the gross profit; gross 3 000 -> revenue 4 086, salary 915.
TEST_F(RulesTest, DividendIsPaidFromTheAccountingProfit)
{
    Use(Shipped("SK-2026"));
    field(6) = "3000";
    field(20) = "10";
    field(21) = "20";
    Simulate();
    const TCompanyOwnerRecord& o = owner(1);
    const double profit = 3000 * 1.362 - 915 * 1.362;
    const double taxBase = 0.7 * profit;
    const double corporateTax = 0.10 * taxBase;
    const double dividendTax = 0.07 * (taxBase - corporateTax);
    EXPECT_NEAR(o.GrossProfit, profit, 1e-9);
    EXPECT_NEAR(o.CorporateTax, corporateTax, 1e-9);
    EXPECT_NEAR(o.DividendTax, dividendTax, 1e-9);
    EXPECT_NEAR(o.NetIncome, profit - 0.1 * profit - corporateTax - dividendTax + o.NetSalary,
                1e-9);
}

// The owner's health premium: on a small salary at least the employee's minimum premium
// ((5 + 11 %) x 284,13 = 45,46 in 2026, 15 % x 273,99 = 41,10 in 2025); without a salary a
// self-payer's minimum (15 % x 715 = 107,25; 16 % x 762 = 121,92), no other contribution
// and no tax on the salary.
TEST_F(RulesTest, OwnersHealthPremiumWithAndWithoutASalary)
{
    const struct {
        const char* set;
        const char* salary;
        double health;
        double otherRates; // the owner's other items on the salary
    } cases[] = {
        {"SK-2026", "200", 0.16 * 5966.73 / 21, 0.506 - 0.16},
        {"SK-2025", "200", 0.15 * 5753.79 / 21, 0.496 - 0.15},
        {"SK-2026", "0", 121.92, 0},
        {"SK-2025", "0", 107.25, 0},
        {"SK-2026", "915", 0.16 * 915, 0.506 - 0.16}, // above the minimum
    };
    for (const auto& c : cases) {
        Use(Shipped(c.set));
        field(19) = c.salary;
        Simulate();
        const TCompanyOwnerRecord& o = owner(1);
        const double salary = TextToReal(c.salary);
        EXPECT_NEAR(item(o, "health"), c.health, 1e-9) << c.set << " " << c.salary;
        EXPECT_NEAR(o.Contributions, c.health + c.otherRates * salary, 1e-9) << c.salary;
        if (salary == 0) {
            EXPECT_EQ(o.SalaryTax, 0);
            EXPECT_NEAR(o.NetSalary, -c.health, 1e-9);
            EXPECT_EQ(o.PensionContribution, 0);
        }
    }
    // The 2008 rules know neither.
    Use(Shipped("SK-2008"));
    field(19) = "0";
    Simulate();
    EXPECT_EQ(owner(1).Contributions, 0);
}

TEST(LabourCostOfARuleSet, InverseAcrossTheCapOf2025)
{
    const TRuleSet& rules = Shipped("SK-2025");
    const TWages wages = WagesOfYear(rules, 1, 1620, 1620); // cap 11 x 1 430 = 15 730
    const struct {
        double gross, cost;
    } cases[] = {
        {0, 0},
        {1000, 1362},
        {15730, 15730 * 1.362},
        // Above the cap only health 11 % and accident 0,8 % grow with the wage.
        {20000, 20000 * 1.118 + 15730 * 0.244},
    };
    for (const auto& c : cases) {
        const double cost = GrossToLabourCost(rules, c.gross, wages);
        EXPECT_NEAR(cost, c.cost, 1e-9 * (1 + c.cost)) << c.gross;
        EXPECT_NEAR(LabourCostToGross(rules, cost, wages), c.gross, 1e-9 * (1 + c.gross))
            << c.gross;
    }
}

// ---------------------------------------------------------------- bad rule files

// A shipped set as its file was written in the first format (version 1), before the
// format named the units and the values of the law.
std::string FirstFormatText(const std::string& id)
{
    std::ifstream in(std::filesystem::path(ZEV_TEST_DATA) / "version1" / (id + ".json"),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 2026 file of the first format, edited.
std::string Edited(const std::function<void(Json&)>& edit)
{
    Json json = Json::parse(FirstFormatText("SK-2026"));
    edit(json);
    return json.dump();
}

// The shipped 2026 file, edited.
std::string EditedShipped(const std::function<void(Json&)>& edit)
{
    Json json = Json::parse(Shipped("SK-2026").Text);
    edit(json);
    return json.dump();
}

// Sets the rate of every contribution of a payer ("" for every payer) and item ("" for
// every item).
void SetRates(Json& json, const std::string& payer, const std::string& item, double rate)
{
    for (Json& c : json["contributions"])
        if ((payer.empty() || c["payer"] == payer) && (item.empty() || c["item"] == item))
            c["rate"] = rate;
}

// Terminal escapes (clear the screen, set the window's title) and a flood of text.
const std::string kHostile = "\x1B[2J\x1B]0;pwned\x07" + std::string(200000, 'A');
// The same as a message quotes it: escaped and cut after 40 characters.
const std::string kHostileQuoted =
    "\"\\u001B[2J\\u001B]0;pwned\\u0007" + std::string(26, 'A') + "…\"";

// A file of the first format still opens, and is refused as it always was.
TEST(BadRuleFiles, FirstFormatFilesAreRefusedWithTheMemberNamed)
{
    const std::string good = FirstFormatText("SK-2026");
    const struct {
        std::string text, message;
    } cases[] = {
        {"", "nie je to platný text JSON v kódovaní UTF-8 (chyba na bajte 1)"},
        {"{", "nie je to platný text JSON v kódovaní UTF-8 (chyba na bajte 2)"},
        {"[]", "obsah nie je objekt JSON"},
        // Bytes 8 and 9 are no UTF-8 character.
        {"{\"a\": \"\xC3\x28\"}", "nie je to platný text JSON v kódovaní UTF-8 (chyba na bajte 9)"},
        {Edited([](Json& j) { j.erase("dividendTax"); }), "chýba položka \"dividendTax\""},
        {Edited([](Json& j) { j["dividentTax"] = 0; }), "neznáma položka \"dividentTax\""},
        {Edited([](Json& j) { j["year"] = "2026"; }), "položka \"year\" nie je celé číslo"},
        {Edited([](Json& j) { j["version"] = 3; }), "položka \"version\" leží mimo rozsahu 1 až 2"},
        {Edited([](Json& j) { j["format"] = "zev-scenario"; }),
         "položka \"format\" nie je \"zev-rules\""},
        {Edited([](Json& j) { j["id"] = "SK 2026"; }),
         "položka \"id\" smie mať najviac 32 znakov z písmen bez diakritiky, číslic a znakov - _ "
         "."},
        {Edited([](Json& j) { j["contributions"][0]["rate"] = -0.1; }),
         "položka \"contributions[0].rate\" leží mimo rozsahu 0 až 1"},
        {Edited([](Json& j) { j["contributions"][2]["payer"] = "boss"; }),
         "položka \"contributions[2].payer\" má neznámu hodnotu \"boss\" (známe sú employer, "
         "employee, soleTrader)"},
        {Edited([](Json& j) { j["contributions"][2]["item"] = "church"; }),
         "položka \"contributions[2].item\" má neznámu hodnotu \"church\""},
        {Edited([](Json& j) { j["contributions"][1] = j["contributions"][2]; }),
         "položka \"contributions[2]\" opakuje odvod oldAge platiteľa employer"},
        {Edited([](Json& j) {
             j["contributions"][1]["cap"] = {{"yearlyWage", 3}};
         }),
         "neznáma položka \"contributions[1].cap.yearlyWage\" (známe sú amount, averageWage, "
         "laggedWage)"},
        {Edited([](Json& j) {
             j["contributions"][1]["cap"] = {{"laggedWage", 0}};
         }),
         "položka \"contributions[1].cap\" musí byť väčšia ako 0"},
        {Edited([](Json& j) { j["contributions"][10]["cap"] = nullptr; }),
         "strop odvodu sickness zamestnanca sa líši od stropu zamestnávateľa"},
        {Edited([](Json& j) { j["contributions"].erase(2); }),
         "chýba starobné poistenie (oldAge) platiteľa employer, z ktorého sa počíta dôchodok"},
        {Edited([](Json& j) { j["contributions"][14].erase("baseDivisor"); }),
         "chýba položka \"contributions[14].baseDivisor\""},
        {Edited([](Json& j) { j["contributions"][14]["baseDivisor"] = 0.5; }),
         "položka \"contributions[14].baseDivisor\" leží mimo rozsahu 1 až 100"},
        {Edited([](Json& j) { j["laggedAverageWages"] = nullptr; }),
         "odvody používajú laggedWage, ale položka \"laggedAverageWages\" je null"},
        {Edited([](Json& j) { j["laggedAverageWages"] = Json::array({1524}); }),
         "položka \"laggedAverageWages\" nemá práve dve mzdy (rok - 2 a rok - 1)"},
        {Edited([](Json& j) { j["incomeTax"]["bands"][1]["upTo"] = 100; }),
         "pásma v položke \"incomeTax.bands\" nie sú zoradené: hranica upTo musí rásť od pásma k "
         "pásmu"},
        {Edited([](Json& j) { j["incomeTax"]["bands"][3]["upTo"] = 300; }),
         "posledné pásmo \"incomeTax.bands[3]\" nemá hornú hranicu: upTo je null"},
        {Edited([](Json& j) { j["corporateTax"]["bands"][0]["upTo"] = nullptr; }),
         "pásmo \"corporateTax.bands[0]\" nie je posledné, musí mať hornú hranicu upTo"},
        {Edited([](Json& j) { j["incomeTax"]["bands"] = Json::array(); }),
         "položka \"incomeTax.bands\" nemá ani jedno pásmo"},
        {Edited([](Json& j) { j["fieldDefaults"]["13"] = "1 714"; }),
         "položka \"fieldDefaults.13\" nie je číslo s desatinnou čiarkou"},
        {Edited([](Json& j) { j["fieldDefaults"].erase("19"); }),
         "chýba položka \"fieldDefaults.19\""},
        // Defaults under which every run would fail.
        {Edited([](Json& j) { j["fieldDefaults"]["13"] = "0"; }),
         "položka \"fieldDefaults.13\" musí byť väčšia ako 0: priemernou mzdou sa delí v každom "
         "výpočte"},
        {Edited([](Json& j) { j["fieldDefaults"]["12"] = "1E12"; }),
         "položka \"fieldDefaults.12\" nie je rok od 1900 do 2200"},
        {Edited([](Json& j) { j["fieldDefaults"]["12"] = "2026,5"; }),
         "položka \"fieldDefaults.12\" nie je rok od 1900 do 2200"},
        {Edited([](Json& j) { j["fieldDefaults"]["15"] = "19"; }),
         "neznáma položka \"fieldDefaults.15\" (pravidlá dávajú predvolené texty polí 6, 7, 12, "
         "13, 14, 16, 18, 19)"},
        {Edited([](Json& j) { j["sources"] = Json::array(); }),
         "položka \"sources\" neuvádza ani jeden zdroj"},
        {Edited([](Json& j) { j["lawDate"] = "1.1.2026"; }),
         "položka \"lawDate\" nie je dátum v tvare RRRR-MM-DD"},
        {Edited([](Json& j) { j["company"]["revenue"] = "turnover"; }),
         "položka \"company.revenue\" má neznámu hodnotu (známe sú labourCostOfWage, "
         "averageWageMultiple)"},
        {Edited([](Json& j) { j["company"]["ownerHealthWithoutSalary"]["rate"] = 1.5; }),
         "položka \"company.ownerHealthWithoutSalary.rate\" leží mimo rozsahu 0 až 1"},
        {Edited([](Json& j) { j["company"].erase("ownerHealthWithoutSalary"); }),
         "chýba položka \"company.ownerHealthWithoutSalary\""},
        {Edited([](Json& j) { j["currencyDecimals"] = 3; }),
         "položka \"currencyDecimals\" leží mimo rozsahu 0 až 2"},
        {Edited([](Json& j) { j["secondPillar"]["fundRate"] = 0.2; }),
         "položka \"secondPillar.fundRate\" leží mimo rozsahu 0 až 0,18"},
        {Edited([](Json& j) { j["subsistenceMultiple"] = 0; }),
         "položka \"subsistenceMultiple\" musí byť väčšia ako 0"},
        // A number that no double holds is refused, not taken as infinity.
        {std::string(good).replace(good.find("\"dividendTax\": 0.07"), 19,
                                   "\"dividendTax\": 1e400"),
         "číslo 1e400 je príliš veľké"},
        {Edited([](Json& j) { j["dividendTax"] = 1.5; }),
         "položka \"dividendTax\" leží mimo rozsahu 0 až 1"},
        // Texts from the file are quoted escaped and cut, whatever member holds them.
        {Edited([](Json& j) { j["contributions"][2]["payer"] = kHostile; }),
         "položka \"contributions[2].payer\" má neznámu hodnotu " + kHostileQuoted +
             " (známe sú employer, employee, soleTrader)"},
        {Edited([](Json& j) { j["contributions"][2]["item"] = kHostile; }),
         "položka \"contributions[2].item\" má neznámu hodnotu " + kHostileQuoted},
        {Edited([](Json& j) { j[kHostile] = 1; }), "neznáma položka " + kHostileQuoted},
        {Edited([](Json& j) { j["fieldDefaults"][kHostile] = "1"; }),
         "neznáma položka \"fieldDefaults.\\u001B[2J\\u001B]0;pwned\\u0007" + std::string(12, 'A') +
             "…\" (pravidlá dávajú predvolené texty polí 6, 7, 12, 13, "
             "14, 16, 18, 19)"},
        {Edited([](Json& j) {
             j["contributions"][1]["cap"] = {{kHostile, 3}};
         }),
         "neznáma položka \"contributions[1].cap.\\u001B[2J\\u001B]0;pwned\\u0007" +
             std::string(5, 'A') + "…\" (známe sú amount, averageWage, laggedWage)"},
        {std::string(good).replace(good.find("\"dividendTax\": 0.07"), 19,
                                   "\"dividendTax\": 1" + std::string(500, '0')),
         "číslo 1" + std::string(39, '0') + "… je príliš veľké"},
        // The texts the windows show: no control or invisible characters, a sensible length.
        {Edited([](Json& j) { j["name"] = "<h1>POZOR</h1>" + std::string(47, 'x'); }),
         "položka \"name\" je dlhšia ako 60 znakov"},
        {Edited([](Json& j) { j["name"] = "Slovensko\x1B]0;pwned\x07"; }),
         "položka \"name\" obsahuje riadiace alebo neviditeľné znaky"},
        {Edited([](Json& j) { j["name"] = "Slovensko 2026 \u202E(\u20AC)"; }),
         "položka \"name\" obsahuje riadiace alebo neviditeľné znaky"},
        {Edited([](Json& j) { j["name"] = "Slovensko\u00852026"; }),
         "položka \"name\" obsahuje riadiace alebo neviditeľné znaky"},
        {Edited([](Json& j) { j["currency"] = "\x1B[2J"; }),
         "položka \"currency\" obsahuje riadiace alebo neviditeľné znaky"},
        // Characters that show nothing: a name that looks like a shipped one, a currency
        // that looks like the euro.
        {Edited([](Json& j) { j["name"] = "Slovensko 20\u00AD26 (\u20AC)"; }),
         "položka \"name\" obsahuje riadiace alebo neviditeľné znaky"},
        {Edited([](Json& j) { j["name"] = "Slovensko\u3164 2026 (\u20AC)"; }),
         "položka \"name\" obsahuje riadiace alebo neviditeľné znaky"},
        {Edited([](Json& j) { j["name"] = "Slovensko 2026 (\u20AC)\u2028"; }),
         "položka \"name\" obsahuje riadiace alebo neviditeľné znaky"},
        {Edited([](Json& j) { j["currency"] = "\u20AC\U000E0041"; }),
         "položka \"currency\" obsahuje riadiace alebo neviditeľné znaky"},
        {Edited([](Json& j) { j["currency"] = "\u061C\u20AC"; }),
         "položka \"currency\" obsahuje riadiace alebo neviditeľné znaky"},
        // Blanks that would push the mark of an own set out of the drop-down's sight.
        {Edited([](Json& j) {
             std::string name = "Slovensko 2026 (€)";
             for (int i = 0; i < 20; ++i)
                 name += "\u00A0";
             j["name"] = name + ".";
         }),
         "položka \"name\" má medzeru na začiatku, na konci alebo dve medzery za sebou"},
        {Edited([](Json& j) { j["name"] = "Slovensko 2026 (€)\u3000"; }),
         "položka \"name\" má medzeru na začiatku, na konci alebo dve medzery za sebou"},
        {Edited([](Json& j) { j["name"] = "\u2007Slovensko 2026 (€)"; }),
         "položka \"name\" má medzeru na začiatku, na konci alebo dve medzery za sebou"},
        {Edited([](Json& j) { j["name"] = "Slovensko 2026\u202F (€)"; }),
         "položka \"name\" má medzeru na začiatku, na konci alebo dve medzery za sebou"},
        {Edited([](Json& j) { j["sources"][1] = "https://x/" + std::string(991, 'x'); }),
         "položka \"sources[1]\" je dlhšia ako 1000 znakov"},
        // What the calculation divides by or multiplies with stays in the law's ranges.
        {Edited([](Json& j) { j["subsistenceMultiple"] = 1e-300; }),
         "položka \"subsistenceMultiple\" leží mimo rozsahu 1 až 100"},
        {Edited([](Json& j) { j["subsistenceMultiple"] = 5e-324; }),
         "položka \"subsistenceMultiple\" leží mimo rozsahu 1 až 100"},
        {Edited([](Json& j) { j["subsistenceMultiple"] = 100.5; }),
         "položka \"subsistenceMultiple\" leží mimo rozsahu 1 až 100"},
        {Edited([](Json& j) {
             j["secondPillar"] = {{"fundRate", 0}, {"oldAgeRate", 1e-300}};
         }),
         "položka \"secondPillar.oldAgeRate\" leží mimo rozsahu 0,01 až 1"},
        {Edited([](Json& j) {
             j["contributions"][16]["minimumBase"] = {{"laggedWage", 1000}};
         }),
         "položka \"contributions[16].minimumBase.laggedWage\" leží mimo rozsahu 0 až 1"},
        {Edited([](Json& j) { SetRates(j, "", "oldAge", 0); }),
         "sadzby starobného poistenia (oldAge) zamestnávateľa (contributions[2]) a zamestnanca "
         "(contributions[11]) dávajú spolu menej ako 0,01; z nich sa počíta dôchodok"},
        // A payer's rates add up to less than the whole base.
        {Edited([](Json& j) {
             SetRates(j, "employer", "", 1);
             SetRates(j, "employee", "", 1);
         }),
         "sadzby odvodov platiteľa employer dávajú spolu 9, spolu musia byť menej ako 1"},
        {Edited([](Json& j) { SetRates(j, "employee", "", 0.2); }),
         "sadzby odvodov platiteľa employee dávajú spolu 1, spolu musia byť menej ako 1"},
        {Edited([](Json& j) { SetRates(j, "soleTrader", "", 0.25); }),
         "sadzby odvodov platiteľa soleTrader dávajú spolu 1,25, spolu musia byť menej ako 1"},
        {Edited([](Json& j) {
             j["contributions"][0]["rate"] = 0.6;
             j["contributions"][9]["rate"] = 0.2;
         }),
         "sadzby odvodov platiteľov employer a employee (majiteľ s.r.o. platí oba podiely) "
         "dávajú spolu 1,146, spolu musia byť menej ako 1"},
        // An inline set has the bounds of a file.
        {Edited([](Json& j) { j["sources"][0] = std::string(std::size_t{1024} * 1024, 'x'); }),
         "pravidlá majú viac ako 1 MB"},
        {std::string(good).replace(good.find("\"year\": 2026"), 12,
                                   "\"year\": 99999999999999999999"),
         "položka \"year\" nie je celé číslo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { RuleSetFromJson(c.text, "moje.json"); }),
                  "Súbor pravidiel moje.json: " + c.message + ".")
            << c.text.substr(0, 80);
}

// The members of the second format: the unit in each number's name, the named values the
// field defaults derive from, and a source cited by each group that exists and is used.
TEST(BadRuleFiles, AreRefusedWithTheMemberNamed)
{
    const struct {
        std::string text, message;
    } cases[] = {
        {EditedShipped([](Json& j) { j["contributions"][0]["rateShare"] = -0.1; }),
         "položka \"contributions[0].rateShare\" leží mimo rozsahu 0 až 1"},
        {EditedShipped([](Json& j) {
             j["contributions"][0]["rate"] = j["contributions"][0]["rateShare"];
             j["contributions"][0].erase("rateShare");
         }),
         "chýba položka \"contributions[0].rateShare\""},
        {EditedShipped(
             [](Json& j) { j["incomeTax"]["bands"][1]["upToSubsistenceMinimums"] = 100; }),
         "pásma v položke \"incomeTax.bands\" nie sú zoradené: hranica upToSubsistenceMinimums "
         "musí rásť od pásma k pásmu"},
        {EditedShipped(
             [](Json& j) { j["corporateTax"]["bands"][0]["revenueUpToAmount"] = nullptr; }),
         "pásmo \"corporateTax.bands[0]\" nie je posledné, musí mať hornú hranicu "
         "revenueUpToAmount"},
        {EditedShipped([](Json& j) { j["corporateTax"]["minimumTax"][0]["amount"] = -340; }),
         "položka \"corporateTax.minimumTax[0].amount\" leží mimo rozsahu 0 až 1000000000000"},
        {EditedShipped([](Json& j) { j["dividendTax"]["rateShare"] = 1.5; }),
         "položka \"dividendTax.rateShare\" leží mimo rozsahu 0 až 1"},
        {EditedShipped([](Json& j) { j["fieldDefaults"] = Json::object(); }),
         "neznáma položka \"fieldDefaults\""},
        {EditedShipped([](Json& j) { j["values"].erase("minimumWage"); }),
         "chýba položka \"values.minimumWage\""},
        {EditedShipped([](Json& j) {
             j["values"]["minimumWage"] = {{"share", 915}, {"source", "minimumWage"}};
         }),
         "chýba položka \"values.minimumWage.amount\""},
        // A share is a part of 1, not per cent.
        {EditedShipped([](Json& j) { j["values"]["flatRateExpenses"]["share"] = 60; }),
         "položka \"values.flatRateExpenses.share\" leží mimo rozsahu 0 až 1"},
        {EditedShipped([](Json& j) { j["values"]["subsistenceMinimum"]["amount"] = 0; }),
         "položka \"values.subsistenceMinimum.amount\" musí byť väčšia ako 0"},
        {EditedShipped([](Json& j) { j["values"].erase("averageWageOneYearBack"); }),
         "chýba položka \"values.averageWageOneYearBack\": priemerné mzdy spred dvoch rokov a "
         "spred roka sa uvádzajú spolu"},
        {EditedShipped([](Json& j) {
             j["values"].erase("averageWageOneYearBack");
             j["values"].erase("averageWageTwoYearsBack");
         }),
         "odvody používajú laggedWage, ale chýba položka \"values.averageWageTwoYearsBack\""},
        // A value whose field default would not fit the field.
        {EditedShipped([](Json& j) { j["values"]["minimumWage"]["amount"] = 1234567890; }),
         "hodnoty v položke \"values\" dávajú predvolený text poľa 19 \"1234567890\", dlhší ako "
         "9 znakov"},
        {EditedShipped([](Json& j) { j["values"]["averageWage"]["amount"] = 1234567890; }),
         "hodnoty v položke \"values\" dávajú predvolený text poľa 6 \"1234567890\", dlhší ako "
         "9 znakov"},
        // Sources: each cited one exists, each one is cited, each group cites one.
        {EditedShipped([](Json& j) { j["secondPillar"].erase("source"); }),
         "chýba položka \"secondPillar.source\""},
        {EditedShipped([](Json& j) { j["secondPillar"]["source"] = "wiki"; }),
         "položka \"secondPillar.source\" uvádza neznámy zdroj \"wiki\""},
        {EditedShipped([](Json& j) { j["incomeTax"]["source"] = Json::array(); }),
         "položka \"incomeTax.source\" nie je id zdroja ani zoznam id zdrojov"},
        {EditedShipped([](Json& j) {
             j["incomeTax"]["source"] = {"law", 3};
         }),
         "položka \"incomeTax.source[1]\" nie je text"},
        {EditedShipped([](Json& j) { j["secondPillar"]["source"] = "law"; }),
         "zdroj \"secondPillar\" (sources[13]) neuvádza žiadna hodnota"},
        {EditedShipped([](Json& j) { j["sources"][1]["id"] = "law"; }),
         "položka \"sources[1].id\" opakuje id zdroja \"law\""},
        {EditedShipped([](Json& j) { j["sources"][1]["references"] = Json::array(); }),
         "položka \"sources[1].references\" neuvádza ani jednu stránku"},
        {EditedShipped([](Json& j) { j["sources"][1]["description"] = "\x1B[2J"; }),
         "položka \"sources[1].description\" obsahuje riadiace alebo neviditeľné znaky"},
        {EditedShipped([](Json& j) {
             j["sources"][1]["references"][0] = "https://x/" + std::string(991, 'x');
         }),
         "položka \"sources[1].references[0]\" je dlhšia ako 1000 znakov"},
        {EditedShipped([](Json& j) { j["values"]["nonTaxablePart"]["subsistenceMinimums"] = 0.5; }),
         "položka \"values.nonTaxablePart.subsistenceMinimums\" leží mimo rozsahu 1 až 100"},
        {EditedShipped([](Json& j) { j["pension"]["secondPillarCut"]["baseShare"] = 0.01; }),
         "položka \"pension.secondPillarCut.baseShare\" je menšia ako secondPillar.fundRateShare"},
        // An average wage under which every run fails: fields 6 and 13 would start at 0.
        {EditedShipped([](Json& j) { j["values"]["averageWage"]["amount"] = 0.001; }),
         "položka \"values.averageWage.amount\" musí byť aspoň 1: priemernou mzdou sa delí v "
         "každom výpočte"},
        {EditedShipped([](Json& j) { j["values"]["averageWage"]["amount"] = 1e-300; }),
         "položka \"values.averageWage.amount\" musí byť aspoň 1: priemernou mzdou sa delí v "
         "každom výpočte"},
        // A set that a scenario could not carry.
        {EditedShipped([](Json& j) {
             j["sources"][0]["references"] = Json::array();
             for (int i = 0; i < 100000; ++i)
                 j["sources"][0]["references"].push_back("s");
         }),
         "pravidlá majú 100 418 hodnôt, z toho položka \"sources\" 100 111; smú mať najviac "
         "50 000 hodnôt, aby sa dali uložiť aj v scenári"},
        // Invisible characters in the name of a levy.
        {EditedShipped([](Json& j) { j["contributions"][0]["name"] = "odvod\uFFF9"; }),
         "položka \"contributions[0].name\" obsahuje riadiace alebo neviditeľné znaky"},
        {EditedShipped([](Json& j) { j["contributions"][0]["name"] = "odvod\u180E"; }),
         "položka \"contributions[0].name\" obsahuje riadiace alebo neviditeľné znaky"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { RuleSetFromJson(c.text, "moje.json"); }),
                  "Súbor pravidiel moje.json: " + c.message + ".")
            << c.text.substr(0, 80);
}

// The contributions of a file are its own items: roles, names and the count of a payer.
TEST(BadRuleFiles, ContributionItemsAndRoles)
{
    const Json levy = {{"payer", "employer"},
                       {"item", "levy"},
                       {"rateShare", 0.01},
                       {"cap", nullptr},
                       {"source", "rates"}};
    const struct {
        std::string text, message;
    } cases[] = {
        {EditedShipped([&](Json& j) { j["contributions"].push_back(levy); }),
         "chýba položka \"contributions[19].name\": odvod \"levy\" nie je medzi známymi "
         "odvodmi, jeho názov dáva súbor"},
        {EditedShipped([](Json& j) { j["contributions"][1]["item"] = "síce"; }),
         "položka \"contributions[1].item\" smie mať najviac 32 znakov z písmen bez "
         "diakritiky, číslic a znakov - _ ."},
        {EditedShipped([](Json& j) { j["contributions"][1]["name"] = "odvod\u202E"; }),
         "položka \"contributions[1].name\" obsahuje riadiace alebo neviditeľné znaky"},
        {EditedShipped([](Json& j) { j["contributions"][1]["role"] = "bonus"; }),
         "položka \"contributions[1].role\" má neznámu hodnotu \"bonus\" (známe sú pension, "
         "health)"},
        {EditedShipped([](Json& j) { j["contributions"][3]["role"] = "pension"; }),
         "položka \"contributions[3].role\" opakuje úlohu pension platiteľa employer: každý "
         "platiteľ má najviac jeden taký odvod"},
        // The employer's and the employee's shares of one item are paid by the owner as one.
        {EditedShipped([](Json& j) { j["contributions"][10]["role"] = "health"; }),
         "položka \"contributions[10].role\" opakuje úlohu health platiteľa employee: každý "
         "platiteľ má najviac jeden taký odvod"},
        {EditedShipped([](Json& j) {
             j["contributions"][0].erase("role");
             j["minimumHealthPremium"] = false;
         }),
         "odvod health má u zamestnanca inú úlohu (role) ako u zamestnávateľa"},
        {EditedShipped([](Json& j) { j["contributions"][16].erase("role"); }),
         "chýba odvod s úlohou pension (starobné poistenie) platiteľa soleTrader, z ktorého sa "
         "počíta dôchodok"},
        {EditedShipped([](Json& j) { j["contributions"][9].erase("role"); }),
         "minimumHealthPremium potrebuje odvod s úlohou health zamestnávateľa aj zamestnanca"},
        // A file that names no role keeps the roles of the first files.
        {EditedShipped([](Json& j) {
             for (Json& item : j["contributions"])
                 item.erase("role");
             j["contributions"].erase(2);
         }),
         "chýba starobné poistenie (oldAge) platiteľa employer, z ktorého sa počíta dôchodok"},
        // Twelve items of one payer are computed, a thirteenth is refused.
        {EditedShipped([&](Json& j) {
             for (int i = 0; i < 4; ++i) {
                 Json item = levy;
                 item["item"] = "levy" + std::to_string(i);
                 item["name"] = "odvod " + std::to_string(i);
                 item["rateShare"] = 0;
                 j["contributions"].push_back(item);
             }
         }),
         "položka \"contributions[22]\" je 13. odvod platiteľa employer, program počíta najviac "
         "12 odvodov jedného platiteľa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { RuleSetFromJson(c.text, "moje.json"); }),
                  "Súbor pravidiel moje.json: " + c.message + ".")
            << c.message;
}

// A levy the program has never heard of is computed from the file alone: each payer's
// record holds it at its place, the company owner pays both shares, and the role, not the
// item's key, says which item is the pension's base.
TEST_F(RulesTest, ALevyOfTheFileAndARoleMoved)
{
    const auto levy = [](const char* payer, double rate) {
        Json item = {{"payer", payer},    {"item", "solidarity"}, {"name", "solidárny odvod"},
                     {"rateShare", rate}, {"cap", nullptr},       {"source", "rates"}};
        if (std::string(payer) == "soleTrader") {
            item["baseDivisor"] = 1.486;
            item["minimumBase"] = {{"amount", 0}};
        }
        return item;
    };
    Use(Shipped("SK-2026"));
    Simulate();
    const TEmployeeRecord before = employee(1);
    const TSoleTraderRecord soleBefore = soleTrader(1);
    const TCompanyOwnerRecord ownerBefore = owner(1);

    Use(RuleSetFromJson(EditedShipped([&](Json& j) {
                            auto& list = j["contributions"];
                            list.insert(list.begin() + 9, levy("employer", 0.01));
                            list.insert(list.begin() + 15, levy("employee", 0.02));
                            list.push_back(levy("soleTrader", 0.03));
                        }),
                        "levy.json"));
    Simulate();
    const TEmployeeRecord& e = employee(1);
    const TSoleTraderRecord& s = soleTrader(1);
    const TCompanyOwnerRecord& o = owner(1);
    EXPECT_EQ(e.GrossWage, before.GrossWage);
    EXPECT_NEAR(e.LabourCost, before.LabourCost + 0.01 * e.GrossWage, 1e-9);
    EXPECT_NEAR(item(e, "solidarity"), 0.02 * e.GrossWage, 1e-12);
    EXPECT_NEAR(e.Contributions, before.Contributions + 0.02 * e.GrossWage, 1e-9);
    EXPECT_EQ(item(e, "oldAge"), before.Items[2]); // health, sickness, oldAge, …
    EXPECT_EQ(e.PensionBase, before.PensionBase);
    EXPECT_NEAR(item(s, "solidarity"), 0.03 * (s.Income - s.DeductedExpenses) / 1.486, 1e-9);
    EXPECT_NEAR(item(o, "solidarity"), 0.03 * o.Salary, 1e-12);
    EXPECT_NEAR(o.Contributions, ownerBefore.Contributions + 0.03 * o.Salary, 1e-9);
    // The sole trader's income is the labour cost, 1 % higher; his other items follow it.
    EXPECT_GT(s.Income, soleBefore.Income);

    // The role moved to another item: that item's base and amount are the pension's.
    Use(RuleSetFromJson(EditedShipped([](Json& j) {
                            j["contributions"][16].erase("role");
                            j["contributions"][17]["role"] = "pension";
                        }),
                        "role.json"));
    Simulate();
    EXPECT_EQ(soleTrader(1).PensionContribution, item(soleTrader(1), "disability"));
    EXPECT_NE(soleTrader(1).PensionContribution, item(soleTrader(1), "oldAge"));
}

// Each shipped set as its file was written in the first format reads to the same law as
// the shipped file of the second: the same members, and the field defaults the second
// derives from its values are the texts the first gave.
TEST(RuleFileFormats, TheFirstFormatReadsToTheSameLawAsTheSecond)
{
    for (const char* id : {"SK-2008", "SK-2025", "SK-2026"}) {
        SCOPED_TRACE(id);
        const TRuleSet first = RuleSetFromJson(FirstFormatText(id), "old.json");
        TRuleSet second = Shipped(id);
        EXPECT_EQ(first.FieldDefaults, second.FieldDefaults);
        EXPECT_EQ(first.LaggedWages, second.LaggedWages);
        EXPECT_EQ(first.SubsistenceMultiple, second.SubsistenceMultiple);
        EXPECT_EQ(first.Contributions, second.Contributions);
        EXPECT_EQ(first.MinimumHealthPremium, second.MinimumHealthPremium);
        EXPECT_EQ(first.IncomeTaxBands, second.IncomeTaxBands);
        EXPECT_EQ(first.NonTaxableTaper, second.NonTaxableTaper);
        EXPECT_EQ(first.FlatRateExpensesCap, second.FlatRateExpensesCap);
        EXPECT_EQ(first.SoleTraderReducedTax, second.SoleTraderReducedTax);
        EXPECT_EQ(first.CorporateTaxBands, second.CorporateTaxBands);
        EXPECT_EQ(first.MinimumTaxBands, second.MinimumTaxBands);
        EXPECT_EQ(first.DividendTaxRate, second.DividendTaxRate);
        EXPECT_EQ(first.CompanyRevenue, second.CompanyRevenue);
        EXPECT_EQ(first.OwnerHealthWithoutSalary, second.OwnerHealthWithoutSalary);
        EXPECT_EQ(first.Pension, second.Pension);
        EXPECT_EQ(first.SubsistenceGrowsWithPrices, second.SubsistenceGrowsWithPrices);
        EXPECT_EQ(first.CurrencyDecimals, second.CurrencyDecimals);
        EXPECT_EQ(first.SecondPillarFundRate, second.SecondPillarFundRate);
        EXPECT_EQ(first.SecondPillarOldAgeRate, second.SecondPillarOldAgeRate);
        // The old sources are read as descriptions; the first ones are the same text.
        EXPECT_EQ(SourceText(first.Sources.front()), SourceText(second.Sources.front()));
        EXPECT_FALSE(first.Values.has_value());
        EXPECT_TRUE(second.Values.has_value());
    }
}

// The numbers of a file, by their JSON pointers.
void CollectNumbers(const Json& value, const std::string& pointer, std::vector<std::string>& into)
{
    if (value.is_number()) {
        into.push_back(pointer);
    } else if (value.is_object()) {
        for (const auto& member : value.items())
            CollectNumbers(member.value(), pointer + "/" + member.key(), into);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CollectNumbers(value[i], pointer + "/" + std::to_string(i), into);
    }
}

// A set that is read can be computed with: each number of a shipped file (with its pension
// formula and without one), set alone to 0, to the smallest doubles, to a thousandth, to 1
// and to the largest amounts, is refused when the file is read, or the run at the set's
// defaults ends without a failure.
TEST_F(RulesTest, EveryNumberAtTheEndsOfItsRangeIsRefusedOrComputes)
{
    for (const char* id : {"SK-2026", "SK-2008"}) {
        const Json good = Json::parse(Shipped(id).Text);
        std::vector<std::string> numbers;
        CollectNumbers(good, "", numbers);
        ASSERT_GT(numbers.size(), 40u) << id;
        for (const std::string& pointer : numbers) {
            for (const double value : {0.0, 5e-324, 1e-300, 0.001, 0.5, 1.0, 1000.0, 1e12}) {
                Json edited = good;
                edited[Json::json_pointer(pointer)] = value;
                TRuleSet rules;
                try {
                    rules = RuleSetFromJson(edited.dump(), "moje.json");
                } catch (const Failure&) {
                    continue;
                }
                Use(rules);
                EXPECT_EQ(FailureOf([&] { Simulate(); }), testing::kNoFailure)
                    << id << " " << pointer << " = " << value;
            }
        }
    }
}

TEST(BadRuleFiles, EveryCutOfAGoodFileIsRefusedWithAMessage)
{
    // No exception but the program's own failure leaves the reader, whatever the text.
    const std::string good = Shipped("SK-2025").Text;
    for (std::size_t length = 0; length < good.size(); length += 7) {
        try {
            RuleSetFromJson(good.substr(0, length), "cut.json");
            ADD_FAILURE() << "a cut at " << length << " was accepted";
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind("Súbor pravidiel cut.json: ", 0), 0U);
        }
    }
}

TEST(BadRuleFiles, UnknownIdsAndShippedIdsOfOwnFiles)
{
    std::string known;
    for (const TRuleSet& set : ShippedRuleSets())
        known += (known.empty() ? "" : ", ") + set.Id;
    EXPECT_EQ(FailureOf([] { LoadRuleSet("SK-2099"); }),
              "Neznáme pravidlá \"SK-2099\": nie sú medzi dodanými (" + known +
                  ") a nie je to ani súbor pravidiel.");
    EXPECT_EQ(FailureOf([] { LoadRuleSet(kHostile); }), "Neznáme pravidlá " + kHostileQuoted +
                                                            ": nie sú medzi dodanými (" + known +
                                                            ") a nie je to ani súbor pravidiel.");
    EXPECT_EQ(LoadRuleSet("SK-2025").Id, "SK-2025");

    // A user's own file is read by its path; it may not pass for a shipped set.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "zev-rule-set-test";
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    Json own = Json::parse(Shipped("SK-2026").Text);
    own["id"] = "SK-2027";
    const TRuleSet read = LoadRuleSet(write("SK-2027.json", own.dump()));
    EXPECT_EQ(read.Id, "SK-2027");
    EXPECT_EQ(read.Text, own.dump());
    EXPECT_EQ(FailureOf([&] { LoadRuleSet(write("kopia.json", Shipped("SK-2026").Text)); }),
              "Súbor pravidiel kopia.json: id \"SK-2026\" patrí dodaným pravidlám; vlastné "
              "pravidlá potrebujú iné id.");
    // A file's name is quoted escaped and cut as well.
    own["currency"] = "";
    EXPECT_EQ(FailureOf([&] {
                  LoadRuleSet(
                      write("\x1B]0;pwned\x07" + std::string(60, 'z') + ".json", own.dump()));
              }),
              "Súbor pravidiel \\u001B]0;pwned\\u0007" + std::string(30, 'z') +
                  "…: položka \"currency\" je prázdna.");

    // A user's set may not pass for a shipped one by its name: every own set is marked,
    // whatever its name looks like (a shipped name, one in other blanks or case, one with a
    // Cyrillic "о" or a combining accent, or a name of its own).
    for (const std::string& name :
         {std::string("Slovensko 2026 (€)"), std::string("SLOVENSKO\u00A02026(€)"),
          std::string("Slovensk\u043E 2026 (€)"), std::string("Slovensko\u0301 2026 (€)"),
          std::string("Slovensko 2026 (€) upravené")}) {
        own = Json::parse(Shipped("SK-2026").Text);
        own["id"] = "SK-2027";
        own["name"] = name;
        EXPECT_EQ(LoadRuleSet(write("kopia.json", own.dump())).Name, name + " — vlastný súbor")
            << name;
        EXPECT_EQ(ReadOwnRuleFile(write("kopia.json", own.dump())).Name, name + " — vlastný súbor")
            << name;
    }
    // Read by its path alone, a file that keeps a shipped set's id is refused as by its
    // path given as rules.
    EXPECT_EQ(FailureOf([&] { ReadOwnRuleFile(write("SK-2026.json", Shipped("SK-2026").Text)); }),
              "Súbor pravidiel SK-2026.json: id \"SK-2026\" patrí dodaným pravidlám; vlastné "
              "pravidlá potrebujú iné id.");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zev
