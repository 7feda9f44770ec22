// The page "Čo rozhoduje": the bars' order, ends and colours, the middle line, and the
// sentences under it and in the answer.

#include "views/sensitivity_graph.h"

#include "engine/fields.h"
#include "views/assumption_text.h"
#include "views/income_graph.h"
#include "views/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::TCanvasOp;
using testing::TOpKind;
using testing::TRecordingCanvas;

constexpr TLegalForm kEmployee = TLegalForm::Employee;
constexpr TLegalForm kSole = TLegalForm::SoleTrader;
constexpr TLegalForm kCompany = TLegalForm::CompanyOwner;

// A point whose spent box holds the totals (the saving box the same).
TSweepPoint Point(std::int64_t value, double employee, double sole, double company)
{
    TSweepPoint point;
    point.Income = value;
    point.WholeLife = {{{employee, sole, company}, {employee, sole, company}}};
    TLegalForm best = kEmployee;
    if (sole > employee)
        best = kSole;
    if (company >= (best == kSole ? sole : employee))
        best = kCompany;
    point.Best = {best, best};
    return point;
}

TSensitivityRow Row(int field, int decimals, TSweepPoint low, TSweepPoint entered, TSweepPoint high,
                    std::vector<TBreakEven> changes = {})
{
    TSensitivityRow row;
    row.Field = field;
    row.Decimals = decimals;
    row.Low = low;
    row.Entered = entered;
    row.High = high;
    row.BreakEvens = {changes, changes};
    return row;
}

// The sole trader leads by 20 at the entered values. Wage growth: the company wins at its
// low end (margin -20), the sole trader by 70 at its high end: width 90. Retirement: the
// sole trader by 30 at 57, the employee by 50 at 67: width 80, its low end right of the
// middle. The real expenses change nothing: width 0.
TSensitivity Example()
{
    TSensitivity s;
    s.Currency = "€";
    s.Entered = Point(0, 100, 150, 130);
    s.Rows = {
        Row(field::RetirementAge, 0, Point(57, 100, 160, 130), Point(62, 100, 150, 130),
            Point(67, 200, 150, 130), {{66, kSole, kEmployee}}),
        Row(field::WageGrowth, 2, Point(279, 100, 120, 140), Point(579, 100, 150, 130),
            Point(879, 100, 200, 130), {{450, kCompany, kSole}}),
        Row(field::SoleTraderRealExpenses, 0, Point(0, 100, 150, 130), Point(0, 100, 150, 130),
            Point(100, 100, 150, 130)),
    };
    return s;
}

