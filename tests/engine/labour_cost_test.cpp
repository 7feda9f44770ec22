#include "engine/labour_cost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zev {
namespace {

constexpr double A = 20443;

TEST(LabourCost, GrossToCostAndBackAtTheBandEdges)
{
    const struct {
        double gross, cost;
    } cases[] = {
        {0, 0},
        {20443, 27638.936},   // 1 x A, factor 1.352
        {30664.5, 41458.404}, // 1.5 x A, end of the first band
        {40886, 55109.217},   // 2 x A
        {61329, 82410.844},   // 3 x A
        {81772, 107668.170},  // 4 x A
        {102215, 128274.714}, // 5 x A
    };
    for (const auto& c : cases) {
        const double cost = GrossToLabourCost(c.gross, A);
        EXPECT_NEAR(cost, c.cost, 0.0005) << c.gross;
        EXPECT_NEAR(LabourCostToGross(cost, A), c.gross, 1e-9 * (1 + c.gross)) << c.gross;
    }
}

TEST(LabourCost, InverseOfAFieldValueRoundsBackToTheWage)
{
    EXPECT_NEAR(LabourCostToGross(27639, A), 20443.05, 0.005);
    EXPECT_EQ(LabourCostToGross(0, A), 0.0);
}

TEST(LabourCost, BandLimitsOfTheInverse)
{
    // The costs of 1.5, 3 and 4 times the average wage, in multiples of A.
    const struct {
        double costMultiple, grossMultiple;
    } limits[] = {
        {2.028, 1.5},
        {4.03125, 3},
        {5.26675, 4},
    };
    for (const auto& l : limits) {
        const double cost = l.costMultiple * A;
        EXPECT_NEAR(GrossToLabourCost(l.grossMultiple * A, A), cost, 1e-6) << l.grossMultiple;
        EXPECT_NEAR(LabourCostToGross(cost, A), l.grossMultiple * A, 1e-6) << l.grossMultiple;
        // Continuous across the limit: a koruna either side moves the wage by less than one.
        const double below = LabourCostToGross(cost - 1, A);
        const double above = LabourCostToGross(cost + 1, A);
        EXPECT_LT(below, l.grossMultiple * A);
        EXPECT_GT(above, l.grossMultiple * A);
        EXPECT_LT(above - below, 2.0);
    }
}

TEST(LabourCost, SlopeFallsAtEachCap)
{
    const double slopes[] = {
        GrossToLabourCost(A, A) - GrossToLabourCost(A - 1, A),             // below 1.5 x A
        GrossToLabourCost(2 * A + 1, A) - GrossToLabourCost(2 * A, A),     // 1.5 .. 3 x A
        GrossToLabourCost(3.5 * A + 1, A) - GrossToLabourCost(3.5 * A, A), // 3 .. 4 x A
        GrossToLabourCost(10 * A + 1, A) - GrossToLabourCost(10 * A, A),   // above 4 x A
    };
    const double expected[] = {1.352, 1.3355, 1.2355, 1.008};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(slopes[i], expected[i], 1e-6) << i;
    // Above 4 x A the cost is 1.008 x gross + 1.23475 x A.
    EXPECT_NEAR(GrossToLabourCost(10 * A, A), 1.008 * 10 * A + 1.23475 * A, 1e-6);
    EXPECT_NEAR(LabourCostToGross(1.008 * 10 * A + 1.23475 * A, A), 10 * A, 1e-6);
}

} // namespace
} // namespace zev
