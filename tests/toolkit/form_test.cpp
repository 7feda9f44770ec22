// Top-level windows and the focus events of edits, which need an active window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "base/failure.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "window_test_fixture.h"

namespace zev::tk {
namespace {

using Log = std::vector<std::string>;

// Drives one tool window through showing, closing, placing, painting and key handling, with
// handlers that write their names into a shared log so that tests can compare the exact order of
// events. The show, hide and close handlers run inside the call that causes them, while activation
// arrives later and has to be waited for. Tests that start from an active window therefore go
// through ShowAndActivate and clear the log before the step they measure. Errors thrown by
// handlers are collected by the base fixture and read back with TakeErrors.
class FormTest : public test::WindowTest {
protected:
    FormTest() : form("Numbers", BorderStyle::ToolWindow)
    {
        form.SetClientSize(697, 287);
        form.OnShow = [this] { log.push_back("show"); };
        form.OnHide = [this] { log.push_back("hide"); };
        form.OnActivate = [this] { log.push_back("activate"); };
        form.OnClose = [this] { log.push_back("close"); };
    }

    Form form;
    Log log;
};

TEST_F(FormTest, ShowRunsShowThenActivationAndCloseOnlyHides)
{
    form.Show();
    EXPECT_EQ(log, (Log{"show"})); // the show handler runs inside Show
    // Activation comes through event processing after Show has returned, so the test has to wait
    // for it before expecting the second entry.
    ASSERT_TRUE(WaitFor([&] { return form.Active(); }));
    EXPECT_EQ(log, (Log{"show", "activate"}));

    log.clear();
    form.Close();
    EXPECT_EQ(log, (Log{"close", "hide"}));
    EXPECT_FALSE(form.Visible());

    // The window lives on and shows again.
    log.clear();
    form.Show();
    EXPECT_TRUE(form.Visible());
    // Activation isn't awaited here, so only the synchronous show entry is present.
    EXPECT_EQ(log, (Log{"show"}));
}

TEST_F(FormTest, HideRunsNoCloseHandler)
{
    ASSERT_TRUE(ShowAndActivate(form));
    // Drops the show and activate entries that ShowAndActivate has just produced.
    log.clear();
    form.Hide();
    EXPECT_EQ(log, (Log{"hide"}));
}

TEST_F(FormTest, FailingCloseHandlerKeepsTheWindowOpenAndIsReportedOnce)
{
    ASSERT_TRUE(ShowAndActivate(form));
    // Replaces the logging handler from the constructor. The exception stops inside Close, which
    // then skips the hiding step; comparing the whole error list also proves there is a single
    // report.
    form.OnClose = [] { throw Failure("Floating point division by zero"); };
    form.Close();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"Floating point division by zero"}));
}

TEST_F(FormTest, CreateRunsTheCreationHandlerThroughTheGuard)
{
    Form created("Tables", BorderStyle::ToolWindow);
    // The setters run before the throw, so the position checked below shows that the handler ran
    // up to that point and that its earlier effects are kept, while Create itself returns
    // normally.
    created.OnCreate = [&] {
        created.SetLeft(120);
        created.SetTop(180);
        throw Failure("'' is not a valid floating point value");
    };
    created.Create();
    EXPECT_EQ(created.Left(), 120);
    EXPECT_EQ(created.Top(), 180);
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"'' is not a valid floating point value"}));
}

TEST_F(FormTest, PlacesTheFrameAndDerivesOuterSizesFromTheRealFrame)
{
    form.SetLeft(60);
    form.SetTop(120);
    ASSERT_TRUE(ShowAndActivate(form));
    EXPECT_EQ(form.Left(), 60);
    EXPECT_EQ(form.Top(), 120);
    EXPECT_EQ(form.ClientWidth(), 697);
    EXPECT_EQ(form.ClientHeight(), 287);
    // Measured while the window is shown, because the frame counts as zero before that. Zero is
    // still accepted afterwards, for platforms that draw no frame.
    const int frameWidth = form.Width() - form.ClientWidth();
    const int frameHeight = form.Height() - form.ClientHeight();
    EXPECT_GE(frameWidth, 0);
    EXPECT_GE(frameHeight, 0);

    // An outer size keeps the frame and changes the client area; a fixed-size style accepts
    // sizes from code.
    int resizes = 0;
    // Installed after showing, so the count covers just the two setters below, one resize each.
    form.OnResize = [&] { ++resizes; };
    form.SetWidth(600);
    // With a frame height of 30, for example, an outer height of 63 would leave a client height of
    // 33.
    form.SetHeight(63);
    EXPECT_EQ(form.Width(), 600);
    EXPECT_EQ(form.Height(), 63);
    EXPECT_EQ(form.ClientWidth(), 600 - frameWidth);
    EXPECT_EQ(form.ClientHeight(), 63 - frameHeight);
    EXPECT_EQ(resizes, 2);
}