TEST(SensitivityLayout, BarsAreSortedByWidthAndEachEndTakesTheColourOfItsWinner)
{
    const TSensitivityLayout layout = SensitivityLayout(Example(), TTotalsBox::Spent);
    struct Expected {
        int Field;
        double Width;
        TLegalForm LowBest;
        TLegalForm HighBest;
        bool LowLeftOfMiddle;
    };
    const Expected expected[] = {
        {field::WageGrowth, 90, kCompany, kSole, true},
        {field::RetirementAge, 80, kSole, kEmployee, false},
        {field::SoleTraderRealExpenses, 0, kSole, kSole, false},
    };
    ASSERT_EQ(layout.Bars.size(), std::size(expected));
    for (std::size_t i = 0; i < layout.Bars.size(); ++i) {
        const TSensitivityBar& bar = layout.Bars[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("bar " + std::to_string(i));
        EXPECT_EQ(bar.Field, e.Field);
        EXPECT_DOUBLE_EQ(bar.Width, e.Width);
        EXPECT_EQ(bar.LowBest, e.LowBest);
        EXPECT_EQ(bar.HighBest, e.HighBest);
        if (e.Width > 0) {
            EXPECT_EQ(bar.LowX < layout.MiddleX, e.LowLeftOfMiddle);
        }
        if (i > 0) {
            EXPECT_GE(bar.Top, layout.Bars[i - 1].Bottom);
        }
    }
    // The margins on one scale: the zero line left of the entered lead of 20, the wage
    // growth's ends at -20 and 70.
    ASSERT_TRUE(layout.ZeroX);
    EXPECT_LT(*layout.ZeroX, layout.MiddleX);
    EXPECT_LT(layout.Bars[0].LowX, *layout.ZeroX);
    EXPECT_GT(layout.Bars[0].HighX, layout.Bars[1].LowX);
    EXPECT_EQ(layout.Bars[2].LowX, layout.MiddleX);
    EXPECT_EQ(layout.Bars[0].LowText, "2,79 %");
    EXPECT_EQ(layout.Bars[1].HighText, "67 rokov");
}

// Every value stands off the middle line, off its bar and off the other texts of its row;
// the entered value of each row stands in its own column, the years worked with their unit.
TEST(SensitivityLayout, ValuesStandOffTheMiddleLineAndTheBarsAndTheEnteredValueIsShown)
{
    TSensitivity s = Example();
    // The owner's salary: entered 915 €, nothing at 0 € changes much (both ends close to the
    // middle); the years worked: both ends right of the middle, near it.
    s.Rows.push_back(Row(field::OwnerSalary, 0, Point(0, 100, 152, 130), Point(915, 100, 150, 130),
                         Point(3000, 100, 149, 130)));
    s.Rows.push_back(Row(field::YearsWorked, 0, Point(8, 100, 153, 130), Point(13, 100, 150, 130),
                         Point(18, 100, 156, 130)));
    const TSensitivityLayout layout = SensitivityLayout(s, TTotalsBox::Spent);
    ASSERT_EQ(layout.Bars.size(), 5U);
    for (const TSensitivityBar& bar : layout.Bars) {
        SCOPED_TRACE(bar.Name);
        const int leftEnd = bar.LeftTextX + SensitivityTextWidth(bar.LeftText);
        const int rightEnd = bar.RightTextX + SensitivityTextWidth(bar.RightText);
        // Off the middle line (2 pixels wide) and off the bar's ends.
        EXPECT_LT(leftEnd, std::min({bar.LowX, bar.HighX, layout.MiddleX - 1}));
        EXPECT_GT(bar.RightTextX, std::max({bar.LowX, bar.HighX, layout.MiddleX + 1}));
        // Within the plot, right of the entered values' column, and within the picture.
        EXPECT_GE(bar.LeftTextX, layout.PlotLeft);
        EXPECT_GE(layout.PlotLeft, layout.EnteredLeft + SensitivityTextWidth(bar.EnteredText));
        EXPECT_LE(rightEnd, kSensitivityGraphWidth);
    }
    const auto bar = [&](int field) {
        for (const TSensitivityBar& b : layout.Bars)
            if (b.Field == field)
                return b;
        return TSensitivityBar{};
    };
    EXPECT_EQ(bar(field::OwnerSalary).EnteredText, "915 €");
    EXPECT_EQ(bar(field::OwnerSalary).LeftText, "3 000 €");
    EXPECT_EQ(bar(field::OwnerSalary).RightText, "0 €");
    EXPECT_EQ(bar(field::YearsWorked).EnteredText, "13 rokov");
    EXPECT_EQ(bar(field::YearsWorked).LeftText, "8 rokov");
    EXPECT_EQ(bar(field::WageGrowth).EnteredText, "5,79 %");

    // The entered values are drawn in their column, under its heading.
    TRecordingCanvas canvas;
    DrawSensitivity(canvas, s, TTotalsBox::Spent, "Odpoveď.");
    std::vector<std::string> entered;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::TextOut))
        if (op.X == layout.EnteredLeft && op.Y >= layout.PlotTop - 11)
            entered.push_back(op.Text);
    std::vector<std::string> expected = {"zadané"};
    for (const TSensitivityBar& b : layout.Bars)
        expected.push_back(b.EnteredText);
    EXPECT_EQ(entered, expected);
}

