// The handler contract of the layer: a setter runs the control's handler at once, nested,
// only when the value really changes; a zev::Failure stops the whole chain of handlers at
// the failing setter and is reported exactly once.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/failure.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "window_test_fixture.h"

namespace zev::tk {
namespace {

using Log = std::vector<std::string>;

// A control whose handler a setter runs: SetSame writes the value it holds, SetOther a
// different one.
struct Settable {
    // The fixture owns the control through a pointer to this base, so the destructor must be
    // virtual for the derived part to be destroyed.
    virtual ~Settable() = default;
    // Attach comes after construction, so the setter calls that prepare a control's first value
    // run no handler of the test.
    virtual void Attach(std::function<void()> handler) = 0;
    virtual void SetSame() = 0;
    virtual void SetOther() = 0;
};

struct ScrollBarPosition : Settable {
    explicit ScrollBarPosition(QWidget* parent) : bar(parent, "ScrollBar2")
    {
        bar.SetParams(50, 0, 100);
    }
    void Attach(std::function<void()> handler) override { bar.OnChange = std::move(handler); }
    void SetSame() override { bar.SetPosition(50); }
    // Each call moves on from the present position, 50 to 51 to 52, so a second call is a real
    // change as well. The range ends at 100, far more steps than a test takes.
    void SetOther() override { bar.SetPosition(bar.Position() + 1); }
    ScrollBar bar;
};

struct ScrollBarParams : Settable {
    explicit ScrollBarParams(QWidget* parent) : bar(parent, "ScrollBar1")
    {
        bar.SetParams(2008, -5, 2008);
    }
    void Attach(std::function<void()> handler) override { bar.OnChange = std::move(handler); }
    // A new range that keeps the position is no change.
    void SetSame() override { bar.SetParams(2008, 2008, 2046); }
    // The new minimum lies one above the old maximum, so the position has to move. From a maximum
    // of 2008 the first call gives position and minimum 2009 and maximum 2048; the second gives
    // 2049, 2049 and 2088.
    void SetOther() override { bar.SetParams(bar.Max() + 1, bar.Max() + 1, bar.Max() + 40); }
    ScrollBar bar;
};

struct EditText : Settable {
    explicit EditText(QWidget* parent) : edit(parent, "Edit9") { edit.SetText("20443"); }
    void Attach(std::function<void()> handler) override { edit.OnChange = std::move(handler); }
    void SetSame() override { edit.SetText("20443"); }
    // Appending to the present text makes every call a change: "20443", "204431", "2044311".
    void SetOther() override { edit.SetText(edit.Text() + "1"); }
    Edit edit;
};

struct RadioSelection : Settable {
    explicit RadioSelection(QWidget* parent)
        : first(parent, "RadioButton1"), second(parent, "RadioButton2")
    {
        first.SetChecked(true);
    }
    // The handler belongs to whichever button becomes selected.
    void Attach(std::function<void()> handler) override
    {
        // The first button gets a copy before the second takes the handler by move; in the other
        // order the first would be left with a moved-from function. With the handler on both
        // buttons, a log with one entry also shows that the button losing the selection does not
        // run it.
        first.OnClick = handler;
        second.OnClick = std::move(handler);
    }
    // This relies on one of the two buttons being checked, which the constructor ensures by
    // checking the first.
    void SetSame() override { (first.Checked() ? first : second).SetChecked(true); }
    void SetOther() override { (first.Checked() ? second : first).SetChecked(true); }
    RadioButton first;
    RadioButton second;
};

struct ComboChoice : Settable {
    explicit ComboChoice(QWidget* parent) : box(parent, "ComboBox1")
    {
        for (const char* item : {"Slovensko 2008 (Sk)", "Slovensko 2025 (€)", "Slovensko 2026 (€)"})
            box.AddItem(item);
    }
    void Attach(std::function<void()> handler) override { box.OnChange = std::move(handler); }
    void SetSame() override { box.SetItemIndex(box.ItemIndex()); }
    // The remainder wraps the index 0, 1, 2, 0, so with three items each call chooses a different
    // one and stays within the list.
    void SetOther() override { box.SetItemIndex((box.ItemIndex() + 1) % box.ItemCount()); }
    ComboBox box;
};

// The table holds a factory and not a control, because a control needs a parent widget and that
// exists only once a fixture has been built.
struct SetterCase {
    const char* name;
    std::function<std::unique_ptr<Settable>(QWidget*)> make;
};

// GoogleTest finds this overload by the argument's namespace and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* out)
{
    *out << c.name;
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<SetterCase>& info)
{
    return info.param.name;
}

const SetterCase kSetterCases[] = {
    {"ScrollBarPosition", [](QWidget* p) { return std::make_unique<ScrollBarPosition>(p); }},
    {"ScrollBarParams", [](QWidget* p) { return std::make_unique<ScrollBarParams>(p); }},
    {"EditText", [](QWidget* p) { return std::make_unique<EditText>(p); }},
    {"RadioSelection", [](QWidget* p) { return std::make_unique<RadioSelection>(p); }},
    {"ComboChoice", [](QWidget* p) { return std::make_unique<ComboChoice>(p); }},
};

class SetterContract : public test::WindowTest, public ::testing::WithParamInterface<SetterCase> {
protected:
    SetterContract() : form("Form", BorderStyle::ToolWindow), button(&form, "Button")
    {
        // The control is made in the constructor's body, when the form is complete. As it is
        // declared after the form, it is also destroyed before it.
        control = GetParam().make(&form);
    }

