// What accessibility clients see of the layer's controls: label-buttons and clickable
// images as push buttons with a press action, labels named by their caption or by a name
// of their own, shapes as separators and borders, forms as windows, the names and
// descriptions that windows give, and the grid's cells under their headers.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <string>
#include <vector>

#include "base/failure.h"
#include "toolkit/controls.h"
#include "toolkit/grid.h"
#include "toolkit/image.h"
#include "toolkit/window.h"
#include "window_test_fixture.h"

namespace zev::tk {
namespace {

// Qt keeps the interface in its own cache and owns it, so callers must not delete it. Asking again
// for the same living object gives the same pointer.
QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The result is UTF-8, so the accented literals it is compared with must be UTF-8 too.
std::string Text(QAccessibleInterface* iface, QAccessible::Text kind)
{
    return iface->text(kind).toStdString();
}

// A control without an action interface counts as one with no actions, so a check that press is
// absent holds in both cases.
QStringList Actions(QAccessibleInterface* iface)
{
    QAccessibleActionInterface* actions = iface->actionInterface();
    return actions != nullptr ? actions->actionNames() : QStringList();
}

// The action interface is used without a null check, so call this just for controls that have one.
void Press(QAccessibleInterface* iface)
{
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class AccessibilityTest : public test::WindowTest {
protected:
    AccessibilityTest() : form("Form", BorderStyle::ToolWindow), group(&form, "GroupBox1")
    {
        form.SetCaption("Výsledky v číslach");
        form.SetClientSize(400, 300);
        group.SetBounds(0, 0, 400, 200);
        // The blanks at both ends matter: the test of the unnamed edit expects the title back with
        // them in place.
        group.SetCaption(" všetko spotrebuje ");
    }

    // Must stay declared before group, which takes it as parent. Members are built in this order
    // and destroyed in reverse, so the group is gone before its form.
    Form form;
    GroupBox group;
};

TEST_F(AccessibilityTest, LabelWithAClickHandlerIsAPushButtonThatAClientCanPress)
{
    Label label(&group, "GraphsButton");
    label.SetCaption("Grafy");
    QAccessibleInterface* iface = Accessible(&label);
    ASSERT_NE(iface, nullptr);
    // Without a handler: static text, nothing to press.
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_FALSE(Actions(iface).contains(QAccessibleActionInterface::pressAction()));

    int clicks = 0;
    label.OnClick = [&clicks] { ++clicks; };
    EXPECT_EQ(Accessible(&label), iface); // one interface, the role follows the handler
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(Actions(iface), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(Text(iface, QAccessible::Name), "Grafy"); // not the group box's title
    Press(iface);
    EXPECT_EQ(clicks, 1);

    // A disabled label-button cannot be pressed; other actions are not clicks.
    label.SetEnabled(false);
    // The press that follows must do nothing: the count checked at the end is still 1.
    EXPECT_TRUE(iface->state().disabled);
    Press(iface);
    // Enabled again first, so that the kind of action alone, and not the disabled state, keeps the
    // next call from clicking.
    label.SetEnabled(true);
    iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(clicks, 1);
}

// A press arrives from outside the program's own code, so what the handler throws must be caught
// there and reported, not passed on to the caller. Press would otherwise let the Failure escape
// and end the test.
TEST_F(AccessibilityTest, PressIsAnEntryPointWhoseFailureReachesTheErrorHandlerOnce)
{
    Label label(&form, "Label63");
    label.SetCaption("Prepočítať");
    Image image(&form, "Image2");
    label.OnClick = [] { throw Failure("'x' is not a valid floating point value"); };
    // The image gets a copy of the label's handler, so both controls throw the same message.
    image.OnClick = label.OnClick;
    Press(Accessible(&label));
    Press(Accessible(&image));
    // The whole list is compared, so a press reported twice fails the test just as a lost report
    // does.
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"'x' is not a valid floating point value",
                                                      "'x' is not a valid floating point value"}));
}

TEST_F(AccessibilityTest, LabelIsCalledByItsCaptionOrByTheNameItsWindowGivesAndReadsOutItsCaption)
{
    Label label(&group, "Label6");
    label.SetCaption("190 794  Sk");
    QAccessibleInterface* iface = Accessible(&label);
    EXPECT_EQ(Text(iface, QAccessible::Name), "190 794  Sk");
    // While the caption serves as the name, Value stays empty, so a client does not read the same
    // text twice.
    EXPECT_EQ(Text(iface, QAccessible::Value), "");

    // From here the given name replaces the caption as Name, and the caption moves to Value. A
    // client then gets both what the figure means and the figure.
    label.SetAccessibleName("zamestnanec, v produktívnom veku, všetko spotrebuje");
    label.SetAccessibleDescription("najlepší");
    EXPECT_EQ(label.AccessibleName(), "zamestnanec, v produktívnom veku, všetko spotrebuje");
    EXPECT_EQ(label.AccessibleDescription(), "najlepší");
    EXPECT_EQ(Text(iface, QAccessible::Name),
              "zamestnanec, v produktívnom veku, všetko spotrebuje");
    EXPECT_EQ(Text(iface, QAccessible::Description), "najlepší");
    // The figure itself stays readable, and follows the caption.
    label.SetCaption("-1 139 082  Sk");
    EXPECT_EQ(Text(iface, QAccessible::Value), "-1 139 082  Sk");
    // The text interface gives the caption, not the accessible name, so its length and offsets
    // follow the caption.
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    const QString caption = QStringLiteral("-1 139 082  Sk");
    EXPECT_EQ(text->characterCount(), caption.size());
    EXPECT_EQ(text->text(0, text->characterCount()), caption);
    // The start offset is included and the end offset is not. Offsets 0 to 2 hold the minus sign,
    // the 1 and a space, so 3 to 6 gives the three digits that follow.
    EXPECT_EQ(text->text(3, 6), QStringLiteral("139"));
    EXPECT_EQ(text->selectionCount(), 0);
    // Both begin at -1, a value that fails the checks below if attributes() leaves them unset. One
    // run without attributes spans the caption, so offset 2 reports 0 to 14.
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->attributes(2, &start, &end), QString());
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, caption.size());
}

