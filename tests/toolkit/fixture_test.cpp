// The window-test fixture itself: the watchdog never lets a modal dialog hang a test.

#include <gtest/gtest.h>

#include <QMessageBox>

#include "toolkit/application.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

using FixtureTest = WindowTest;

TEST_F(FixtureTest, WatchdogClosesAModalDialogAndNamesIt)
{
    // The program's default error handler is a modal message box with the title.
    tk::Application& app = tk::Application::Instance();
    const std::string title = app.Title();
    app.SetTitle("ZEV - Tervanik");
    app.ShowMessageBox("'abc' is not a valid floating point value");
    app.SetTitle(title);
    EXPECT_EQ(
        TakeModalDialogs(),
        (std::vector<std::string>{"ZEV - Tervanik: 'abc' is not a valid floating point value"}));

    // A message quoting markup from a file shows it as text.
    app.ShowMessageBox("Súbor pravidiel a.json: <h1>POZOR</h1><img src=\"x.png\">");
    EXPECT_EQ(TakeModalDialogs(),
              (std::vector<std::string>{
                  title + ": Súbor pravidiel a.json: <h1>POZOR</h1><img src=\"x.png\">"}));
}

TEST_F(FixtureTest, FailuresGoToTheRecorderInsteadOfAMessageBox)
{
    tk::Application::Instance().ShowFailure("Floating point division by zero");
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"Floating point division by zero"}));
    EXPECT_TRUE(TakeModalDialogs().empty());
}

} // namespace
} // namespace zev::test