    Form form;
    Button button; // its click is an outermost entry point, like a user action
    std::unique_ptr<Settable> control;
    Log log;
};

TEST_P(SetterContract, RunsTheHandlerNestedAndOnlyOnARealChange)
{
    control->Attach([&] { log.push_back("handler"); });
    log.push_back("before");
    control->SetSame();
    log.push_back("after same value");
    control->SetOther();
    log.push_back("after new value");
    // The place of "handler" in the log carries the proof: it is missing between the first two
    // entries, where the value was the same, and stands before "after new value" because the
    // setter returns only when its handler has finished.
    EXPECT_EQ(log, (Log{"before", "after same value", "handler", "after new value"}));
}

TEST_P(SetterContract, FailureOfTheNestedHandlerStopsTheCallerAtTheSetterAndIsReportedOnce)
{
    // The inner handler runs inside the setter that the button's handler calls. Its failure leaves
    // that setter as an exception, which skips the rest of the outer handler, and only the click,
    // as the outermost entry, turns it into one reported error.
    control->Attach([&] {
        log.push_back("inner");
        throw Failure("'x' is not a valid floating point value");
    });
    button.OnClick = [&] {
        log.push_back("outer before setter");
        control->SetOther();
        log.push_back("outer after setter");
    };
    button.click();
    EXPECT_EQ(log, (Log{"outer before setter", "inner"}));
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"'x' is not a valid floating point value"}));

    // Nothing stays parked: the next action runs and fails afresh.
    log.clear();
    // The second click finds the value that the failed run had already set. SetOther moves on from
    // there, so the handler runs and fails once more.
    button.click();
    EXPECT_EQ(log, (Log{"outer before setter", "inner"}));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_P(SetterContract, SetterCalledOutsideAnyHandlerReportsTheFailureItselfAndReturns)
{
    control->Attach([] { throw Failure("Floating point division by zero"); });
    // With no handler around it the setter is itself the outermost entry, so the failure ends
    // there and the caller continues normally.
    EXPECT_NO_THROW(control->SetOther());
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"Floating point division by zero"}));
}

// Three tests run over five controls, which makes fifteen. A new row in the table is put through
// all three without further code.
INSTANTIATE_TEST_SUITE_P(Setters, SetterContract, ::testing::ValuesIn(kSetterCases), CaseName);

class HandlerChain : public test::WindowTest {
protected:
    HandlerChain()
        : form("Form", BorderStyle::ToolWindow), button(&form, "Button"), bar(&form, "ScrollBar2"),
          edit(&form, "Edit8"), first(&form, "RadioButton1"), second(&form, "RadioButton2")
    {
        // These starting values make each step of the chains a real change: the bar stands at 50,
        // not 70 or 30, the edit is empty and the second radio button is not selected. A step that
        // set the present value would end the chain silently.
        bar.SetParams(50, 0, 100);
        first.SetChecked(true);
    }

    Form form;
    Button button;
    ScrollBar bar;
    Edit edit;
    RadioButton first;
    RadioButton second;
    Log log;
};

TEST_F(HandlerChain, ThreeNestedHandlersFailingAtTheBottomReportOnceAndRunNoLineAfterAnySetter)
{
    button.OnClick = [&] {
        log.push_back("click");
        bar.SetPosition(70);
        log.push_back("click after SetPosition");
    };
    bar.OnChange = [&] {
        log.push_back("bar");
        edit.SetText("70");
        log.push_back("bar after SetText");
    };
    edit.OnChange = [&] {
        log.push_back("edit");
        second.SetChecked(true);
        log.push_back("edit after SetChecked");
    };
    second.OnClick = [&] {
        log.push_back("radio");
        throw Failure("Invalid floating point operation");
    };
    // The click sets the bar, the bar the edit, and the edit the radio button, whose handler
    // throws four levels deep. The failure passes three setters on its way out, and none of the
    // three "after" lines may appear.
    button.click();
    EXPECT_EQ(log, (Log{"click", "bar", "edit", "radio"}));
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"Invalid floating point operation"}));
    // What ran before the failure stays done.
    EXPECT_EQ(bar.Position(), 70);
    EXPECT_EQ(edit.Text(), "70");
    EXPECT_TRUE(second.Checked());
}

