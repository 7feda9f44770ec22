// The information window: its place at creation, the main window's "Informácie" button
// kept in step with showing and hiding (also by the close box), and pages that stay
// scrollable to their last line at any window size with every text inside its control.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "ui/information_window.h"
#include "window_test_fixture.h"

namespace zev {
namespace {

class InformationWindowTest : public test::WindowTest {
protected:
    InformationWindowTest() : main("Main", tk::BorderStyle::Single), window(0) {
        main.SetClientSize(622, 581);
        button = new tk::Label(&main, "ButtonVysvetlivky");
        button->SetBounds(516, 18, 95, 16);
        button->SetColor(TVysvetlivky::kHiddenColor);
        window.ButtonVysvetlivky = button;
    }

    tk::Form main;
    TVysvetlivky window;
    tk::Label* button;
};

TEST_F(InformationWindowTest, IsCreatedHiddenUnderTheMainWindowsTopRow) {
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Caption(), "Informácie");
    EXPECT_EQ(window.Left(), 0);
    EXPECT_EQ(window.Top(), 60);
    EXPECT_EQ(window.ClientWidth(), 590);
    EXPECT_EQ(window.ClientHeight(), 672);

    TVysvetlivky lower(140);
    EXPECT_EQ(lower.Left(), 0);
    EXPECT_EQ(lower.Top(), 200);

