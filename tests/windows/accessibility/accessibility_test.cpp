// What accessibility clients (screen readers, automation tools) see of the whole program:
// every window's tree of accessible interfaces, with the role of what each control does and
// the name it is called by; label-buttons and clickable icons that a client can press; the
// figures of the numbers window named by column, row and box; the grids' cells.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/fields.h"
#include "field_widgets.h"
#include "flow/input_model.h"
#include "shell_test_fixture.h"
#include "toolkit/grid.h"
#include "toolkit/image.h"
#include "toolkit/pages.h"

namespace zev::test {
namespace {

// Qt keeps the returned interface and owns it, so callers hold the plain pointer and do not delete
// it.
QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Dereferences the interface without a check, so callers need a non-null one. The result is UTF-8,
// which is what the Slovak literals in the expectations are compared with.
std::string Name(QAccessibleInterface* iface)
{
    return iface->text(QAccessible::Name).toStdString();
}

// An interface may offer no actions at all, in which case actionInterface() is null, or offer some
// without a press among them. Both count as not pressable, as plain text labels must be.
bool HasPressAction(QAccessibleInterface* iface)
{
    QAccessibleActionInterface* actions = iface->actionInterface();
    return actions != nullptr &&
           actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// Presses the control as an accessibility client does; false when it has no press action.
bool Press(QWidget* control)
{
    // The null test has to stand first, because HasPressAction dereferences the interface.
    QAccessibleInterface* iface = Accessible(control);
    if (iface == nullptr || !HasPressAction(iface))
        return false;
    // doAction returns nothing, so true from this function means only that a press was offered and
    // sent. What the press achieved is for the caller to check, and the tests check it right after
    // the call.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// Adds to the shell fixture what the tests here share: OpenEverything brings the program into a
// state with results, Walk leads through one window's controls, and NamedByMainWindow tells which
// of them are exempt from the general check for a non-empty name.
class AccessibilityTest : public ShellTest {
protected:
    // Every control shown in the window (hidden ones and what they hold are left out), as
    // the tree of accessible interfaces leads to it, with its interface. A grid's cells are
    // not visited here.
    static void Walk(QAccessibleInterface* iface,
                     const std::function<void(QWidget*, QAccessibleInterface*)>& visit)
    {
        // Goes depth first and visits a parent before its children; the interface passed in is not
        // itself visited. A failed ASSERT leaves only the current call, so the walk goes on with
        // the siblings of the level above and the test itself keeps running.
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            ASSERT_NE(child, nullptr) << Name(iface) << " child " << i;
            // A child with no widget behind it is skipped together with its subtree. isHidden() is
            // asked rather than isVisible() because a control is not hidden merely because its
            // window is closed, so closed windows can be walked too.
            auto* widget = qobject_cast<QWidget*>(child->object());
            if (widget == nullptr || widget->isHidden())
                continue;
            visit(widget, child);
            // The grid itself has been visited by now; only the descent stops here. Its cells are
            // compared one by one in GridsExposeTheirCellsUnderTheirColumnHeaders.
            if (child->role() != QAccessible::Table)
                Walk(child, visit);
        }
    }

    // The controls whose names the main window gives: the edits of the fields and the
    // indicators' table icons (checked on their own below).
    bool NamedByMainWindow(const QWidget* widget)
    {
        // Field and indicator numbers start at 1 and include the count itself. The match is by
        // widget address, so it does not depend on any text or object name.
        for (int number = 1; number <= kFieldCount; ++number)
            if (widget == test::FieldOf(Main(), number).Edit)
                return true;
        for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
            if (widget == Main().IndicatorIcon(indicator))
                return true;
        // False makes the caller demand a non-empty name. True only drops that demand; the exact
        // names of those controls are compared in MainWindowFieldsAndIconsAreNamed.
        return false;
    }

    // Every window with results and the period editor open, the information window shown.
    void OpenEverything()
    {
        // Start() comes before the first press, as in the other tests here. A failed ASSERT
        // returns from this helper alone, so the calling test still runs on and may report further
        // failures that follow from the first.
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Press(Main().OutputsTogetherButton)); // "Výstupy spolu"
        ASSERT_TRUE(Press(Main().InformationButton));     // "Informácie"
        ASSERT_TRUE(Press(Main().IndicatorIcon(Inflation)));
        // The two result windows are expected to come from the one press of "Výstupy spolu", the
        // period editor from the icon and the information window from its own button.
        ASSERT_TRUE(NumbersForm().Visible());
        ASSERT_TRUE(TablesForm().Visible());
        ASSERT_TRUE(Program().PeriodEditorWindow().Visible());
        ASSERT_TRUE(Program().Information().Visible());
        ASSERT_TRUE(TakeErrors().empty());
    }
};

// Walks each form and sorts its controls by toolkit class through a chain of casts in which the
// first match decides the checks. Names of label-buttons are gathered on the way and compared as
// whole sets at the end, so a label-button added to or removed from the windows listed there must
// be matched by a change here.
TEST_F(AccessibilityTest, EveryControlHasTheRoleOfWhatItDoesAndTheNameItIsCalledBy)
{
    OpenEverything();
    // An entry appears only when a window's first label-button is found, and equal names within
    // one window fall together into one.
    std::map<std::string, std::set<std::string>> labelButtons; // by window, their names
    for (tk::Form* form : AllForms()) {
        SCOPED_TRACE(form->Name());
        QAccessibleInterface* window = Accessible(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->role(), QAccessible::Window);
        EXPECT_EQ(Name(window), form->Caption());
        // Counted because a window whose tree exposes no controls would otherwise pass without a
        // single check.
        int controls = 0;
        Walk(window, [&](QWidget* widget, QAccessibleInterface* iface) {
            ++controls;
            // Adds the object name and class to failure messages; the name alone may be empty for
            // widgets that were given none.
            SCOPED_TRACE(widget->objectName().toStdString() + " (" +
                         widget->metaObject()->className() + ")");
            EXPECT_NE(iface->role(), QAccessible::NoRole);
            EXPECT_EQ(iface->object(), widget);
            const std::string name = Name(iface);
            if (auto* label = qobject_cast<tk::Label*>(widget)) {
                // A name set for accessibility wins over the caption; with none set, clients must
                // hear the caption.
                const std::string own = label->AccessibleName();
                EXPECT_EQ(name, own.empty() ? label->Caption() : own);
                // Role and press action are tested together in both branches: a label announced as
                // a button must be pressable, and one announced as text must not be.
                if (label->IsButton()) {
                    EXPECT_EQ(iface->role(), QAccessible::Button);
                    EXPECT_TRUE(HasPressAction(iface));
                    EXPECT_FALSE(name.empty());
                    labelButtons[form->Name()].insert(name);
                } else {
                    EXPECT_EQ(iface->role(), QAccessible::StaticText);
                    EXPECT_FALSE(HasPressAction(iface));
                }
            } else if (auto* image = qobject_cast<tk::Image*>(widget)) {
                EXPECT_EQ(iface->role(),
                          image->IsButton() ? QAccessible::Button : QAccessible::Graphic);
                // An icon is pressable exactly when it is a button, so a plain picture that offers
                // a press fails as well.
                EXPECT_EQ(HasPressAction(iface), image->IsButton());
                if (!NamedByMainWindow(widget)) {
                    EXPECT_FALSE(name.empty());
                }
            } else if (auto* shape = qobject_cast<tk::Shape*>(widget)) {
                // A shape at most one pixel thick in either direction counts as a line: 95 x 1
                // must be a separator, while 95 x 2 must be a border.
                const bool line = shape->Width() <= 1 || shape->Height() <= 1;
                EXPECT_EQ(iface->role(), line ? QAccessible::Separator : QAccessible::Border);
                // Shapes must stay nameless, so that clients have no text to read out for them.
                EXPECT_EQ(name, "");
            } else if (auto* edit = qobject_cast<tk::Edit*>(widget)) {
                EXPECT_EQ(iface->role(), QAccessible::EditableText);
                if (!NamedByMainWindow(edit)) {
                    EXPECT_FALSE(name.empty());
                }
            } else if (qobject_cast<tk::Memo*>(widget) != nullptr) {
                EXPECT_EQ(iface->role(), QAccessible::EditableText);
                // The role is the same as that of an edit, so this state is what tells a client
                // that the text cannot be typed into.
                EXPECT_TRUE(iface->state().readOnly);
                EXPECT_FALSE(name.empty());
            } else if (auto* button = qobject_cast<tk::Button*>(widget)) {
                EXPECT_EQ(iface->role(), QAccessible::Button);
                EXPECT_EQ(name, button->Caption());
                EXPECT_TRUE(HasPressAction(iface));
            } else if (auto* radio = qobject_cast<tk::RadioButton*>(widget)) {
                EXPECT_EQ(iface->role(), QAccessible::RadioButton);
                EXPECT_EQ(name, radio->Caption());
            } else if (auto* check = qobject_cast<tk::CheckBox*>(widget)) {
                EXPECT_EQ(iface->role(), QAccessible::CheckBox);
                EXPECT_EQ(name, check->Caption());
            } else if (qobject_cast<tk::ScrollBar*>(widget) != nullptr) {
                EXPECT_EQ(iface->role(), QAccessible::ScrollBar);
                EXPECT_FALSE(name.empty());
            } else if (qobject_cast<tk::StringGrid*>(widget) != nullptr) {
                EXPECT_EQ(iface->role(), QAccessible::Table);
                EXPECT_FALSE(name.empty());
            } else if (auto* group = qobject_cast<tk::GroupBox*>(widget)) {
                EXPECT_EQ(iface->role(), QAccessible::Grouping);
                EXPECT_EQ(name, group->Caption());
            } else if (iface->role() == QAccessible::PageTab) {
                // Reached only by controls that match none of the classes above. Those with a role
                // other than page tab get no more than the general checks at the top of the
                // visitor.
                EXPECT_FALSE(name.empty());
            }
        });
        EXPECT_GT(controls, 0);
    }
    // Every label-button of the program, each found where it belongs.
    EXPECT_EQ(labelButtons["Main"],
              (std::set<std::string>{"Vstupné údaje", "Výstupy spolu", "Čísla", "Tabulky", "Grafy",
                                     "Podľa príjmu", "Informácie", "Súbor", "Prepočítať"}));
    // Compared as a whole set, so an extra label-button in this window fails as much as a missing
    // one.
    EXPECT_EQ(labelButtons["Numbers"], std::set<std::string>{"Grafy"});
    EXPECT_EQ(labelButtons["Graphs"], (std::set<std::string>{"Legenda", "Čísla"}));
    EXPECT_EQ(labelButtons["Legend"], std::set<std::string>{"OK"});
    // Asked with count() because operator[] would create the entry and so hide the difference
    // between no entry and an empty one.
    EXPECT_EQ(labelButtons.count("Tables"), 0u);
}

// Replaces each click handler in turn by a counter, presses the control through its accessible
// interface and puts the handler back. The real handlers do not run in the loop, so the presses
// cannot open or close windows while the controls are being listed.
TEST_F(AccessibilityTest, PressingALabelButtonOrAnIconRunsItsClickHandler)
{
    OpenEverything();
    // Every clickable label and image of every window: the press runs its own handler.
    int clickables = 0;
    for (tk::Form* form : AllForms()) {
        // Searches the whole depth of the form and, unlike Walk, includes hidden controls.
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            // Points at the handler member of a label or an image, so that one piece of code can
            // swap either; it stays null for other widgets.
            std::function<void()>* onClick = nullptr;
            if (auto* label = qobject_cast<tk::Label*>(widget))
                onClick = &label->OnClick;
            if (auto* image = qobject_cast<tk::Image*>(widget))
                onClick = &image->OnClick;
            // The pointer is tested before the function it points to. An empty handler means the
            // control is not clickable, and it is left out of the count.
            if (onClick == nullptr || !*onClick)
                continue;
            ++clickables;
            SCOPED_TRACE(form->Name() + "." + widget->objectName().toStdString());
            int runs = 0;
            // The copy is needed to restore the handler. The counter holds a reference to runs,
            // which ends with this pass of the loop, so it must not stay installed beyond it.
            const std::function<void()> original = *onClick;
            *onClick = [&runs] { ++runs; };
            // EXPECT rather than ASSERT, so that a failed press still reaches the line that
            // restores the handler.
            EXPECT_TRUE(Press(widget));
            // Exactly one run is wanted: zero means that the press missed the handler, two that it
            // was delivered twice.
            EXPECT_EQ(runs, 1);
            *onClick = original;
        }
    }
    // 9 in the main window and its 5 table icons, "Grafy", "Legenda" and "Čísla", "OK".
    EXPECT_EQ(clickables, 9 + 5 + 1 + 2 + 1);
}

// Runs the real handlers, in contrast to the test above, and follows their effect on the windows.
// The steps build on each other: the numbers window is closed early on and has to be opened again
// before its figures are read.
TEST_F(AccessibilityTest, PressesDoWhatTheClicksDo)
{
    ASSERT_TRUE(Start());
    // "Čísla" opens the numbers window and, once it has been activated, closes it again.
    ASSERT_TRUE(Press(Main().NumbersButton));
    EXPECT_TRUE(NumbersForm().Visible());
    // The button's colour serves as the sign that the window has been activated. Without the wait
    // the second press could come too early to count as a press on an active window.
    ASSERT_TRUE(WaitFor([&] { return Main().NumbersButton->Color() != kClosedWindowButton; }));
    ASSERT_TRUE(Press(Main().NumbersButton));
    EXPECT_FALSE(NumbersForm().Visible());
    // "Grafy", then the graphs window's "Legenda" and the legend's "OK".
    ASSERT_TRUE(Press(Main().GraphsButton));
    EXPECT_TRUE(GraphsForm().Visible());
    ASSERT_TRUE(Press(Program().Graphs().LegendButton));
    EXPECT_TRUE(Program().Legend().Visible());
    ASSERT_TRUE(Press(Program().Legend().OkButton));
    EXPECT_FALSE(Program().Legend().Visible());
    // A table icon opens the period editor for its indicator.
    ASSERT_TRUE(Press(Main().IndicatorIcon(WageGrowth)));
    EXPECT_TRUE(Program().PeriodEditorWindow().Visible());
    // The caption shows the indicator's number, so it proves that the editor opened for the
    // pressed icon and not just for some indicator.
    EXPECT_EQ(Program().PeriodEditorWindow().IndicatorNumber->Caption(), "2");
    // "Prepočítať" recalculates: a new age shows in the numbers window's figures.
    ASSERT_TRUE(Press(Main().NumbersButton));
    // Holds a copy of the text, since the label's caption is expected to change below.
    const std::string before =
        Program()
            .Numbers()
            .TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee)
            ->Caption();
    // The check needs 30 to differ from the age the program starts with; otherwise the total would
    // stay the same and the comparison would fail.
    test::FieldOf(Main(), 1).Edit->SetText("30");
    ASSERT_TRUE(Press(Main().RecalculateButton));
    EXPECT_NE(Program()
                  .Numbers()
                  .TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee)
                  ->Caption(),
              before);
    EXPECT_TRUE(TakeErrors().empty());
    // Controls without a click handler have nothing to press.
    EXPECT_FALSE(Press(test::FieldOf(Main(), 1).Number));
    EXPECT_FALSE(Press(Program().Numbers().TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife,
                                                      TLegalForm::Employee)));
    // An image without a handler, to cover the other class that can be clickable beside the two
    // labels.
    EXPECT_FALSE(Press(Program().Graphs().GraphImage));
}