// The table's columns each say which end of the range they hold.
TEST(SensitivityTable, EveryColumnHasAHeaderOfItsOwn)
{
    const TTextRows rows = SensitivityRows(Example(), TTotalsBox::Spent);
    ASSERT_EQ(rows.size(), 4U);
    std::vector<std::string> header = rows.front();
    EXPECT_EQ(header.size(), rows[1].size());
    EXPECT_EQ(header[5], "najlepšia forma pri nízkej hodnote (časť odkladá)");
    EXPECT_EQ(header[8], "najlepšia forma pri zadanej hodnote (všetko spotrebuje)");
    EXPECT_EQ(header[14], "náskok pri vysokej hodnote (všetko spotrebuje) [€]");
    std::sort(header.begin(), header.end());
    EXPECT_EQ(std::adjacent_find(header.begin(), header.end()), header.end());
}

TEST(SensitivityPicture, DrawsEachHalfInItsWinnersColourAndTheMiddleLine)
{
    TRecordingCanvas canvas;
    DrawSensitivity(canvas, Example(), TTotalsBox::Spent, "Odpoveď.");
    const TSensitivityLayout layout = SensitivityLayout(Example(), TTotalsBox::Spent);
    // The filled halves, in drawing order: bar by bar, low end first.
    std::vector<std::pair<int, tk::Color>> halves;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::Rectangle))
        if (op.Y >= layout.PlotTop && op.X >= layout.PlotLeft)
            halves.emplace_back(op.Y, op.State.BrushColor);
    const std::vector<std::pair<int, tk::Color>> expected = {
        {layout.Bars[0].Top, FormColor(kCompany)},
        {layout.Bars[0].Top, FormColor(kSole)},
        {layout.Bars[1].Top, FormColor(kSole)},
        {layout.Bars[1].Top, FormColor(kEmployee)},
    };
    EXPECT_EQ(halves, expected);
    bool middle = false;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::LineTo))
        middle = middle || (op.X == layout.MiddleX && op.Y == layout.PlotBottom &&
                            op.State.PenWidth == 2 && op.State.PenColor == kEnteredIncomeColor);
    EXPECT_TRUE(middle);
    std::string texts;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::TextOut))
        texts += op.Text + "|";
    EXPECT_NE(texts.find("rast miezd (pole 9)"), std::string::npos);
    EXPECT_NE(texts.find("Odpoveď."), std::string::npos);
}

TEST(SensitivityText, OneSentencePerBoxNamesTheNearestChangeOnEachSide)
{
    EXPECT_EQ(SensitivitySentence(Example(), TTotalsBox::Spent),
              "Verdikt by sa zmenil pri odchode do dôchodku po 66 rokoch (zamestnanec) a pri "
              "raste miezd pod 4,5 % (s.r.o.).");
    TSensitivity still = Example();
    for (TSensitivityRow& row : still.Rows)
        row.BreakEvens = {};
    EXPECT_EQ(SensitivitySentence(still, TTotalsBox::Saving),
              "Verdikt sa nezmení v žiadnom z rozsahov.");

    // The answer's clause: the change nearest in its row's range (wage growth: 129 of 600
    // hundredths; retirement 4 of 10 years).
    EXPECT_EQ(SureClause(Example(), TTotalsBox::Spent),
              "; pri raste miezd pod 4,5 % by vyšla s.r.o.");
    EXPECT_EQ(SureClause(still, TTotalsBox::Spent),
              "; verdikt platí v celom rozsahu každého predpokladu.");
    EXPECT_EQ(WithSureClause("Pri príjme 1 000 € mesačne vychádza najlepšie živnostník.",
                             SureClause(Example(), TTotalsBox::Spent)),
              "Pri príjme 1 000 € mesačne vychádza najlepšie živnostník; pri raste miezd pod "
              "4,5 % by vyšla s.r.o.");
}

