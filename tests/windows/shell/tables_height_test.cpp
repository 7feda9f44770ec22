// The tables window's height in the program: whichever result window the user opens first,
// and whatever recalculation follows, the window keeps its lowest controls (the saving
// shares and "rovnako posúvať %") inside its client area, also in "Výstupy spolu".

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell_test_fixture.h"

namespace zev::test {
namespace {

struct ClickSequence {
    const char* name;
    // Names of the main window's label-buttons, clicked in this order.
    std::vector<const char*> clicks;
};

void PrintTo(const ClickSequence& sequence, std::ostream* os)
{
    *os << sequence.name;
}

class TablesHeightInTheProgram : public ShellTest,
                                 public ::testing::WithParamInterface<ClickSequence> {
protected:
    // The lowest controls lie inside the client area, and it is never shorter than the one
    // the window is created with.
    void ExpectLowestControlsInside(const std::string& step)
    {
        SCOPED_TRACE(step);
        TablesWindow& tables = Program().Tables();
        EXPECT_GE(tables.ClientHeight(), 598);
        for (const QWidget* control : {static_cast<const QWidget*>(tables.Strip.MoveTogether),
                                       static_cast<const QWidget*>(tables.Strip.SoleTraderShare),
                                       static_cast<const QWidget*>(tables.Strip.CompanyOwnerShare),
                                       static_cast<const QWidget*>(tables.Strip.SharesCaption)})
            EXPECT_LE(control->geometry().bottom(), tables.ClientHeight() - 1)
                << control->objectName().toStdString();
    }
};

TEST_P(TablesHeightInTheProgram, LowestControlsStayInsideAfterEveryClick)
{
    ASSERT_TRUE(Start());
    std::string steps;
    for (const char* name : GetParam().clicks) {
        auto* button = Main().findChild<tk::Label*>(name);
        ASSERT_NE(button, nullptr) << name;
        Click(button);
        steps += std::string(steps.empty() ? "" : ", ") + name;
        EXPECT_TRUE(TakeErrors().empty()) << steps;
        ExpectLowestControlsInside(steps);
    }
    EXPECT_TRUE(TablesForm().Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TablesHeightInTheProgram,
    ::testing::Values(
        ClickSequence{"TablesFirst", {"TablesButton", "RecalculateButton", "RecalculateButton"}},
        ClickSequence{"NumbersThenTables",
                      {"NumbersButton", "RecalculateButton", "TablesButton", "RecalculateButton"}},
        ClickSequence{"AllThree",
                      {"NumbersButton", "GraphsButton", "TablesButton", "RecalculateButton"}},
        ClickSequence{"OutputsTogether",
                      {"OutputsTogetherButton", "InputButton", "RecalculateButton",
                       "OutputsTogetherButton"}}),
    [](const ::testing::TestParamInfo<ClickSequence>& testInfo) {
        return std::string(testInfo.param.name);
    });

} // namespace
} // namespace zev::test