// Each name is put together as column, row, box. The table holds 24 figures: two boxes, three
// phases of life, and in each the three legal forms and the difference.
TEST_F(AccessibilityTest, NumbersWindowFiguresAreNamedByColumnRowAndBoxAndReadOutTheirAmounts)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Press(Main().NumbersButton));
    NumbersWindow& n = Program().Numbers();
    // The box texts end the names of twelve figures each, so they are written once and appended.
    const std::string spent = "všetko, čo živnostník (resp. s.r.o.) zarobí, spotrebuje";
    const std::string saving =
        "časť zárobku navyše oproti zamestnancovi si živnostník (resp. s.r.o) odkladá";
    const struct {
        tk::Label* label;
        std::string name;
    } figures[] = {
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::Employee),
         "zamestnanec, v produktívnom veku, " + spent},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::SoleTrader),
         "živnostník, v produktívnom veku, " + spent},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::CompanyOwner),
         "s.r.o. s jednou osobou, v produktívnom veku, " + spent},
        {n.DifferenceLabel(TTotalsBox::Spent, TLifePhase::WorkingLife),
         "najlepší má navyše, v produktívnom veku, " + spent},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::Employee),
         "zamestnanec, v dôchodku, " + spent},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::SoleTrader),
         "živnostník, v dôchodku, " + spent},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::CompanyOwner),
         "s.r.o. s jednou osobou, v dôchodku, " + spent},
        {n.DifferenceLabel(TTotalsBox::Spent, TLifePhase::Retirement),
         "najlepší má navyše, v dôchodku, " + spent},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee),
         "zamestnanec, spolu, " + spent},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::SoleTrader),
         "živnostník, spolu, " + spent},
        {n.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::CompanyOwner),
         "s.r.o. s jednou osobou, spolu, " + spent},
        {n.DifferenceLabel(TTotalsBox::Spent, TLifePhase::WholeLife),
         "najlepší má navyše, spolu, " + spent},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife, TLegalForm::Employee),
         "zamestnanec, v produktívnom veku, " + saving},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife, TLegalForm::SoleTrader),
         "živnostník, v produktívnom veku, " + saving},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife, TLegalForm::CompanyOwner),
         "s.r.o. s jednou osobou, v produktívnom veku, " + saving},
        {n.DifferenceLabel(TTotalsBox::Saving, TLifePhase::WorkingLife),
         "najlepší má navyše, v produktívnom veku, " + saving},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement, TLegalForm::Employee),
         "zamestnanec, v dôchodku, " + saving},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement, TLegalForm::SoleTrader),
         "živnostník, v dôchodku, " + saving},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement, TLegalForm::CompanyOwner),
         "s.r.o. s jednou osobou, v dôchodku, " + saving},
        {n.DifferenceLabel(TTotalsBox::Saving, TLifePhase::Retirement),
         "najlepší má navyše, v dôchodku, " + saving},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::Employee),
         "zamestnanec, spolu, " + saving},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::SoleTrader),
         "živnostník, spolu, " + saving},
        {n.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::CompanyOwner),
         "s.r.o. s jednou osobou, spolu, " + saving},
        {n.DifferenceLabel(TTotalsBox::Saving, TLifePhase::WholeLife),
         "najlepší má navyše, spolu, " + saving},
    };
    for (const auto& figure : figures) {
        SCOPED_TRACE(figure.label->Name());
        QAccessibleInterface* iface = Accessible(figure.label);
        EXPECT_EQ(iface->role(), QAccessible::StaticText);
        EXPECT_EQ(Name(iface), figure.name);
        // The amount itself: the label's text and value.
        const QString caption = QString::fromStdString(figure.label->Caption());
        // Guards the comparisons below, which would also hold for a window still showing zeros.
        EXPECT_NE(figure.label->Caption(), "0"); // results are shown
        EXPECT_EQ(iface->text(QAccessible::Value), caption);
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        // Both sides count UTF-16 units. The length of the std::string would not do, since it
        // counts UTF-8 bytes and a letter such as č takes two of them.
        EXPECT_EQ(text->characterCount(), caption.size());
        EXPECT_EQ(text->text(0, text->characterCount()), caption);
    }
    // The employee's whole-life total of the spent box, at the defaults.
    EXPECT_EQ(
        Accessible(n.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee))
            ->text(QAccessible::Value)
            .toStdString(),
        "9 212 747  Sk");

    // The best form's column header says what its bold green shows; the others say nothing.
    for (tk::Label* header : {n.FormHeader(TTotalsBox::Spent, TLegalForm::Employee),
                              n.FormHeader(TTotalsBox::Spent, TLegalForm::SoleTrader),
                              n.FormHeader(TTotalsBox::Spent, TLegalForm::CompanyOwner),
                              n.FormHeader(TTotalsBox::Saving, TLegalForm::Employee),
                              n.FormHeader(TTotalsBox::Saving, TLegalForm::SoleTrader),
                              n.FormHeader(TTotalsBox::Saving, TLegalForm::CompanyOwner)}) {
        SCOPED_TRACE(header->Name());
        // The expected text follows the label's own font, so this loop alone would pass with no
        // header bold at all. The two checks after it pin down which header must be.
        EXPECT_EQ(Accessible(header)->text(QAccessible::Description).toStdString(),
                  header->FontBold() ? "najlepší" : "");
    }
    EXPECT_TRUE(n.FormHeader(TTotalsBox::Spent, TLegalForm::SoleTrader)
                    ->FontBold()); // the sole trader, in both boxes
    EXPECT_TRUE(n.FormHeader(TTotalsBox::Saving, TLegalForm::SoleTrader)->FontBold());
}