// Every assumption's change reads after "Verdikt by sa zmenil" and in the clause; the owner's
// salary below one whole unit is no salary.
TEST(SensitivityText, EveryChangeAgreesWithTheSentenceAndNoSalaryIsSaid)
{
    struct Case {
        int Field;
        TBreakEven Below; // the verdict changes below this value
        TBreakEven Above; // and above this one
        const char* Sentence;
        const char* Clause;
    };
    const Case cases[] = {
        {field::OwnerSalary,
         {1, kSole, kCompany},
         {3000, kCompany, kEmployee},
         "Verdikt by sa zmenil bez mzdy vlastníka s.r.o. (živnostník) a pri mzde vlastníka s.r.o. "
         "nad 3 000 € (zamestnanec).",
         "; bez mzdy vlastníka s.r.o. by vyšiel živnostník."},
        {field::OwnerSalary,
         {2, kSole, kCompany},
         {3000, kCompany, kEmployee},
         "Verdikt by sa zmenil pri mzde vlastníka s.r.o. pod 2 € (živnostník) a pri mzde "
         "vlastníka s.r.o. nad 3 000 € (zamestnanec).",
         "; pri mzde vlastníka s.r.o. pod 2 € by vyšiel živnostník."},
        {field::CompanyRealExpenses,
         {1, kSole, kCompany},
         {6, kCompany, kSole},
         "Verdikt by sa zmenil pri reálnych výdavkoch s.r.o. pod 1 % (živnostník) a pri reálnych "
         "výdavkoch s.r.o. nad 6 % (živnostník).",
         "; pri reálnych výdavkoch s.r.o. pod 1 % by vyšiel živnostník."},
        {field::CurrentAge,
         {30, kEmployee, kCompany},
         {45, kCompany, kEmployee},
         "Verdikt by sa zmenil pri aktuálnom veku pod 30 rokov (zamestnanec) a pri aktuálnom "
         "veku nad 45 rokov (zamestnanec).",
         "; pri aktuálnom veku pod 30 rokov by vyšiel zamestnanec."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sentence);
        TSensitivity s;
        s.Currency = "€";
        s.Entered = Point(0, 100, 120, 150);
        // The entered value between the changes, the ends beyond them.
        const std::int64_t entered = (c.Below.Income + c.Above.Income) / 2;
        s.Rows = {Row(c.Field, 0, Point(0, 100, 160, 150), Point(entered, 100, 120, 150),
                      Point(c.Above.Income + 10, 200, 120, 150), {c.Below, c.Above})};
        EXPECT_EQ(SensitivitySentence(s, TTotalsBox::Spent), c.Sentence);
        EXPECT_EQ(SureClause(s, TTotalsBox::Spent), c.Clause);
    }
}

TEST(SensitivityText, BreakEvensOfAnotherFieldAreStatedInItsOwnTerms)
{
    struct Case {
        int Field;
        int Decimals;
        TBreakEven Change;
        const char* Sentence;
    };
    const Case cases[] = {
        {field::WageGrowth, 2, {640, kSole, kCompany}, "s.r.o. je najlepšia od rastu miezd 6,4 %"},
        {field::RetirementAge,
         0,
         {66, kSole, kEmployee},
         "Zamestnanec je najlepší od veku odchodu do dôchodku 66 rokov"},
        {field::OwnerSalary,
         0,
         {2820, kCompany, kSole},
         "Živnostník je najlepší od mzdy vlastníka s.r.o. 2 820 €"},
        {field::CompanyRealExpenses,
         0,
         {10, kCompany, kSole},
         "Živnostník je najlepší od reálnych výdavkov s.r.o. 10 %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakEvenSentence(c.Field, c.Decimals, c.Change, "€"), c.Sentence);
}

} // namespace
} // namespace zev
