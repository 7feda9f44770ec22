// The numbers window: its totals, the best form of each box and its differences to the
// employee, driven through its own controls with results of the real engine or made by hand.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QRadioButton>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "result_windows_harness.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

constexpr const char* kPhases[] = {"WorkingLife", "Retirement", "WholeLife"};
constexpr const char* kForms[] = {"Employee", "SoleTrader", "CompanyOwner"};

using enum TTotalsBox;
using enum TLifePhase;
using enum TLegalForm;

std::string Text(const QJsonValue& value)
{
    return value.toString().toStdString();
}

// The box shows the calculator's texts, marks its best form (bold green header, the other
// headers plain black) and gives each difference its text and colour.
void ExpectBoxShows(const TTotalsBoxWidgets& box, const QJsonObject& expected, const char* what)
{
    SCOPED_TRACE(what);
    const QJsonObject texts = expected["texts"].toObject();
    for (int p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(box.Totals[p][f]->Caption(), Text(texts[kPhases[p]].toObject()[kForms[f]]))
                << box.Totals[p][f]->Name();
    const std::string best = Text(expected["best"]);
    for (int f = 0; f < 3; ++f) {
        const bool isBest = best == kForms[f];
        EXPECT_EQ(box.FormHeaders[f]->FontBold(), isBest) << box.FormHeaders[f]->Name();
        EXPECT_EQ(box.FormHeaders[f]->FontColor(), isBest ? kAmountPositive : tk::clBlack)
            << box.FormHeaders[f]->Name();
    }
    const QJsonObject differences = expected["differences"].toObject();
    for (int p = 0; p < 3; ++p) {
        const QJsonObject d = differences[kPhases[p]].toObject();
        EXPECT_EQ(box.Differences[p]->Caption(), Text(d["text"])) << box.Differences[p]->Name();
        EXPECT_EQ(box.Differences[p]->FontColor(), static_cast<tk::Color>(d["color"].toInt()))
            << box.Differences[p]->Name();
    }
}

void ExpectNumbersShow(NumbersWindow& n, const QJsonObject& calc)
{
    const QJsonObject numbers = calc["numbers"].toObject();
    ExpectBoxShows(n.Box(Spent), numbers["spent"].toObject(), "first box");
    ExpectBoxShows(n.Box(Saving), numbers["saving"].toObject(), "second box");
}

class NumbersWindowTest : public WindowTest {
protected:
    ResultWindowsHost host;
    NumbersWindow& n = *host.numbers;
};

TEST_F(NumbersWindowTest, IsCreatedWithItsInitialStateAndEveryValueShowsZero)
{
    EXPECT_EQ(n.Name(), "Numbers");
    EXPECT_EQ(n.Caption(), "Výsledky v číslach");
    EXPECT_EQ(n.ClientWidth(), 697);
    EXPECT_EQ(n.ClientHeight(), 287);
    EXPECT_EQ(n.Left(), 0);
    EXPECT_EQ(n.Top(), 60);
    EXPECT_FALSE(n.Visible());

    for (const TTotalsBoxWidgets& box : n.Boxes) {
        for (const auto& row : box.Totals)
            for (tk::Label* label : row)
                EXPECT_EQ(label->Caption(), "0") << label->Name();
        for (tk::Label* label : box.Differences) {
            EXPECT_EQ(label->Caption(), "0") << label->Name();
            EXPECT_TRUE(label->FontBold()) << label->Name();
        }
        for (tk::Label* header : box.FormHeaders)
            EXPECT_FALSE(header->FontBold()) << header->Name();
    }
    EXPECT_EQ(n.Box(Spent).Frame->Caption(),
              " všetko, čo živnostník (resp. s.r.o.) zarobí, spotrebuje ");
    EXPECT_EQ(n.Box(Saving).Frame->Caption(),
              "časť zárobku navyše oproti zamestnancovi si živnostník (resp. s.r.o) odkladá ");

    EXPECT_TRUE(n.Strip.ConstantPrices->Checked());
    EXPECT_FALSE(n.Strip.CurrentPrices->Checked());
    EXPECT_EQ(n.Strip.BaseYear->Min(), -5);
    EXPECT_EQ(n.Strip.BaseYear->Max(), 2008);
    EXPECT_EQ(n.Strip.BaseYear->Position(), 2008);
    EXPECT_EQ(n.Strip.BaseYearLabel->Caption(), "2008");
    for (tk::ScrollBar* share : {n.Strip.SoleTraderShare, n.Strip.CompanyOwnerShare}) {
        EXPECT_EQ(share->Min(), 0);
        EXPECT_EQ(share->Max(), 100);
        EXPECT_EQ(share->Position(), 50);
        EXPECT_EQ(share->Cursor(), tk::CursorShape::HandPoint);
    }
    EXPECT_EQ(n.Strip.SoleTraderLabel->Caption(), "50");
    EXPECT_EQ(n.Strip.CompanyOwnerLabel->Caption(), "50");
    EXPECT_TRUE(n.Strip.MoveTogether->Checked());
    EXPECT_EQ(n.Strip.MoveTogether->Caption(), "rovnako posúvať %");
    EXPECT_FALSE(n.Strip.MoveTogether->TabStop());
    EXPECT_FALSE(n.Strip.SoleTraderShare->TabStop());
    EXPECT_FALSE(n.ResultsMarker->Visible());
    EXPECT_EQ(n.ResultsMarker->Caption(), "0");

    EXPECT_EQ(n.GraphsButton()->Caption(), "Grafy");
    EXPECT_EQ(n.GraphsButton()->Color(), 10526880u);
    EXPECT_EQ(n.GraphsButton()->FontColor(), tk::clWhite);
    EXPECT_EQ(n.GraphsButton()->Cursor(), tk::CursorShape::Arrow);
}

TEST_F(NumbersWindowTest, DefaultRecalculationShowsWhatTheHeadlessCalculatorPrints)
{
    host.Recalc();
    ExpectNumbersShow(n, CalcJson({}));

    // A few figures known from the calculator's default run.
    EXPECT_EQ(n.TotalLabel(Spent, WholeLife, Employee)->Caption(), "9 212 747  Sk");
    EXPECT_EQ(n.TotalLabel(Spent, WholeLife, SoleTrader)->Caption(), "10 456 368  Sk");
    EXPECT_EQ(n.TotalLabel(Saving, WholeLife, SoleTrader)->Caption(), "12 766 615  Sk");
    // The sole trader has the most over the whole life but a smaller pension total: a red
    // retirement difference next to green ones.
    EXPECT_EQ(n.DifferenceLabel(Spent, Retirement)->Caption(), "-1 139 082  Sk");
    EXPECT_EQ(n.DifferenceLabel(Spent, Retirement)->FontColor(), kAmountNegative);
    EXPECT_EQ(n.DifferenceLabel(Spent, WholeLife)->Caption(), "1 243 620  Sk");
    EXPECT_EQ(n.DifferenceLabel(Spent, WholeLife)->FontColor(), kAmountPositive);
    EXPECT_TRUE(n.FormHeader(Spent, SoleTrader)->FontBold());
    EXPECT_EQ(n.DifferenceLabel(Saving, WholeLife)->Caption(), "3 553 868  Sk");
    EXPECT_EQ(n.ResultsMarker->Caption(), "1");
}

TEST_F(NumbersWindowTest, TotalsFollowThisWindowsOwnControls)
{
    host.Recalc();
    // Shares 20 and 80 need the shares apart: the box would move them together.
    n.Strip.MoveTogether->SetChecked(false);
    n.Strip.SoleTraderShare->SetPosition(20);
    n.Strip.CompanyOwnerShare->SetPosition(80);
    n.Strip.BaseYear->SetPosition(2030);
    EXPECT_EQ(n.Strip.SoleTraderLabel->Caption(), "20");
    EXPECT_EQ(n.Strip.CompanyOwnerLabel->Caption(), "80");
    EXPECT_EQ(n.Strip.BaseYearLabel->Caption(), "2030");
    ExpectNumbersShow(n, CalcJson({"--shares", "20,80", "--base-year", "2030"}));

    n.Strip.CurrentPrices->SetChecked(true);
    EXPECT_FALSE(n.Strip.BaseYear->Enabled());
    ExpectNumbersShow(n, CalcJson({"--current-prices", "--shares", "20,80"}));

    // The published computation takes the yearly series from its arguments but the totals
    // from this window's controls.
    n.ComputeResults(2008, true, 0, 0);
    n.ShowTotals();
    ExpectNumbersShow(n, CalcJson({"--current-prices", "--shares", "20,80"}));
    EXPECT_EQ(n.MoneyText(1234.5), "1 234  Sk");
}

TEST_F(NumbersWindowTest, EqualTotalsMakeTheCompanyOwnerBestWithBlueZeroDifferences)
{
    host.Recalc(); // the sole trader is best first: his headers are bold and green
    ASSERT_TRUE(n.FormHeader(Spent, SoleTrader)->FontBold());

    host.HandOffToAll(HandOffByHand(22, 16, 2008, {200000, 200000, 200000}, {90000, 90000, 90000}));
    for (const TTotalsBoxWidgets& box : n.Boxes) {
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(box.Totals[p][0]->Caption(), box.Totals[p][2]->Caption());
            EXPECT_EQ(box.Totals[p][1]->Caption(), box.Totals[p][2]->Caption());
        }
        EXPECT_EQ(box.Totals[2][0]->Caption(), "5 840 000  Sk");
        for (tk::Label* difference : box.Differences) {
            EXPECT_EQ(difference->Caption(), "0 Sk") << difference->Name();
            EXPECT_EQ(difference->FontColor(), kAmountZero) << difference->Name();
        }
        EXPECT_TRUE(box.FormHeaders[2]->FontBold());
        EXPECT_EQ(box.FormHeaders[2]->FontColor(), kAmountPositive);
        for (int f = 0; f < 2; ++f) {
            EXPECT_FALSE(box.FormHeaders[f]->FontBold()) << box.FormHeaders[f]->Name();
            EXPECT_EQ(box.FormHeaders[f]->FontColor(), tk::clBlack) << box.FormHeaders[f]->Name();
        }
    }
    EXPECT_EQ(n.FormHeader(Spent, CompanyOwner)->Caption(), "s.r.o. s jednou osobou");
}