// Compares each cell of both grids with the grid's own text, then a few cells with fixed values,
// because the first comparison alone would accept a grid filled with wrong figures.
TEST_F(AccessibilityTest, GridsExposeTheirCellsUnderTheirColumnHeaders)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Press(Main().TablesButton));
    ASSERT_TRUE(Press(Main().IndicatorIcon(Inflation)));
    const struct {
        tk::StringGrid* grid;
        std::string name;
        int rows; // under the header
    } grids[] = {
        {Program().Tables().Grid, "Tabuľky príjmov/dôchodkov v jednotlivých rokoch", 38},
        {Program().PeriodEditorWindow().PeriodGrid,
         "Vývoj medziročnej inflácie v jedotlivých obdobiach (v %)", 1},
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        QAccessibleInterface* iface = Accessible(g.grid);
        EXPECT_EQ(iface->role(), QAccessible::Table);
        EXPECT_EQ(Name(iface), g.name);
        QAccessibleTableInterface* table = iface->tableInterface();
        ASSERT_NE(table, nullptr);
        // ASSERT, because the loops below take their bounds from the table and would read past the
        // expected cells if the sizes differed.
        ASSERT_EQ(table->rowCount(), g.rows);
        ASSERT_EQ(table->columnCount(), g.grid->ColCount());
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->role(), QAccessible::Cell);
                // The two sides order their arguments differently and the grid counts its header
                // as row 0: accessible row 0, column 2 is Cell(2, 1).
                EXPECT_EQ(Name(cell), g.grid->Cell(column, row + 1)) << row << ", " << column;
                QAccessibleTableCellInterface* position = cell->tableCellInterface();
                ASSERT_NE(position, nullptr);
                // Positions are counted without the header, so the first row of data is row 0.
                EXPECT_EQ(position->rowIndex(), row);
                EXPECT_EQ(position->columnIndex(), column);
                // Screen readers take a cell's column header from the table.
                EXPECT_EQ(table->columnDescription(column).toStdString(), g.grid->Cell(column, 0));
            }
        }
    }
    // What the tables window shows of 2008, and the period editor's default period.
    QAccessibleTableInterface* years = Accessible(Program().Tables().Grid)->tableInterface();
    EXPECT_EQ(Name(years->cellAt(0, 0)), "2008");
    EXPECT_EQ(Name(years->cellAt(0, 1)), "190 794  Sk");
    QAccessibleTableInterface* periods =
        Accessible(Program().PeriodEditorWindow().PeriodGrid)->tableInterface();
    EXPECT_EQ(Name(periods->cellAt(0, 0)), "2008");
    EXPECT_EQ(Name(periods->cellAt(0, 1)), "2045");
    EXPECT_EQ(Name(periods->cellAt(0, 2)), "3,42");
    EXPECT_EQ(periods->columnDescription(2).toStdString(), "Inflácia");

    // A cell the user changes reads out its new text.
    Program().PeriodEditorWindow().PeriodGrid->SetCell(2, 1, "4,5");
    // The table interface was fetched before the change, so this holds only if the cell's name
    // follows the grid's current text.
    EXPECT_EQ(Name(periods->cellAt(0, 2)), "4,5");
}