TEST_F(HandlerChain, HandlersThatCompleteReturnToTheirCallerInOrder)
{
    button.OnClick = [&] {
        log.push_back("click");
        bar.SetPosition(70);
        log.push_back("click end");
    };
    bar.OnChange = [&] {
        log.push_back("bar");
        // The handler reads the position back from the bar. It gets 70, not 50, so a setter must
        // store its value before it runs the handler.
        edit.SetText(std::to_string(bar.Position()));
        log.push_back("bar end");
    };
    edit.OnChange = [&] { log.push_back("edit " + edit.Text()); };
    button.click();
    EXPECT_EQ(log, (Log{"click", "bar", "edit 70", "bar end", "click end"}));
}

TEST_F(HandlerChain, MutuallyCoupledSlidersSettleOnceNoPositionChanges)
{
    // Two sliders that copy each other's position, as the saving shares do: the nesting
    // ends because setting the position a slider already has runs nothing.
    ScrollBar other(&form, "ScrollBar3");
    other.SetParams(50, 0, 100);
    int barRuns = 0;
    int otherRuns = 0;
    bar.OnChange = [&] {
        ++barRuns;
        other.SetPosition(bar.Position());
    };
    other.OnChange = [&] {
        ++otherRuns;
        bar.SetPosition(other.Position());
    };
    button.OnClick = [&] { bar.SetPosition(30); };
    // The click moves `bar` from 50 to 30, its handler moves `other` to 30, and that handler sets
    // `bar` to 30 again. This last call changes nothing and runs nothing, so each handler has run
    // once.
    button.click();
    EXPECT_EQ(bar.Position(), 30);
    EXPECT_EQ(other.Position(), 30);
    EXPECT_EQ(barRuns, 1);
    EXPECT_EQ(otherRuns, 1);
}

TEST_F(HandlerChain, UserActionOnAControlIsAnOutermostEntryPoint)
{
    // A click on a radio button: its handler's failure is reported at once.
    ASSERT_TRUE(ShowAndActivate(form));
    // The bounds put the button at a known place, so that the point 5, 8 of the simulated click
    // lies on it.
    second.SetBounds(0, 30, 120, 17);
    second.OnClick = [&] {
        log.push_back("radio");
        throw Failure("'a' is not a valid integer value");
    };
    QTest::mouseClick(&second, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(second.Checked());
    EXPECT_EQ(log, (Log{"radio"}));
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"'a' is not a valid integer value"}));
}

TEST_F(HandlerChain, ExitFailureInsideSetFocusSkipsTheEnterHandlerAndStopsTheCaller)
{
    Edit target(&form, "Edit20");
    edit.SetBounds(0, 0, 60, 19);
    target.SetBounds(0, 60, 60, 19);
    ASSERT_TRUE(ShowAndActivate(form));
    // The edit must have the focus before the click, or there would be no exit to run the failing
    // handler.
    edit.SetFocus();
    edit.OnExit = [&] {
        log.push_back("exit");
        throw Failure("'abc' is not a valid floating point value");
    };
    target.OnEnter = [&] { log.push_back("enter"); };
    button.OnClick = [&] {
        target.SetFocus();
        log.push_back("after SetFocus");
    };
    // QAbstractButton::click() does not move the focus, so the edit is left only when the handler
    // calls SetFocus. The failure of OnExit comes out of that call.
    button.click();
    EXPECT_EQ(log, (Log{"exit"}));
    EXPECT_EQ(TakeErrors(),
              (std::vector<std::string>{"'abc' is not a valid floating point value"}));
}

using HandlerGuardDeathTest = test::WindowTest;

TEST_F(HandlerGuardDeathTest, AnExceptionOtherThanFailureIsNotCaught)
{
    // Only zev::Failure is a failure of a handler; anything else is a fault of the program
    // and ends it at once instead of unwinding through Qt.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern matches whatever is printed; the test asks only that the process ends.
    EXPECT_DEATH(RunHandler([] { throw std::runtime_error("fault"); }), "");
}

} // namespace
} // namespace zev::tk