TEST_F(NumbersWindowTest, DifferenceBetweenMinusHalfAndZeroIsMinusZeroInBlue)
{
    // One working year in which the sole trader earns 0.3 Sk less than the employee, and one
    // retirement year in which his pension is 100 Sk higher: he is best, with -0.3 Sk in
    // working life.
    host.HandOffToAll(HandOffByHand(1, 1, 2008, {1000, 999.7, 500}, {100, 200, 100}));
    for (const TTotalsBoxWidgets& box : n.Boxes) {
        EXPECT_TRUE(box.FormHeaders[1]->FontBold());
        EXPECT_EQ(box.Differences[0]->Caption(), "-0 Sk");
        EXPECT_EQ(box.Differences[0]->FontColor(), kAmountZero);
        EXPECT_EQ(box.Differences[1]->Caption(), "100 Sk");
        EXPECT_EQ(box.Differences[1]->FontColor(), kAmountPositive);
        EXPECT_EQ(box.Differences[2]->Caption(), "100 Sk");
        EXPECT_EQ(box.Totals[2][1]->Caption(), "1 200  Sk");
    }
}

// In both boxes the frame's top line runs above the headings that stand at the caption's
// row ("s.r.o. s jednou osobou", "najlepší má navyše"), not through them, and the two bold
// lines of "najlepší má navyše" do not touch.
TEST_F(NumbersWindowTest, BoxFramesRunAboveTheHeadingsAndTheBoldHeadingHasTwoSeparateLines)
{
    host.Recalc();
    ASSERT_TRUE(ShowAndActivate(n));
    for (const TTotalsBoxWidgets& box : n.Boxes) {
        tk::GroupBox* frame = box.Frame;
        tk::Label* companyHeading = box.FormHeaders[static_cast<std::size_t>(CompanyOwner)];
        tk::Label* bestHeading = box.BestExtraHeader;
        SCOPED_TRACE(frame->Name());
        EXPECT_LT(frame->FrameTop() + 1, companyHeading->Top());
        EXPECT_LT(frame->FrameTop() + 1, bestHeading->Top());
        // Right of the headings, inside the frame, nothing but the face colour over the
        // headings' rows: no frame line crosses them.
        const QImage picture = frame->grab().toImage();
        const int x = frame->Width() - 10;
        ASSERT_GT(x, bestHeading->Left() + bestHeading->Width());
        for (int y = bestHeading->Top(); y < bestHeading->Top() + bestHeading->Height(); ++y)
            EXPECT_EQ(picture.pixelColor(x, y), tk::ToQColor(tk::clBtnFace)) << "row " << y;

        // The rows with ink of the bold heading form two runs: its two lines.
        const QImage heading = bestHeading->grab().toImage();
        int runs = 0;
        bool previous = false;
        for (int y = 0; y < heading.height(); ++y) {
            bool ink = false;
            for (int hx = 0; hx < heading.width() && !ink; ++hx)
                ink = qGray(heading.pixel(hx, y)) < 160;
            if (ink && !previous)
                ++runs;
            previous = ink;
        }
        EXPECT_EQ(runs, 2);
    }
}