// The main window names its fields' edits "N caption", with the unit as the description,
// and its table icons by the period table they open.
TEST_F(AccessibilityTest, MainWindowFieldsAndIconsAreNamed)
{
    ASSERT_TRUE(Start());
    for (const TFieldDescription& field : Fields()) {
        SCOPED_TRACE(field.Number);
        // Looked up by the field's number, so the order of the list does not matter.
        QAccessibleInterface* iface = Accessible(test::FieldOf(Main(), field.Number).Edit);
        EXPECT_EQ(iface->role(), QAccessible::EditableText);
        EXPECT_EQ(Name(iface), std::to_string(field.Number) + " " + field.Caption);
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), field.Unit);
        EXPECT_EQ(iface->text(QAccessible::Value).toStdString(),
                  test::FieldOf(Main(), field.Number).Edit->Text());
    }
    // The loop builds its expectations from the field descriptions themselves; this literal fixes
    // the format and one real caption and unit.
    EXPECT_EQ(Name(Accessible(test::FieldOf(Main(), 6).Edit)), "6 hrubá mzda zamestnanca");
    EXPECT_EQ(
        Accessible(test::FieldOf(Main(), 6).Edit)->text(QAccessible::Description).toStdString(),
        "Sk");
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        SCOPED_TRACE(indicator);
        QAccessibleInterface* icon = Accessible(Main().IndicatorIcon(indicator));
        EXPECT_EQ(icon->role(), QAccessible::Button);
        // The text is the indicator's description, so an icon is announced by the table it opens.
        EXPECT_EQ(Name(icon), IndicatorTexts(indicator).Description);
    }
}

} // namespace
} // namespace zev::test