TEST_F(AccessibilityTest, ImageIsAPictureOrWithAClickHandlerAPushButtonNamedOnlyByItsWindow)
{
    Image image(&group, "Image2");
    image.SetBounds(10, 20, 16, 15);
    // An image has no caption to fall back on, so its name stays empty until the window gives one.
    QAccessibleInterface* iface = Accessible(&image);
    EXPECT_EQ(iface->role(), QAccessible::Graphic);
    EXPECT_EQ(Text(iface, QAccessible::Name), ""); // never the group box's title
    EXPECT_FALSE(Actions(iface).contains(QAccessibleActionInterface::pressAction()));

    int clicks = 0;
    image.OnClick = [&clicks] { ++clicks; };
    image.SetAccessibleName("Vývoj medziročnej inflácie v jedotlivých obdobiach (v %)");
    // The same interface object changes role once a handler is set, so clients need not ask for a
    // new one.
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(Text(iface, QAccessible::Name),
              "Vývoj medziročnej inflácie v jedotlivých obdobiach (v %)");
    Press(iface);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibilityTest, ShapesAreSeparatorsOrBordersWithNothingToRead)
{
    // One pixel in either direction makes a separator, whether it lies flat or stands upright. A
    // shape larger than that both ways, such as 65 x 16, is a border.
    const struct {
        int width, height;
        QAccessible::Role role;
    } cases[] = {
        {648, 1, QAccessible::Separator},
        {1, 71, QAccessible::Separator},
        {65, 16, QAccessible::Border},
    };
    for (const auto& c : cases) {
        Shape shape(&group, "Shape1");
        shape.SetBounds(17, 42, c.width, c.height);
        QAccessibleInterface* iface = Accessible(&shape);
        EXPECT_EQ(iface->role(), c.role) << c.width << " x " << c.height;
        EXPECT_EQ(Text(iface, QAccessible::Name), "") << c.width << " x " << c.height;
    }
}

