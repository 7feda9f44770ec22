// The graphs window saves the picture it shows, whichever result window computed last.

#include "shell_test_fixture.h"

#include "toolkit/commands.h"
#include "ui/picture_export.h"
#include "views/graph_renderer.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zev::test {
namespace {

// Saves the graphs window's picture through its menu command after each of several actions in
// other result windows, then reads the PNG back and compares it with the picture on show. The file
// chooser is replaced by a function returning a fixed path, so each pass writes to the same file.
TEST_F(ShellTest, TheGraphsPictureIsTheGraphTheWindowShows)
{
    ASSERT_TRUE(Start());
    Click(Main().GraphsButton);
    Click(Main().NumbersButton);
    GraphsWindow& graphs = Program().Graphs();
    const std::string path = (Folder() / "graf.png").string();
    graphs.ChoosePictureFile = [path] { return path; };

    // What another window does after the graph was drawn.
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"nothing", [] {}},
        {"the numbers window in current prices",
         [this] { Click(Program().Numbers().Strip.CurrentPrices); }},
        {"the tables window at base year 2040",
         [this] { Program().Tables().Strip.BaseYear->SetPosition(2040); }},
        {"the numbers window's shares moved alone",
         [this] {
             Program().Numbers().Strip.MoveTogether->SetChecked(false);
             Program().Numbers().Strip.SoleTraderShare->SetPosition(90);
         }},
    };
    // The cases run in one program without a reset, so each act adds to the earlier ones: base
    // year 2040 is set with current prices already chosen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        ASSERT_TRUE(tk::RunCommand(*graphs.GraphImage, kSavePictureCaption));
        ASSERT_EQ(TakeErrors(), std::vector<std::string>{});
        const QImage saved(QString::fromStdString(path));
        ASSERT_FALSE(saved.isNull());
        // The graph shown, and under it the colour key.
        const QImage shown = graphs.GraphImage->Picture().convertToFormat(QImage::Format_RGB32);
        // The saved picture is taller by the key, so only its top part, the size of the shown
        // graph, is compared; both sides are RGB32 because QImage equality also requires equal
        // formats.
        ASSERT_EQ(saved.size(), QSize(shown.width(), shown.height() + kGraphKeyHeight));
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32).copy(shown.rect()), shown);
    }
}

} // namespace
} // namespace zev::test