// A window opens inside the available area of its screen: one placed so that its frame
// would reach beyond the area's right or bottom edge (or start left of or above it) is
// moved in by just as much; one inside stays where it was placed.
TEST_F(FormTest, ShowKeepsTheWindowInsideTheScreensAvailableArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The cases need a screen larger than the 697 x 287 client area; otherwise the window could
    // not be moved fully inside.
    ASSERT_GT(area.width(), 697);
    ASSERT_GT(area.height(), 287);
    // Computed as left plus width because QRect::right() returns one less. Both edges are thus
    // exclusive and match the sums used for the frame below.
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    // The flags tell whether the right or bottom edge forces a move. At bottom - 100 a client
    // height of 287 reaches at least 187 pixels too far, so movedUp is set. The last case starts
    // 40 pixels outside the left and top edges and is moved the other way, so both flags are false
    // and std::max gives the area's own corner.
    const struct {
        QPoint placed;
        bool movedLeft, movedUp;
    } cases[] = {
        {{area.left() + 10, area.top() + 20}, false, false},
        {{area.left() + 10, bottom - 100}, false, true},
        {{right - 50, area.top() + 20}, true, false},
        {{right + 300, bottom + 300}, true, true},
        {{area.left() - 40, area.top() - 40}, false, false},
    };
    for (const auto& c : cases) {
        // Placement happens on opening, so each case has to start from a hidden window.
        form.Hide();
        form.move(c.placed);
        form.Show();
        const QRect frame = form.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << c.placed.x() << "," << c.placed.y();
        if (c.movedLeft)
            EXPECT_EQ(frame.left() + frame.width(), right) << c.placed.x();
        else
            EXPECT_EQ(frame.left(), std::max(c.placed.x(), area.left()));
        if (c.movedUp)
            EXPECT_EQ(frame.top() + frame.height(), bottom) << c.placed.y();
        else
            EXPECT_EQ(frame.top(), std::max(c.placed.y(), area.top()));
    }
}

TEST_F(FormTest, FrameIsKnownOnceTheWindowHasBeenShownAndStaysKnownWhenHidden)
{
    EXPECT_FALSE(form.FrameKnown());
    EXPECT_EQ(form.FrameHeight(), 0);
    // With an unknown frame the outer height falls back to the client height.
    EXPECT_EQ(form.Height(), form.ClientHeight()); // no frame yet

    ASSERT_TRUE(ShowAndActivate(form));
    EXPECT_TRUE(form.FrameKnown());
    const int frame = form.FrameHeight();
    EXPECT_EQ(frame, form.Height() - form.ClientHeight());
    EXPECT_GE(frame, 0);

    form.Hide();
    EXPECT_TRUE(form.FrameKnown());
    EXPECT_EQ(form.FrameHeight(), frame);
}

TEST_F(FormTest, FaceColourAndCaption)
{
    form.SetCaption("Výsledky v číslach");
    form.SetColor(clBtnFace);
    EXPECT_EQ(form.Caption(), "Výsledky v číslach");
    EXPECT_EQ(form.Color(), clBtnFace);
    ASSERT_TRUE(ShowAndActivate(form));
    // grab() renders the widget without its window frame, so (5, 5) is a point on the bare face of
    // the form.
    const QImage picture = form.grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(240, 240, 240));
}

TEST_F(FormTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton)
{
    Edit edit(&form, "Edit1");
    Button ok(&form, "OKBtn");
    Button cancel(&form, "CancelBtn");
    edit.SetBounds(0, 0, 60, 19);
    ok.SetBounds(0, 30, 75, 25);
    cancel.SetBounds(80, 30, 75, 25);
    ok.SetDefault(true);
    cancel.SetCancel(true);
    ok.OnClick = [&] { log.push_back("ok"); };
    cancel.OnClick = [&] { log.push_back("cancel"); };
    ASSERT_TRUE(ShowAndActivate(form));
    edit.SetFocus();
    log.clear();
    // Both keys go to the focused edit, not to a button, so they must travel on from the edit to
    // reach the default and cancel buttons.
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(log, (Log{"ok", "cancel"}));
}

// ---------------------------------------------------------------------------------------
// Focus events of edits.

class EditFocus : public test::WindowTest {
protected:
    EditFocus()
        : form("Main", BorderStyle::Single), first(&form, "Edit9"), second(&form, "Edit20"),
          other("Other", BorderStyle::ToolWindow)
    {
        form.SetClientSize(300, 100);
        first.SetBounds(10, 10, 73, 19);
        second.SetBounds(10, 40, 73, 19);
        first.SetText("20443");
        second.SetText("27639");
        Watch(first, "Edit9");
        Watch(second, "Edit20");
        other.SetClientSize(100, 50);
        other.SetLeft(400);
    }

    // Handlers outlive this call, so each one copies the name instead of referring to the
    // parameter.
    void Watch(Edit& edit, const std::string& name)
    {
        edit.OnEnter = [this, name] { log.push_back(name + " enter"); };
        edit.OnExit = [this, name] { log.push_back(name + " exit"); };
        edit.OnClick = [this, name] { log.push_back(name + " click"); };
    }

