// The check of the tables window's figures without their texts against the texts
// themselves: the same stores fail in the same way, or pass both.

#include "views/shown_figures.h"

#include "base/failure.h"
#include "results/result_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace zev {
namespace {

// How a call ended: "passed", "Failure: <message>" or "out_of_range".
std::string Outcome(const std::function<void()>& call)
{
    // The message of a Failure goes into the text, so two calls that both fail compare equal only
    // when they say the same. An out_of_range end drops its message, and another type of exception
    // passes through and fails the test.
    try {
        call();
        return "passed";
    } catch (const Failure& failure) {
        return std::string("Failure: ") + failure.what();
    } catch (const std::out_of_range&) {
        return "out_of_range";
    }
}

TEST(CheckTableRowFigures, FailsExactlyWhereTheTableTextsFail)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Doubles just below 2^63 lie 1024 apart, so this is 2^63 - 1024, the last one that still fits
    // a signed 64-bit integer.
    constexpr double kLargestFitting = 9223372036854774784.0; // below 2^63
    enum TPlace { EmployeeWork, SoleTraderWork, CompanyOwnerWork, EmployeePension, OwnerDrawdown };
    const struct {
        // Each case puts one amount in one place. "no rows" passes in spite of its infinity
        // because a view of 0 and 0 rows never reaches that figure.
        const char* Name;
        TPlace Place;
        double Amount;
        TViewYears View;
        const char* Expected; // the outcome's beginning
    } cases[] = {
        {"plain amounts", EmployeeWork, 1234.5, {2, 2, 2020}, "passed"},
        {"negative zero", SoleTraderWork, -0.0, {2, 2, 2020}, "passed"},
        {"largest that fits", CompanyOwnerWork, -kLargestFitting, {2, 2, 2020}, "passed"},
        {"2^63", EmployeeWork, 9223372036854775808.0, {2, 2, 2020}, "Failure"},
        {"infinite pension", EmployeePension, -kInf, {2, 2, 2020}, "Failure"},
        {"NaN drawdown", OwnerDrawdown, std::nan(""), {2, 2, 2020}, "Failure"},
        {"first year beyond 2^63", EmployeeWork, 1.0, {2, 2, 1e300}, "Failure"},
        {"more rows than the store holds", EmployeeWork, 1.0, {250, 0, 2008}, "out_of_range"},
        {"no rows", EmployeeWork, kInf, {0, 0, 2008}, "passed"},
    };
    for (const auto& c : cases) {
        // A fresh store per case, so the bad amount of one case cannot reach the next.
        ResultStore store{};
        store.WorkYears = 2;
        store.RetirementYears = 2;
        store.StartYear = 2020;
        for (int i = 0; i < 2; ++i) {
            // Ordinary figures everywhere first, so that only the case's own amount or view can
            // make the calls fail.
            store.EmployeeYears[i].ShownWorkIncome = 1000.0 * (i + 1);
            store.SoleTraderYears[i].Consumption = 1100.0 * (i + 1);
            store.CompanyOwnerYears[i].Consumption = 1200.0 * (i + 1);
            store.EmployeeYears[i].ShownPension = 500.0;
            store.SoleTraderYears[i].ShownPension = 400.0;
            store.SoleTraderYears[i].Drawdown = 50.0;
            store.CompanyOwnerYears[i].ShownPension = 300.0;
            store.CompanyOwnerYears[i].Drawdown = 60.0;
        }
        switch (c.Place) {
        case EmployeeWork:
            // Some cases spoil the second of the two rows and others the first, so a check that
            // looks at one row only would be caught.
            store.EmployeeYears[1].ShownWorkIncome = c.Amount;
            break;
        case SoleTraderWork:
            store.SoleTraderYears[0].Consumption = c.Amount;
            break;
        case CompanyOwnerWork:
            store.CompanyOwnerYears[1].Consumption = c.Amount;
            break;
        case EmployeePension:
            store.EmployeeYears[1].ShownPension = c.Amount;
            break;
        case OwnerDrawdown:
            store.CompanyOwnerYears[0].Drawdown = c.Amount;
            break;
        }
        const std::string texts = Outcome([&] { TableRowTexts(store, c.View); });
        const std::string check = Outcome([&] { CheckTableRowFigures(store, c.View); });
        // rfind from position 0 can match only at the start, so "Failure" accepts whatever message
        // follows.
        EXPECT_EQ(texts.rfind(c.Expected, 0), 0u) << c.Name << ": " << texts;
        // Here the whole outcome counts, message included: the check must fail with the very words
        // of the texts.
        EXPECT_EQ(check, texts) << c.Name;
    }
}

} // namespace
} // namespace zev