    ASSERT_EQ(window.PageControl1->PageCount(), 4);
    const char* captions[] = {"Všeobecné", "Vysvetlivky", "Pomoc", "O programe"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.PageControl1->tabText(i).toStdString(), captions[i]);
    EXPECT_EQ(window.PageControl1->ActivePageIndex(), 0);
}

TEST_F(InformationWindowTest, ButtonIsBlueWhileShownAndGreyWhileHiddenAlsoByTheCloseBox) {
    ASSERT_TRUE(ShowAndActivate(main));
    window.Show();
    EXPECT_EQ(button->Color(), TVysvetlivky::kShownColor);
    window.Hide();
    EXPECT_EQ(button->Color(), TVysvetlivky::kHiddenColor);

    window.Show();
    EXPECT_EQ(button->Color(), TVysvetlivky::kShownColor);
    window.close(); // the close box
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(button->Color(), TVysvetlivky::kHiddenColor);

    // The window comes back with the page last selected.
    window.PageControl1->SetActivePageIndex(2);
    window.Show();
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(button->Color(), TVysvetlivky::kShownColor);
    EXPECT_EQ(window.PageControl1->ActivePageIndex(), 2);
}

TEST_F(InformationWindowTest, WorksWithoutTheButtonSeam) {
    TVysvetlivky alone(0);
    alone.Show();
    EXPECT_TRUE(alone.Visible());
    alone.close();
    EXPECT_FALSE(alone.Visible());
    EXPECT_EQ(button->Color(), TVysvetlivky::kHiddenColor);
}

// The lowest bottom edge of the controls inside a scroll box.
int ContentBottom(const tk::ScrollBox& box) {
    int bottom = 0;
    for (QObject* child : box.Content()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isHidden())
            bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    return bottom;
}

TEST_F(InformationWindowTest, EveryPageScrollsToItsLastLineAtAnySize) {
    ASSERT_TRUE(ShowAndActivate(window));
    const std::vector<std::pair<tk::ScrollBox*, int>> boxes = {
        {window.ScrollBox3, 0}, {window.ScrollBox1, 1}, {window.ScrollBox4, 2}};
    for (const QSize size : {QSize(590, 672), QSize(300, 200), QSize(590, 330), QSize(900, 900)}) {
        SCOPED_TRACE(size.width());
        SCOPED_TRACE(size.height());
        window.SetClientSize(size.width(), size.height());
        for (const auto& [box, page] : boxes) {
            SCOPED_TRACE(box->Name());
            window.PageControl1->SetActivePageIndex(page);
            ProcessEvents();
            // The whole scroll box, its scroll bars included, lies inside the client area.
            const QPoint boxEnd = box->mapTo(&window, QPoint(box->width(), box->height()));
            EXPECT_LE(boxEnd.x(), window.ClientWidth());
            EXPECT_LE(boxEnd.y(), window.ClientHeight());
            // Scrolled to the end, the lowest control is fully in view.
            QScrollBar* bar = box->verticalScrollBar();
            bar->setValue(bar->maximum());
            ProcessEvents();
            const int lastLine = box->Content()->y() + ContentBottom(*box);
            EXPECT_LE(lastLine, box->viewport()->height());
            EXPECT_GT(lastLine, 0);
            bar->setValue(0);
        }
    }
}

TEST_F(InformationWindowTest, EveryTextFitsItsControl) {
    ASSERT_TRUE(ShowAndActivate(window));

    // Memos show their whole text without scrolling inside them.
    const std::vector<std::pair<int, tk::Memo*>> memos = {
        {0, window.Memo2},        {0, window.Memo1},        {2, window.HelpMemos[0]},
        {2, window.HelpMemos[1]}, {2, window.HelpMemos[2]},
    };
    for (const auto& [page, memo] : memos) {
        SCOPED_TRACE(memo->Name());
        window.PageControl1->SetActivePageIndex(page);
        ProcessEvents();
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    }

    // Each explanation ends above the next row, and the wrapped labels have the height of
    // their lines.
    for (int i = 0; i < TVysvetlivky::kExplanationRows; ++i) {
        const tk::Label* text = window.FieldExplanations[static_cast<std::size_t>(i)];
        SCOPED_TRACE(window.FieldNumbers[static_cast<std::size_t>(i)]->Caption());
        EXPECT_EQ(text->Top(), window.FieldNumbers[static_cast<std::size_t>(i)]->Top());
        EXPECT_GE(text->Height(), text->heightForWidth(text->Width()));
        if (i + 1 < TVysvetlivky::kExplanationRows) {
            EXPECT_LE(text->Top() + text->Height(),
                      window.FieldExplanations[static_cast<std::size_t>(i + 1)]->Top());
        }
    }
    // The row "6,7" and the numbers' fixed labels hold their captions.
    for (const tk::Label* number : window.FieldNumbers)
        EXPECT_LE(number->sizeHint().width(), number->Width()) << number->Caption();
    // The source notes and the table under field 11 stay above the next explanation.
    EXPECT_LE(window.SourceInflation->Top() + window.SourceInflation->Height(),
              window.FieldExplanations[7]->Top());
    EXPECT_LE(window.SourceWageGrowth->Top() + window.SourceWageGrowth->Height(),
              window.FieldExplanations[8]->Top());
    EXPECT_LE(window.SourceInvestments->Top() + window.SourceInvestments->Height(),
              window.FieldExplanations[9]->Top());
    EXPECT_GE(window.ReturnPeriods[0]->Top(),
              window.FieldExplanations[9]->Top() + window.FieldExplanations[9]->Height());
    for (const tk::Label* value : window.ReturnValues)
        EXPECT_LE(value->Top() + value->Height(), window.FieldExplanations[10]->Top());
    for (const tk::Label* value : window.ReturnValues)
        EXPECT_LE(value->sizeHint().width(), value->Width());
    EXPECT_GE(window.MinimumFormula->Top(),
              window.FieldExplanations[12]->Top() + window.FieldExplanations[12]->Height());
    EXPECT_LE(window.MinimumFormula->Top() + window.MinimumFormula->Height(),
              window.FieldExplanations[13]->Top());

    // The about page: the description keeps to its designed 281 x 39 place.
    EXPECT_LE(window.Description->Height(), 39);
    EXPECT_GE(window.Description->Top(), 24);
    EXPECT_LE(window.Description->Top() + window.Description->Height(), 24 + 39);
    EXPECT_LE(window.Description->Top() + window.Description->Height(), window.Author->Top());
    EXPECT_LE(window.Author->Top() + window.Author->Height(), window.Rights->Top());
}

} // namespace
} // namespace zev