    // Declared before the edits, which are constructed with its address; reverse destruction then
    // removes them first.
    Form form;
    Edit first;
    Edit second;
    Form other;
    Log log;
};

TEST_F(EditFocus, SetFocusRunsExitOfTheOldEditThenEnterOfTheNew)
{
    ASSERT_TRUE(ShowAndActivate(form));
    first.SetFocus();
    second.SetFocus();
    second.SetFocus(); // already focused: nothing
    // The log was never cleared, so this also shows that activating the form alone ran no enter
    // event.
    EXPECT_EQ(log, (Log{"Edit9 enter", "Edit9 exit", "Edit20 enter"}));
}

TEST_F(EditFocus, TabAndMouseMoveTheFocusWithEvents)
{
    ASSERT_TRUE(ShowAndActivate(form));
    first.SetFocus();
    QTest::keyClick(&first, Qt::Key_Tab);
    EXPECT_TRUE(second.Focused());
    // The press moves the focus before the click is reported, hence exit, enter, click.
    QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(log, (Log{"Edit9 enter", "Edit9 exit", "Edit20 enter", "Edit20 exit", "Edit9 enter",
                        "Edit9 click"}));
}

TEST_F(EditFocus, LosingAndRegainingTheWindowActivationRunsNoFocusEvent)
{
    ASSERT_TRUE(ShowAndActivate(form));
    first.SetFocus();
    // The second window takes the keyboard focus away, yet the edit must not see this as an exit.
    ASSERT_TRUE(ShowAndActivate(other));
    ASSERT_TRUE(Activate(form));
    EXPECT_TRUE(first.Focused());
    EXPECT_EQ(log, (Log{"Edit9 enter"}));
}

TEST_F(EditFocus, FocusMovedWhileTheWindowWasInactiveRunsBothEventsOnActivation)
{
    ASSERT_TRUE(ShowAndActivate(form));
    first.SetFocus();
    ASSERT_TRUE(ShowAndActivate(other));
    // Only the choice of edit changes while the form is inactive. The exit and enter pair is held
    // back until activation, as the unchanged log shows.
    second.SetFocus();
    EXPECT_EQ(log, (Log{"Edit9 enter"}));
    ASSERT_TRUE(Activate(form));
    EXPECT_EQ(log, (Log{"Edit9 enter", "Edit9 exit", "Edit20 enter"}));
}

TEST_F(EditFocus, TheTextIsSelectedOnFocusUnlessAutoSelectIsOff)
{
    second.SetAutoSelect(false);
    ASSERT_TRUE(ShowAndActivate(form));
    first.SetFocus();
    EXPECT_EQ(first.selectedText().toStdString(), "20443");
    QTest::keyClick(&first, Qt::Key_Tab);
    ASSERT_TRUE(second.Focused());
    EXPECT_FALSE(second.hasSelectedText());
    // Going back selects the text again, so selection happens on every focus gain tested here, not
    // just the first.
    QTest::keyClick(&second, Qt::Key_Backtab);
    EXPECT_EQ(first.selectedText().toStdString(), "20443");
}

TEST_F(EditFocus, KeyDownGivesTheKeyCodeBeforeTheEditSeesTheKey)
{
    std::vector<int> keys;
    first.OnKeyDown = [&](int key) { keys.push_back(key); };
    ASSERT_TRUE(ShowAndActivate(form));
    first.SetFocus();
    first.SetText("");
    QTest::keyClick(&first, Qt::Key_Return);
    QTest::keyClick(&first, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&first, Qt::Key_A);
    QTest::keyClick(&first, Qt::Key_5);
    QTest::keyClick(&first, Qt::Key_Comma);
    // Both Enter keys give the same code, a letter gives its capital although the edit receives a
    // small one, and the comma has no code of its own and gives 0 but is still typed.
    EXPECT_EQ(keys, (std::vector<int>{kKeyReturn, kKeyReturn, 'A', '5', 0}));
    EXPECT_EQ(first.Text(), "a5,");
}

TEST_F(EditFocus, FailingKeyDownHandlerIsReportedAndTheKeyIsDropped)
{
    // Throws for Return alone, so the keys sent later show that the edit keeps working after a
    // failure.
    first.OnKeyDown = [&](int key) {
        if (key == kKeyReturn)
            throw Failure("'2x' is not a valid floating point value");
    };
    ASSERT_TRUE(ShowAndActivate(form));
    first.SetFocus();
    first.SetText("2x");
    QTest::keyClick(&first, Qt::Key_Return);
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"'2x' is not a valid floating point value"}));
    // Puts the caret behind "2x", so the next digit is appended and gives "2x1".
    QTest::keyClick(&first, Qt::Key_End);
    QTest::keyClick(&first, Qt::Key_1);
    EXPECT_EQ(first.Text(), "2x1");
}

} // namespace
} // namespace zev::tk