TEST_F(AccessibilityTest, FormIsAWindowCalledByItsCaption)
{
    QAccessibleInterface* iface = Accessible(&form);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(Text(iface, QAccessible::Name), "Výsledky v číslach");
    // The group is the form's one child in this test, so its index is 0.
    EXPECT_EQ(iface->indexOfChild(Accessible(&group)), 0);
}

TEST_F(AccessibilityTest, WindowsNameAndDescribeAnyControl)
{
    Edit edit(&group, "Edit9");
    ScrollBar bar(&form, "ScrollBar2");
    edit.SetText("20443");
    // Qt would call an unnamed edit by the group box's title.
    EXPECT_EQ(Text(Accessible(&edit), QAccessible::Name), " všetko spotrebuje ");

    // A name given by the window takes precedence over the group box's title.
    edit.SetAccessibleName("6 hrubá mzda zamestnanca");
    edit.SetAccessibleDescription("Sk");
    bar.SetAccessibleName("koľko % zárobku navyše oproti zamestnancovi si odkladá: živnostník");
    // Naming a control must leave its Qt role and value as they were. The bar is given no
    // description and no position, so it expects an empty text and 0.
    const struct {
        QWidget* control;
        QAccessible::Role role;
        std::string name, description, value;
    } cases[] = {
        {&edit, QAccessible::EditableText, "6 hrubá mzda zamestnanca", "Sk", "20443"},
        {&bar, QAccessible::ScrollBar,
         "koľko % zárobku navyše oproti zamestnancovi si odkladá: živnostník", "", "0"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* iface = Accessible(c.control);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(Text(iface, QAccessible::Name), c.name);
        EXPECT_EQ(Text(iface, QAccessible::Description), c.description);
        EXPECT_EQ(Text(iface, QAccessible::Value), c.value);
    }
}

// Row 0 of the grid supplies the column descriptions and is not counted as a table row. Table row
// r is therefore grid row r + 1, and three grid rows give a table of two.
TEST_F(AccessibilityTest, GridShowsItsCellsUnderTheHeaderRowAndFollowsTheirChanges)
{
    StringGrid grid(&form, "StringGrid1");
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetAccessibleName("Vývoj medziročnej inflácie v jedotlivých obdobiach (v %)");
    // Listed row by row, whereas SetCell takes the column first and cellAt takes the row first.
    // Keep the index order in mind when changing the loops.
    const std::vector<std::vector<std::string>> cells = {
        {"Od roku", "Do roku", "Inflácia"}, {"2008", "2010", "3,42"}, {"2011", "2045", "2,5"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetCell(c, r, cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);

    QAccessibleInterface* iface = Accessible(&grid);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(Text(iface, QAccessible::Name),
              "Vývoj medziročnej inflácie v jedotlivých obdobiach (v %)");
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    // These sizes are asserted because the loops below ask for cells by these bounds.
    ASSERT_EQ(table->rowCount(), 2);
    ASSERT_EQ(table->columnCount(), 3);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(Text(cell, QAccessible::Name),
                      cells[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)]);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c);
            EXPECT_EQ(table->columnDescription(c).toStdString(),
                      cells[0][static_cast<std::size_t>(c)]);
        }
    }
    // Column 2 of grid row 2 is cellAt(1, 2) in the table. The next call changes row 0, so it
    // shows up in the column description. Both are read through the table pointer fetched earlier,
    // which must not hold stale texts.
    grid.SetCell(2, 2, "4,5");
    grid.SetCell(2, 0, "Úrok");
    EXPECT_EQ(Text(table->cellAt(1, 2), QAccessible::Name), "4,5");
    EXPECT_EQ(table->columnDescription(2).toStdString(), "Úrok");
    // Four grid rows leave three below the header, and the cells of the added row are empty.
    grid.SetRowCount(4);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(Text(table->cellAt(2, 0), QAccessible::Name), "");
}

} // namespace
} // namespace zev::tk
