// The information window: its place at creation, the main window's "Informácie" button
// kept in step with showing and hiding (also by the close box), and pages that stay
// scrollable to their last line at any window size with every text inside its control.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/rule_set.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "ui/information_window.h"
#include "window_test_fixture.h"

namespace zev {
namespace {

// The colours of "Informácie" while the window is shown and hidden.
constexpr tk::Color kShown = tk::MakeColor(0, 128, 192);
constexpr tk::Color kHidden = tk::MakeColor(128, 128, 128);

class InformationWindowTest : public test::WindowTest {
protected:
    InformationWindowTest() : main("Main", tk::BorderStyle::Single), window(0)
    {
        main.SetClientSize(622, 581);
        button = new tk::Label(&main, "InformationButton");
        button->SetBounds(516, 18, 95, 16);
        button->SetColor(kHidden);
        window.InformationButton = button;
    }

    tk::Form main;
    InformationWindow window;
    tk::Label* button;
};

TEST_F(InformationWindowTest, IsCreatedHiddenUnderTheMainWindowsTopRow)
{
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Caption(), "Informácie");
    EXPECT_EQ(window.Left(), 0);
    EXPECT_EQ(window.Top(), 60);
    EXPECT_EQ(window.ClientWidth(), 590);
    EXPECT_EQ(window.ClientHeight(), 672);

    InformationWindow lower(140);
    EXPECT_EQ(lower.Left(), 0);
    EXPECT_EQ(lower.Top(), 200);