// Every text of both windows stays inside its control, with the results of the default
// run. With ZEV_SCREENSHOT_DIR set, the two windows are also saved there as PNG pictures.
TEST_F(NumbersWindowTest, EveryTextStaysInsideItsControl)
{
    host.Recalc();
    ASSERT_TRUE(ShowAndActivate(*host.tables));
    ASSERT_TRUE(ShowAndActivate(n));
    for (tk::Form* window : {static_cast<tk::Form*>(&n), static_cast<tk::Form*>(&*host.tables)}) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isHidden() || label->text().isEmpty())
                continue;
            const QFontMetrics metrics(label->font());
            const int margins = 2 * label->margin();
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << label->objectName().toStdString();
            else
                EXPECT_LE(metrics.horizontalAdvance(label->text()) + margins, label->width())
                    << label->objectName().toStdString();
        }
        for (QRadioButton* radio : window->findChildren<QRadioButton*>())
            EXPECT_LE(radio->sizeHint().width(), radio->width())
                << radio->objectName().toStdString();
    }
    if (const char* dir = std::getenv("ZEV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(n.grab().save(QString::fromUtf8(dir) + "/numbers_window.png"));
        EXPECT_TRUE(host.tables->grab().save(QString::fromUtf8(dir) + "/tables_window.png"));
        // A table short enough to need no scroll bar.
        host.HandOffToAll(
            HandOffByHand(7, 5, 2008, {200000, 260000, 230000}, {90000, 70000, 80000}));
        EXPECT_TRUE(host.tables->grab().save(QString::fromUtf8(dir) + "/tables_window_short.png"));
    }
}

} // namespace
} // namespace zev::test