    ASSERT_EQ(window.Pages->PageCount(), 6);
    const char* captions[] = {"Všeobecné",           "Vysvetlivky", "Pomoc",
                              "Súbory a porovnanie", "O programe",  "Pravidlá"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(window.Pages->tabText(i).toStdString(), captions[i]);
    EXPECT_EQ(window.Pages->ActivePageIndex(), 0);
}

TEST_F(InformationWindowTest, ButtonIsBlueWhileShownAndGreyWhileHiddenAlsoByTheCloseBox)
{
    ASSERT_TRUE(ShowAndActivate(main));
    window.Show();
    EXPECT_EQ(button->Color(), kShown);
    window.Hide();
    EXPECT_EQ(button->Color(), kHidden);

    window.Show();
    EXPECT_EQ(button->Color(), kShown);
    window.close(); // the close box
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(button->Color(), kHidden);

    // The window comes back with the page last selected.
    window.Pages->SetActivePageIndex(2);
    window.Show();
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(button->Color(), kShown);
    EXPECT_EQ(window.Pages->ActivePageIndex(), 2);
}

TEST_F(InformationWindowTest, WorksWithoutTheButtonSeam)
{
    InformationWindow alone(0);
    alone.Show();
    EXPECT_TRUE(alone.Visible());
    alone.close();
    EXPECT_FALSE(alone.Visible());
    EXPECT_EQ(button->Color(), kHidden);
}

// The lowest bottom edge of the controls inside a scroll box.
int ContentBottom(const tk::ScrollBox& box)
{
    int bottom = 0;
    for (QObject* child : box.Content()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isHidden())
            bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    return bottom;
}

TEST_F(InformationWindowTest, EveryPageScrollsToItsLastLineAtAnySize)
{
    ASSERT_TRUE(ShowAndActivate(window));
    const std::vector<std::pair<tk::ScrollBox*, int>> boxes = {{window.GeneralScroll, 0},
                                                               {window.ExplanationsScroll, 1},
                                                               {window.HelpScroll, 2},
                                                               {window.FilesScroll, 3}};
    for (const QSize size : {QSize(590, 672), QSize(300, 200), QSize(590, 330), QSize(900, 900)}) {
        SCOPED_TRACE(size.width());
        SCOPED_TRACE(size.height());
        window.SetClientSize(size.width(), size.height());
        for (const auto& [box, page] : boxes) {
            SCOPED_TRACE(box->Name());
            window.Pages->SetActivePageIndex(page);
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

TEST_F(InformationWindowTest, EveryTextFitsItsControl)
{
    ASSERT_TRUE(ShowAndActivate(window));

    // Memos show their whole text without scrolling inside them.
    const std::vector<std::pair<int, tk::Memo*>> memos = {
        {0, window.Disclaimer},    {0, window.GeneralDescription}, {2, window.HelpMemos[0]},
        {2, window.HelpMemos[1]},  {2, window.HelpMemos[2]},       {3, window.FilesMemos[0]},
        {3, window.FilesMemos[1]}, {3, window.FilesMemos[2]},
    };
    for (const auto& [page, memo] : memos) {
        SCOPED_TRACE(memo->Name());
        window.Pages->SetActivePageIndex(page);
        ProcessEvents();
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    }

    // Each explanation ends above the next row, and the wrapped labels have the height of
    // their lines.
    for (int i = 0; i < InformationWindow::kExplanationRows; ++i) {
        const tk::Label* text = window.FieldExplanations[static_cast<std::size_t>(i)];
        SCOPED_TRACE(window.FieldNumbers[static_cast<std::size_t>(i)]->Caption());
        EXPECT_EQ(text->Top(), window.FieldNumbers[static_cast<std::size_t>(i)]->Top());
        EXPECT_GE(text->Height(), text->heightForWidth(text->Width()));
        if (i + 1 < InformationWindow::kExplanationRows) {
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

    // The about page: the description keeps to its place of 281 x 39 pixels.
    EXPECT_LE(window.Description->Height(), 39);
    EXPECT_GE(window.Description->Top(), 24);
    EXPECT_LE(window.Description->Top() + window.Description->Height(), 24 + 39);
    EXPECT_LE(window.Description->Top() + window.Description->Height(), window.Author->Top());
    EXPECT_LE(window.Author->Top() + window.Author->Height(), window.Rights->Top());
    // The licence stands under the rights, above the address, and names the GNU GPL 3+.
    EXPECT_LE(window.Rights->Top() + window.Rights->Height(), window.Licence->Top());
    EXPECT_LE(window.Licence->Top() + window.Licence->Height(), window.WebAddress->Top());
    EXPECT_LE(window.Licence->Left() + window.Licence->Width(), window.Pages->Width());
    EXPECT_NE(window.Licence->Caption().find("GNU GPL, verzia 3 alebo novšia"), std::string::npos)
        << window.Licence->Caption();
}

// Whether a line break at position p of the text splits a number at one of its digit-group
// spaces ("200 | 000" or "200 |000").
bool BreaksANumber(const QString& text, int p)
{
    static const QRegularExpression endsWithDigitAndSpace(QStringLiteral("\\d[ \\x{00A0}]$"));
    static const QRegularExpression endsWithDigit(QStringLiteral("\\d$"));
    static const QRegularExpression startsWithGroup(QStringLiteral("^\\d{3}(?!\\d)"));
    static const QRegularExpression startsWithSpaceAndGroup(
        QStringLiteral("^[ \\x{00A0}]\\d{3}(?!\\d)"));
    const QString before = text.left(p);
    const QString after = text.mid(p);
    return (endsWithDigitAndSpace.match(before).hasMatch() &&
            startsWithGroup.match(after).hasMatch()) ||
           (endsWithDigit.match(before).hasMatch() &&
            startsWithSpaceAndGroup.match(after).hasMatch());
}

// The positions where Qt's line breaking wraps the paragraph at the given width.
std::vector<int> LineStarts(const QString& paragraph, const QFont& font, int width)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

TEST(NumberBreaks, TheCheckSeesANumberSplitAtItsGroupSpace)
{
    const QString text = QStringLiteral("zarobíte 200 000 Sk");
    EXPECT_TRUE(BreaksANumber(text, 13));  // "zarobíte 200 " | "000 Sk"
    EXPECT_FALSE(BreaksANumber(text, 9));  // before the number
    EXPECT_FALSE(BreaksANumber(text, 17)); // before "Sk"
    EXPECT_FALSE(BreaksANumber(QStringLiteral("v roku 2008 - 2010"), 12));
}

// Numbers of the running texts ("200 000 Sk") stay on one line at every width: on the
// "Pomoc" page as the memo lays it out, and for every text of every page at any width.
TEST_F(InformationWindowTest, NumbersInTheTextsNeverBreakAtTheirGroupSpaces)
{
    ASSERT_TRUE(ShowAndActivate(window));
    window.Pages->SetActivePageIndex(2);
    ProcessEvents();
    // The memos of "Pomoc" and "Súbory a porovnanie" at the size the window gives them, as
    // they show their text.
    for (tk::Memo* memo : {window.HelpMemos[0], window.HelpMemos[1], window.HelpMemos[2],
                           window.FilesMemos[0], window.FilesMemos[1], window.FilesMemos[2]}) {
        window.Pages->SetActivePageIndex(memo == window.FilesMemos[0] ||
                                                 memo == window.FilesMemos[1] ||
                                                 memo == window.FilesMemos[2]
                                             ? 3
                                             : 2);
        ProcessEvents();
        SCOPED_TRACE(memo->Name());
        QTextDocument* document = memo->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            document->documentLayout()->blockBoundingRect(block); // lays the block out
            const QTextLayout* layout = block.layout();
            for (int i = 1; i < layout->lineCount(); ++i)
                EXPECT_FALSE(BreaksANumber(block.text(), layout->lineAt(i).textStart()))
                    << block.text().left(layout->lineAt(i).textStart()).right(20).toStdString();
        }
    }

    // Every text of every page, wrapped at any width down to 100 pixels.
    std::vector<std::pair<QString, QFont>> texts;
    for (tk::Memo* memo : window.findChildren<tk::Memo*>())
        texts.emplace_back(memo->document()->toRawText(), memo->font());
    for (QLabel* label : window.findChildren<QLabel*>())
        texts.emplace_back(label->text(), label->font());
    int numbers = 0;
    static const QRegularExpression groupedNumber(QStringLiteral("\\d[ \\x{00A0}]\\d{3}(?!\\d)"));
    for (const auto& [text, font] : texts) {
        for (auto it = groupedNumber.globalMatch(text); it.hasNext(); it.next())
            ++numbers;
        static const QRegularExpression paragraphEnd(QStringLiteral("[\\n\\x{2029}]"));
        for (const QString& paragraph : text.split(paragraphEnd)) {
            for (int width = 100; width <= 600; width += 3) {
                for (int start : LineStarts(paragraph, font, width))
                    EXPECT_FALSE(BreaksANumber(paragraph, start))
                        << "width " << width << ": "
                        << paragraph.left(start).right(20).toStdString();
            }
        }
    }
    EXPECT_GE(numbers, 1); // the texts do hold numbers with group spaces
}

// Under every set the explanations, the help and the page "Súbory a porovnanie" speak of
// that set: its figures from its data, its currency and year; what holds only for the law of
// 2008 only under it.
TEST_F(InformationWindowTest, TheTextsDescribeTheChosenSet)
{
    const auto explanation = [&](const char* number) {
        for (std::size_t i = 0; i < window.FieldExplanations.size(); ++i)
            if (window.FieldNumbers[i]->Caption() == number)
                return window.FieldExplanations[i]->Caption();
        return std::string();
    };
    const auto plain = [](std::string text) {
        for (auto at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0"))
            text.replace(at, 2, " ");
        return text;
    };

    window.ShowRules(*FindShippedRuleSet("SK-2026"));
    EXPECT_EQ(plain(window.MinimumFormula->Caption()),
              " životné minimum pre samostatne žijúcu plnoletú osobu (284,13 €) x 21 = 5 966,73 €");
    EXPECT_EQ(explanation("22"), "18% z vymeriavacieho základu sa odvádza osoba do Sociálnej "
                                 "poisťovne");
    EXPECT_EQ(explanation("23"),
              "14% z vymeriavacieho základu sa odvádza do Sociálnej poisťovne, 4% do DSS");
    EXPECT_EQ(explanation("11").find("INEKO"), std::string::npos);
    // Every explanation keeps to its row: it ends above the next one.
    for (std::size_t i = 0; i + 1 < window.FieldExplanations.size(); ++i) {
        const tk::Label* text = window.FieldExplanations[i];
        const QRect needed = QFontMetrics(text->font())
                                 .boundingRect(QRect(0, 0, text->Width(), 1000), Qt::TextWordWrap,
                                               QString::fromStdString(text->Caption()));
        EXPECT_LE(text->Top() + needed.height(), window.FieldExplanations[i + 1]->Top())
            << text->Caption();
    }
    for (const tk::Label* period : window.ReturnPeriods)
        EXPECT_TRUE(period->isHidden());
    const std::string help = plain(window.HelpMemos[0]->Text());
    EXPECT_NE(help.find("v roku 2026 zarobíte 200 000 €, v roku 2027 zarobíte 220 500 €"),
              std::string::npos)
        << help;
    EXPECT_EQ(help.find("2008"), std::string::npos) << help;
    for (const tk::Memo* memo : window.FilesMemos) {
        const std::string text = plain(memo->Text());
        for (const char* koruna : {"Sk", "korun"})
            EXPECT_EQ(text.find(koruna), std::string::npos) << koruna << ": " << text;
    }
    EXPECT_NE(
        plain(window.FilesMemos[1]->Text()).find("v celých eurách (2000, 2 000 alebo 2 000 €)"),
        std::string::npos);

    // Back under 2008: the texts as they always were.
    window.ShowRules(*FindShippedRuleSet("SK-2008"));
    EXPECT_EQ(plain(window.MinimumFormula->Caption()),
              " životné minimum pre samostatne žijúcu plnoletú osobu (5130 Sk) x 19,2");
    EXPECT_EQ(explanation("23"),
              "9% z vymeriavacieho základu sa odvádza do Sociálnej poisťovne, 9% do DSS");
    EXPECT_NE(explanation("11").find("INEKO"), std::string::npos);
    for (const tk::Label* period : window.ReturnPeriods)
        EXPECT_FALSE(period->isHidden());
    EXPECT_NE(plain(window.HelpMemos[0]->Text()).find("v roku 2008 zarobíte 200 000 Sk"),
              std::string::npos);
    EXPECT_NE(plain(window.FilesMemos[1]->Text())
                  .find("v celých korunách (40000, 40 000 alebo 40 000 Sk)"),
              std::string::npos);
}

// The example of constant prices computes what it says under every set: the second year's
// income over the first year's in the first year's prices is the growth it states; the
// page "Všeobecné" says of the second pillar what the set's law holds.
TEST_F(InformationWindowTest, TheHelpAgreesWithItselfAndWithTheLawOfTheSet)
{
    const auto plain = [](std::string text) {
        for (auto at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0"))
            text.replace(at, 2, " ");
        return text;
    };
    const auto amount = [](const QString& text) { return QString(text).remove(' ').toDouble(); };
    for (const TRuleSet& rules : ShippedRuleSets()) {
        SCOPED_TRACE(rules.Id);
        window.ShowRules(rules);
        const QString help = QString::fromStdString(plain(window.HelpMemos[0]->Text()));
        const QRegularExpressionMatch example =
            QRegularExpression(
                "v roku (\\d+) zarobíte ([\\d ]+) \\S+, v roku (\\d+) zarobíte ([\\d ]+) \\S+ a "
                "inflácia je (\\d+) %")
                .match(help);
        ASSERT_TRUE(example.hasMatch()) << help.toStdString();
        const double first = amount(example.captured(2));
        const double second = amount(example.captured(4));
        const double inflation = example.captured(5).toDouble() / 100.0;
        const QRegularExpressionMatch growth =
            QRegularExpression("V stálych cenách teda zarábate v roku (\\d+) o (\\d+) % viac ako "
                               "v roku (\\d+): v cenách roku \\d+ je to ([\\d ]+) \\S+ oproti "
                               "([\\d ]+) ")
                .match(help);
        ASSERT_TRUE(growth.hasMatch()) << help.toStdString();
        EXPECT_EQ(growth.captured(1), example.captured(3));
        EXPECT_EQ(growth.captured(3), example.captured(1));
        EXPECT_NEAR(amount(growth.captured(4)), second / (1.0 + inflation), 1e-6);
        EXPECT_DOUBLE_EQ(amount(growth.captured(5)), first);
        EXPECT_NEAR(growth.captured(2).toDouble(),
                    (second / (1.0 + inflation) / first - 1.0) * 100.0, 1e-9);
        EXPECT_FALSE(help.contains("rovnako")) << help.toStdString();

        const std::string general = plain(window.GeneralDescription->Text());
        EXPECT_EQ(general.find("od tohto roku sa môže rozhodnúť vstúpiť aj do 2. piliera") ==
                      std::string::npos,
                  rules.Year != 2008)
            << general;
        if (rules.Year >= 2025) {
            EXPECT_NE(general.find("kým nemá 40 rokov"), std::string::npos) << general;
            EXPECT_NE(general.find("Z 18 % starobného poistenia ide do 2. piliera 4 %."),
                      std::string::npos)
                << general;
        }
        // The text of the set fits its memo.
        ASSERT_TRUE(ShowAndActivate(window));
        window.Pages->SetActivePageIndex(0);
        ProcessEvents();
        EXPECT_EQ(window.GeneralDescription->verticalScrollBar()->maximum(), 0);
        window.Pages->SetActivePageIndex(2);
        ProcessEvents();
        EXPECT_EQ(window.HelpMemos[0]->verticalScrollBar()->maximum(), 0);
    }
}

TEST(WithCurrencyTest, HelpAmountsTakeTheCurrencyAsAWordOnly)
{
    EXPECT_EQ(WithCurrency("zarobíte 200 000 Sk, sume 210 000 Sk.", "€"),
              "zarobíte 200 000 €, sume 210 000 €.");
    EXPECT_EQ(WithCurrency("(5130 Sk) x 19,2 Sk\n", "€"), "(5130 €) x 19,2 €\n");
    EXPECT_EQ(WithCurrency("Skok a Skala 7 Sky", "€"), "Skok a Skala 7 Sky");
}

} // namespace
} // namespace zev
