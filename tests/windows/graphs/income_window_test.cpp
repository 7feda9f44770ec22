// The window "Porovnanie podľa príjmu": its sweep over the range of incomes, the picture and
// the break-even incomes it shows, the range typed wrong, and the pictures saved as PNG and
// SVG from it and from the graphs window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/hand_off.h"
#include "engine/period_confirmation.h"
#include "engine/rule_set.h"
#include "flow/field_sweep.h"
#include "flow/income_sweep.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "flow/sensitivity.h"
#include "graphs_test_support.h"
#include "results/money_text.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "toolkit/commands.h"
#include "toolkit/image.h"
#include "ui/income_window.h"
#include "ui/picture_export.h"
#include "views/answer.h"
#include "views/assumption_text.h"
#include "views/graph_renderer.h"
#include "views/income_graph.h"
#include "views/sensitivity_graph.h"
#include "views/shown_figures.h"
#include "views/table_export.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

// The picture the renderer draws for a sweep, on a canvas of the window's picture size, in
// the window's default view (the differences to the employee in per cent of his total) with
// the answer on top.
QImage ReferencePicture(const TIncomeSweep& sweep, TTotalsBox box,
                        std::optional<std::int64_t> entered, const std::string& answer,
                        bool percent = true)
{
    tk::ImageCanvas canvas(kIncomeGraphWidth, kIncomeGraphHeight);
    DrawIncomeComparison(canvas, sweep, TIncomeView{box, entered, true, answer, percent},
                         kIncomeGraphWidth, kIncomeGraphHeight);
    return canvas.Picture();
}

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IncomeWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        engine = std::make_unique<TEngineState>();
        model = std::make_unique<TInputModel>(*engine);
        model->StartUp();
        window = std::make_unique<IncomeWindow>();
        folder = std::filesystem::temp_directory_path() /
                 ("zev_income_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        window.reset();
        std::filesystem::remove_all(folder);
        WindowTest::TearDown();
    }

    // The sweep the window should have run for a range of its edits.
    TIncomeSweep Expected(std::int64_t from, std::int64_t to) const
    {
        return SweepIncome(*model, controls, IncomeWindowRange(from, to), 1);
    }

    // Saves the window's picture through its context menu, the file dialog answering.
    void SaveAs(const std::string& answer)
    {
        window->ChoosePictureFile = [this, answer] {
            ++asked;
            return answer;
        };
        ASSERT_TRUE(tk::RunCommand(*window->Picture, kSavePictureCaption));
    }

    std::unique_ptr<TEngineState> engine;
    std::unique_ptr<TInputModel> model;
    std::array<TWindowControls, 3> controls{};
    std::unique_ptr<IncomeWindow> window;
    std::filesystem::path folder;
    int asked = 0;
};

TEST_F(IncomeWindowTest, CaptionControlsAndCommand)
{
    EXPECT_EQ(window->Caption(), "Porovnanie podľa príjmu");
    EXPECT_EQ(window->SpentButton->Caption(), "všetko spotrebuje");
    EXPECT_EQ(window->SavingButton->Caption(), "časť odkladá");
    EXPECT_TRUE(window->SpentButton->Checked());
    EXPECT_EQ(window->Picture->Picture().size(), QSize(kIncomeGraphWidth, kIncomeGraphHeight));
    EXPECT_EQ(tk::CommandCaptions(*window->Picture),
              (std::vector<std::string>{"Uložiť obrázok…", "Uložiť tabuľku ako CSV…"}));
    EXPECT_EQ(tk::CommandCaptions(*window->SensitivityPicture),
              (std::vector<std::string>{"Uložiť obrázok…", "Uložiť tabuľku ako CSV…"}));
}

TEST_F(IncomeWindowTest, UpdateSweepsTheDefaultRangeDrawsItAndListsTheBreakEvens)
{
    const std::int64_t entered = std::stoll(model->Text(6));
    window->Update(*model, controls);
    const TSweepRange bounds = DefaultIncomeRange(entered);
    EXPECT_EQ(window->FromEdit->Text(), std::to_string(bounds.From));
    EXPECT_EQ(window->ToEdit->Text(), std::to_string(bounds.To));
    ASSERT_TRUE(window->Sweep());
    EXPECT_EQ(window->EnteredIncome(), entered);

    const TIncomeSweep expected = Expected(bounds.From, bounds.To);
    EXPECT_EQ(window->Sweep()->Points, expected.Points);
    EXPECT_EQ(window->Sweep()->BreakEvens, expected.BreakEvens);
    EXPECT_GT(expected.Points.size(), 190U);
    EXPECT_EQ(window->Picture->Picture(),
              ReferencePicture(expected, TTotalsBox::Spent, entered, window->Answer()));

    // The label lists every break-even income of the box shown, as a money text.
    for (const TTotalsBox box : {TTotalsBox::Spent, TTotalsBox::Saving}) {
        if (box == TTotalsBox::Saving)
            window->SavingButton->SetChecked(true);
        const std::string label = window->BreakEvenLabel->Caption();
        EXPECT_EQ(label, BreakEvenText(expected, box));
        EXPECT_EQ(label.find("  "), std::string::npos) << label; // "od 79 855 Sk"
        for (const TBreakEven& change : expected.BreakEvens[static_cast<std::size_t>(box)])
            EXPECT_NE(label.find(MoneyInText(static_cast<double>(change.Income))),
                      std::string::npos)
                << label;
        EXPECT_EQ(window->Picture->Picture(),
                  ReferencePicture(expected, box, entered, window->Answer()));
    }

    // "v % zamestnanca" off: the differences in amounts; it is offered only with the
    // differences.
    EXPECT_TRUE(window->PercentBox->Checked());
    EXPECT_EQ(window->PercentBox->Caption(), "v % zamestnanca");
    window->PercentBox->SetChecked(false);
    EXPECT_EQ(window->Picture->Picture(),
              ReferencePicture(expected, TTotalsBox::Saving, entered, window->Answer(), false));
    EXPECT_NE(window->Picture->Picture(),
              ReferencePicture(expected, TTotalsBox::Saving, entered, window->Answer(), true));
    EXPECT_TRUE(window->PercentBox->isEnabled());
    window->DifferenceBox->SetChecked(false);
    EXPECT_FALSE(window->PercentBox->isEnabled());
    window->DifferenceBox->SetChecked(true);
    EXPECT_TRUE(window->PercentBox->isEnabled());
    EXPECT_TRUE(TakeErrors().empty());
}

// The answer on top of the picture, in both boxes, against one run of the program at the
// entered income and the changes the window's sweep found: at the defaults the sole trader
// wins, at 150 000 Sk the company owner.
TEST_F(IncomeWindowTest, TheAnswerNamesTheBestFormItsLeadAndTheNextChange)
{
    const struct {
        const char* wage; // typed into field 6, or the default
        TLegalForm best;  // in the spent box
    } cases[] = {{nullptr, TLegalForm::SoleTrader}, {"150000", TLegalForm::CompanyOwner}};
    const std::array<const char*, 3> names = {"zamestnanec", "živnostník", "s.r.o."};
    for (const auto& c : cases) {
        if (c.wage != nullptr)
            model->Type(6, c.wage);
        window->SpentButton->SetChecked(true);
        window->Update(*model, controls);
        ASSERT_TRUE(window->EnteredIncome());
        const std::int64_t entered = *window->EnteredIncome();
        const TSweepPoint single = RunIncomePoint(CaptureScenario(*model, controls), entered);
        ASSERT_FALSE(single.Failed) << single.Message;
        for (const TTotalsBox box : {TTotalsBox::Spent, TTotalsBox::Saving}) {
            if (box == TTotalsBox::Saving)
                window->SavingButton->SetChecked(true);
            const std::string answer = window->Answer();
            SCOPED_TRACE(answer);
            const std::size_t b = static_cast<std::size_t>(box);
            const std::array<double, 3>& whole = single.WholeLife[b];
            std::size_t best = 0;
            for (std::size_t f = 1; f < 3; ++f)
                if (whole[f] >= whole[best])
                    best = f;
            if (box == TTotalsBox::Spent) {
                EXPECT_EQ(best, static_cast<std::size_t>(c.best));
            }
            ASSERT_NE(best, 0U);
            EXPECT_EQ(
                answer.rfind(
                    "Pri príjme " + MoneyInText(static_cast<double>(entered)) + " mesačne, " +
                        (box == TTotalsBox::Spent ? "ak všetko spotrebuje" : "ak časť odkladá") +
                        ", vychádza najlepšie " + names[best] + ": za celý život o " +
                        MoneyInText(whole[best] - whole[0]) + " viac ako zamestnanec (+",
                    0),
                0U);
            std::string next;
            for (const TBreakEven& change : window->Sweep()->BreakEvens[b]) {
                if (change.Income > entered) {
                    next = " od " + MoneyInText(static_cast<double>(change.Income)) + ".";
                    break;
                }
            }
            if (next.empty())
                next = " sa to nemení.";
            // Then how sure the verdict is, in place of the full stop.
            ASSERT_TRUE(window->Sensitivity());
            const std::string clause = SureClause(*window->Sensitivity(), box);
            ASSERT_FALSE(clause.empty());
            next = next.substr(0, next.size() - 1) + clause;
            ASSERT_GE(answer.size(), next.size());
            EXPECT_EQ(answer.substr(answer.size() - next.size()), next);
            EXPECT_EQ(window->Picture->accessibleDescription().toStdString(), answer);
        }
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(IncomeWindowTest, TheTypedRangeIsSweptAndKeptWhileTheIncomeStays)
{
    window->Update(*model, controls);
    window->FromEdit->SetText("20000");
    window->ToEdit->SetText("20100");
    QTest::keyClick(window->ToEdit, Qt::Key_Return);
    ASSERT_TRUE(window->Sweep());
    const TIncomeSweep expected = Expected(20000, 20100);
    EXPECT_EQ(window->Sweep()->Points, expected.Points);
    EXPECT_EQ(window->Sweep()->Points.size(), 101U);

    // A recalculation with the same income keeps the typed range; another income sets the
    // default range round it.
    window->Update(*model, controls);
    EXPECT_EQ(window->FromEdit->Text(), "20000");
    EXPECT_EQ(window->Sweep()->Points.front().Income, 20000);
    model->Type(6, "30000");
    window->Update(*model, controls);
    EXPECT_EQ(window->FromEdit->Text(), "7500");
    EXPECT_EQ(window->ToEdit->Text(), "120000");
    EXPECT_EQ(window->EnteredIncome(), 30000);
}

TEST_F(IncomeWindowTest, AmountsAreTakenAsTheProgramWritesThem)
{
    window->Update(*model, controls);
    window->FromEdit->SetText("10 000");
    window->ToEdit->SetText("40 000 Sk");
    QTest::keyClick(window->ToEdit, Qt::Key_Return);
    ASSERT_TRUE(window->Sweep());
    EXPECT_EQ(window->Sweep()->Points, Expected(10000, 40000).Points);
    // A whole number beyond 32 bits is an income like any other.
    window->FromEdit->SetText("99999999999");
    window->ToEdit->SetText("99 999 999 999");
    window->ApplyRange();
    ASSERT_EQ(window->Sweep()->Points.size(), 1U);
    EXPECT_EQ(window->Sweep()->Points[0].Income, 99999999999);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(IncomeWindowTest, ARangeTypedWrongSaysWhyAndKeepsThePicture)
{
    window->Update(*model, controls);
    const QImage before = window->Picture->Picture();
    const std::vector<TSweepPoint> points = window->Sweep()->Points;
    struct TCase {
        std::string From, To, Message;
    };
    const std::string notWhole = "zadajte ako celé číslo v korunách, napríklad 40000 alebo 40 000.";
    for (const TCase& c :
         {TCase{"abc", "4000", "Príjem „od“ " + notWhole},
          TCase{"1000,5", "4000", "Príjem „od“ " + notWhole},
          TCase{"1000", "", "Príjem „do“ " + notWhole},
          TCase{"1e400", "4000", "Príjem „od“ " + notWhole},
          TCase{"1000", "99999999999999999999",
                "Príjem „do“ môže byť najviac 1 000 000 000 000 000 Sk."},
          TCase{"-2000000000000000", "4000",
                "Príjem „od“ musí byť aspoň -1 000 000 000 000 000 Sk."},
          TCase{std::string(100000, '7'), "4000",
                "Príjem „od“ môže byť najviac 1 000 000 000 000 000 Sk."},
          TCase{"5000", "4000", "Príjem „od“ nesmie byť vyšší ako príjem „do“."}}) {
        window->FromEdit->SetText(c.From);
        window->ToEdit->SetText(c.To);
        window->ApplyRange();
        EXPECT_EQ(window->BreakEvenLabel->Caption(), c.Message)
            << c.From.substr(0, 40) << ".." << c.To;
        EXPECT_EQ(window->Picture->Picture(), before);
        EXPECT_EQ(window->Sweep()->Points, points);
    }
    EXPECT_TRUE(TakeErrors().empty());
}

// Under the law of 2026 the range edits take euro as the program writes them and refuse
// koruna, with a message in euro.
TEST_F(IncomeWindowTest, UnderASetInEuroTheRangeIsTypedInEuro)
{
    model->ChooseRules(*FindShippedRuleSet("SK-2026"));
    window->Update(*model, controls);
    window->FromEdit->SetText("1 200 €");
    window->ToEdit->SetText("4 800  €");
    window->ApplyRange();
    ASSERT_TRUE(window->Sweep().has_value());
    EXPECT_EQ(window->Sweep()->Points.front().Income, 1200);
    EXPECT_EQ(window->Sweep()->Points.back().Income, 4800);
    EXPECT_EQ(window->BreakEvenLabel->Caption().find("korun"), std::string::npos)
        << window->BreakEvenLabel->Caption();

    const std::vector<TSweepPoint> points = window->Sweep()->Points;
    for (const char* typed : {"1000 Sk", "1 000  Sk"}) {
        window->FromEdit->SetText(typed);
        window->ApplyRange();
        EXPECT_EQ(window->BreakEvenLabel->Caption(),
                  "Príjem „od“ zadajte v eurách (€) ako zvolené pravidlá, nie v korunách, "
                  "napríklad 2000 alebo 2 000 €.")
            << typed;
        EXPECT_EQ(window->Sweep()->Points, points);
    }
    window->FromEdit->SetText("x");
    window->ApplyRange();
    EXPECT_EQ(window->BreakEvenLabel->Caption(),
              "Príjem „od“ zadajte ako celé číslo v eurách, napríklad 2000 alebo 2 000 €.");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(IncomeWindowTest, ThePictureIsSavedAsPngOrSvgByTheExtension)
{
    window->Update(*model, controls);
    window->FromEdit->SetText("10000");
    window->ToEdit->SetText("60000");
    window->ApplyRange();
    ASSERT_EQ(window->Sweep()->Points.front().Income, 10000);

    SaveAs((folder / "porovnanie.png").string());
    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString((folder / "porovnanie.png").string())));
    // The picture shown, with the note of what it was computed from under it.
    EXPECT_EQ(png.size(), QSize(kIncomeGraphWidth, kIncomeGraphHeight + kPictureNoteHeight));
    EXPECT_EQ(
        png.convertToFormat(QImage::Format_RGB32).copy(0, 0, kIncomeGraphWidth, kIncomeGraphHeight),
        window->Picture->Picture());

    // No extension: PNG.
    SaveAs((folder / "bez").string());
    EXPECT_TRUE(std::filesystem::exists(folder / "bez.png"));

    SaveAs((folder / "porovnanie.SVG").string());
    const std::string svg = Read(folder / "porovnanie.SVG");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"681"), std::string::npos) << svg.substr(0, 400);
    for (const char* color : {"#288cd4", "#34d428", "#f03428"})
        EXPECT_NE(svg.find(color), std::string::npos) << color;
    // The answer on top, the key, the swept field, the entered income's and the break-evens'
    // amounts are texts of the picture.
    std::vector<std::string> texts = WrappedAnswer(window->Answer(), kIncomeGraphWidth - 12);
    EXPECT_GE(texts.size(), 2U);
    for (const char* text :
         {"zamestnanec (nula)", "živnostník − zamestnanec", "s.r.o. − zamestnanec", "zadaný príjem",
          "hrubá mzda zamestnanca (pole 6)"})
        texts.emplace_back(text);
    texts.push_back(MoneyText(static_cast<double>(*window->EnteredIncome())));
    for (const TBreakEven& change : window->Sweep()->BreakEvens[0])
        texts.push_back(MoneyText(static_cast<double>(change.Income)));
    for (const std::string& text : texts)
        EXPECT_NE(svg.find(">" + text + "<"), std::string::npos) << text;
    // The note names the rule set and the inputs.
    EXPECT_EQ(window->PictureInputs().rfind(
                  "Pravidlá: " + DefaultRuleSet().Name + ". Polia: 1:\u00A0", 0),
              0U)
        << window->PictureInputs();
    EXPECT_NE(svg.find(">Pravidlá: " + DefaultRuleSet().Name), std::string::npos);

    EXPECT_TRUE(TakeErrors().empty());
    // Cancelled: nothing; another extension: refused in Slovak, no file.
    SaveAs("");
    SaveAs((folder / "obrazok.jpg").string());
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0], "Obrázok sa dá uložiť len ako PNG (.png) alebo SVG (.svg), nie ako .jpg.");
    EXPECT_FALSE(std::filesystem::exists(folder / "obrazok.jpg"));
    // A folder that does not exist: the file writer's message, no temporary left behind.
    SaveAs((folder / "chyba" / "a.png").string());
    const std::vector<std::string> missing = TakeErrors();
    ASSERT_EQ(missing.size(), 1U);
    EXPECT_EQ(missing[0].rfind("Súbor a.png sa nepodarilo uložiť: ", 0), 0U) << missing[0];
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3);
}

TEST_F(IncomeWindowTest, ThePictureSavedIsThePictureShown)
{
    // The entered income changes while the range edits hold a range typed wrong: the
    // window keeps its picture (with the old income's line) and says why; the picture
    // saved is still the one shown.
    window->Update(*model, controls);
    window->FromEdit->SetText("10000");
    window->ToEdit->SetText("60000");
    window->ApplyRange();
    const QImage shown = window->Picture->Picture();
    window->FromEdit->SetText("abc");
    model->Type(6, "xyz"); // no amount: no entered income any more
    window->Update(*model, controls);
    EXPECT_FALSE(window->EnteredIncome());
    EXPECT_EQ(window->Picture->Picture(), shown);
    SaveAs((folder / "shown.png").string());
    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString((folder / "shown.png").string())));
    const auto top = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_RGB32)
            .copy(0, 0, kIncomeGraphWidth, kIncomeGraphHeight);
    };
    EXPECT_EQ(top(png), shown);

    // The box chosen and the sweep drawn last are saved, not the state after it.
    window->FromEdit->SetText("10000");
    window->SavingButton->SetChecked(true);
    window->ApplyRange();
    SaveAs((folder / "saving.png").string());
    ASSERT_TRUE(png.load(QString::fromStdString((folder / "saving.png").string())));
    EXPECT_EQ(top(png), window->Picture->Picture());
    EXPECT_NE(window->Picture->Picture(), shown);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(IncomeWindowTest, AnIncomeBeyondTheEditsGivesADefaultRangeWithinThem)
{
    // Four times 3E18 does not fit 64 bits: both ends are kept at the largest income the
    // edits take, and that one income is swept.
    model->Type(6, "3E18");
    window->Update(*model, controls);
    EXPECT_EQ(window->EnteredIncome(), 3000000000000000000);
    EXPECT_EQ(window->FromEdit->Text(), "1000000000000000");
    EXPECT_EQ(window->ToEdit->Text(), "1000000000000000");
    ASSERT_TRUE(window->Sweep());
    ASSERT_EQ(window->Sweep()->Points.size(), 1U);
    EXPECT_EQ(window->Sweep()->Points[0],
              RunIncomePoint(CaptureScenario(*model, controls), kMaxRangeIncome));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(IncomeWindowTest, WithTheIncomeMultiplesPeriodsTheIncomeIsTheFirstYearsWage)
{
    // The scenario: 3E18 typed into field 6, then own periods of the income
    // multiple, 1,5 average wages in every year. Field 6 no longer counts; the entered
    // income is the first year's wage, 1,5 x 20 443.
    model->Type(6, "3E18");
    std::vector<TPeriodRowTexts> rows = {{"2008", "2045", "1,5"}};
    model->OpenEditor(IncomeMultiple);
    model->ConfirmEditor(IncomeMultiple, rows);
    window->Update(*model, controls);
    EXPECT_EQ(window->EnteredIncome(), 30664); // 30 664,5 to even
    EXPECT_EQ(window->FromEdit->Text(), "7666");
    EXPECT_EQ(window->ToEdit->Text(), "122656");
    ASSERT_TRUE(window->Sweep());
    EXPECT_TRUE(window->Sweep()->FirstYearWage);
    EXPECT_EQ(window->Sweep()->Points, Expected(7666, 122656).Points);
    const std::string label = window->BreakEvenLabel->Caption();
    EXPECT_EQ(label.rfind(kFirstYearWageNote, 0), 0U) << label;
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(IncomeWindowTest, TheGraphsWindowSavesItsGraphTheSameWay)
{
    TResultShared shared;
    MainButtons main(shared);
    RecalcHost host(shared);
    auto legend = std::make_unique<LegendWindow>();
    auto graphs = std::make_unique<GraphsWindow>(shared, *legend);
    host.Receivers[static_cast<int>(TResultWindow::Numbers)] = [&](const TResultHandOff& h) {
        StoreScalars(shared.Store, h);
        StoreHandOff(shared.Store, h);
    };
    host.Receivers[static_cast<int>(TResultWindow::Graphs)] = [&](const TResultHandOff& h) {
        graphs->ReceiveResults(h);
    };
    host.Recalculate();
    ASSERT_TRUE(TakeErrors().empty());
    ASSERT_GT(CountColor(graphs->GraphImage->Picture(), kEmployeeLine), 0);

    EXPECT_EQ(tk::CommandCaptions(*graphs->GraphImage),
              std::vector<std::string>{"Uložiť obrázok…"});
    graphs->ChoosePictureFile = [&] { return (folder / "graf.png").string(); };
    ASSERT_TRUE(tk::RunCommand(*graphs->GraphImage, "Uložiť obrázok…"));
    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString((folder / "graf.png").string())));
    // The graph shown, and under it the colour key: a sample of each form's line in its
    // colour, so that a picture shared alone says which line is which.
    const QImage shown = graphs->GraphImage->Picture();
    ASSERT_EQ(png.height(), shown.height() + kGraphKeyHeight);
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32).copy(shown.rect()), shown);
    const QImage key = png.convertToFormat(QImage::Format_RGB32)
                           .copy(0, shown.height(), png.width(), kGraphKeyHeight);
    for (const tk::Color color : {kEmployeeLine, kSoleTraderLine, kCompanyOwnerLine})
        EXPECT_GE(CountColor(key, color), 20) << color;

    graphs->ChoosePictureFile = [&] { return (folder / "graf.svg").string(); };
    ASSERT_TRUE(tk::RunCommand(*graphs->GraphImage, "Uložiť obrázok…"));
    const std::string svg = Read(folder / "graf.svg");
    for (const char* color : {"#288cd4", "#34d428", "#f03428"})
        EXPECT_NE(svg.find(color), std::string::npos) << color;
    EXPECT_TRUE(TakeErrors().empty());
    graphs.reset();
    legend.reset();
}

// Another field chosen above the picture: the window sweeps it over its default range round
// the entered value, draws and states it in its own terms, and keeps each field's typed
// range while the choice moves between them.
TEST_F(IncomeWindowTest, AnotherFieldChosenIsSweptOverItsDefaultRange)
{
    model->ChooseRules(*FindShippedRuleSet("SK-2026"));
    model->Type(7, "1000");
    model->EnterWageField(7);
    window->Update(*model, controls);
    window->FieldChoice->SetItemIndex(7); // kSensitivityFields[6]: field 9
    EXPECT_EQ(window->SweptFieldNumber(), 9);
    EXPECT_EQ(window->FromEdit->Text(), "2,79");
    EXPECT_EQ(window->ToEdit->Text(), "8,79");
    EXPECT_EQ(window->UnitLabel->Caption(), "%");
    const TScenario scenario = CaptureScenario(*model, controls);
    ASSERT_TRUE(window->Sweep());
    const TIncomeSweep expected = SweepField(scenario, 9, IncomeWindowRange(279, 879), 1);
    EXPECT_EQ(window->Sweep()->Points, expected.Points);
    EXPECT_EQ(window->Sweep()->BreakEvens, expected.BreakEvens);
    ASSERT_FALSE(expected.BreakEvens[0].empty()); // wage growth changes the verdict here
    EXPECT_NE(window->BreakEvenLabel->Caption().find("Najlepšia forma sa mení pri raste miezd"),
              std::string::npos);
    // The change lies below the entered 5,79 %: the answer says that nothing changes above.
    EXPECT_LT(expected.BreakEvens[0].front().Income, 579);
    EXPECT_NE(window->Answer().find("Pri vyšších hodnotách rastu miezd až do 8,79 % sa to nemení"),
              std::string::npos)
        << window->Answer();
    EXPECT_EQ(BreakEvenSentence(9, 2, expected.BreakEvens[0].front(), "€"),
              "Živnostník je najlepší od rastu miezd 4,33 %");

    // A typed range is the field's own; the wage keeps its default.
    window->FromEdit->SetText("4");
    QTest::keyClick(window->FromEdit, Qt::Key_Return);
    EXPECT_EQ(window->Sweep()->Points.front().Income, 400);
    window->FieldChoice->SetItemIndex(0);
    EXPECT_EQ(window->Sweep()->Field, 7);
    window->SetSweptField(9);
    EXPECT_EQ(window->FromEdit->Text(), "4");
    const TSweepChoice choice = window->SweepChoice();
    EXPECT_EQ(choice.Field, 9);
    EXPECT_EQ(choice.Ranges.at(9), (std::array<std::string, 2>{"4", "8,79"}));
    EXPECT_EQ(choice.Ranges.count(0), 0U);

    // A range of the field's precision only.
    window->FromEdit->SetText("4,125");
    QTest::keyClick(window->FromEdit, Qt::Key_Return);
    EXPECT_EQ(window->BreakEvenLabel->Caption(),
              "Hodnotu „od“ zadajte ako číslo s najviac dvoma desatinnými miestami, napríklad "
              "5,79.");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(IncomeWindowTest, AFieldWithOwnPeriodsIsShiftedAndTheWindowSaysSo)
{
    std::vector<TPeriodRowTexts> rows = {{"2008", "2020", "4"}, {"2021", "2060", "2,5"}};
    model->OpenEditor(Inflation);
    model->ConfirmEditor(Inflation, rows);
    window->Update(*model, controls);
    window->SetSweptField(8);
    EXPECT_EQ(window->FromEdit->Text(), "1");
    EXPECT_EQ(window->ToEdit->Text(), "7");
    ASSERT_TRUE(window->Sweep());
    EXPECT_TRUE(window->Sweep()->ShiftedPeriods);
    EXPECT_EQ(window->BreakEvenLabel->Caption().rfind(kShiftedPeriodsNote, 0), 0U);
    EXPECT_TRUE(TakeErrors().empty());
}

// The page "Čo rozhoduje": the picture is the renderer's for the sensitivity of the input,
// with the answer and its clause on top; the table is saved as CSV.
TEST_F(IncomeWindowTest, ThePageWhatDecidesShowsTheSensitivityAndSavesItsTable)
{
    window->Update(*model, controls);
    const TScenario scenario = CaptureScenario(*model, controls);
    const TSensitivity expected = ComputeSensitivity(scenario, 1);
    ASSERT_TRUE(window->Sensitivity());
    EXPECT_EQ(*window->Sensitivity(), expected);
    EXPECT_EQ(window->Pages->Page(1)->objectName().toStdString(), "SensitivityPage");
    tk::ImageCanvas canvas(kSensitivityGraphWidth, kSensitivityGraphHeight);
    const std::string answer =
        WithSureClause(AnswerText(expected.Entered, TTotalsBox::Spent, nullptr),
                       SureClause(expected, TTotalsBox::Spent));
    DrawSensitivity(canvas, expected, TTotalsBox::Spent, answer);
    EXPECT_EQ(window->SensitivityPicture->Picture(), canvas.Picture());

    const std::filesystem::path csv = folder / "co-rozhoduje";
    window->ChooseTableFile = [&] { return csv.string(); };
    ASSERT_TRUE(tk::RunCommand(*window->SensitivityPicture, "Uložiť tabuľku ako CSV…"));
    const std::string text = Read(folder / "co-rozhoduje.csv");
    EXPECT_EQ(text, SpreadsheetCsv(SensitivityRows(expected, TTotalsBox::Spent)));
    EXPECT_TRUE(TakeErrors().empty());
}

// The comparison's table: the sweep of the picture shown, as CSV.
TEST_F(IncomeWindowTest, TheComparisonSavesItsTable)
{
    window->Update(*model, controls);
    window->SetSweptField(9);
    ASSERT_TRUE(window->Sweep());
    const std::filesystem::path csv = folder / "porovnanie";
    window->ChooseTableFile = [&] { return csv.string(); };
    ASSERT_TRUE(tk::RunCommand(*window->Picture, kSaveTableCaption));
    const std::string text = Read(folder / "porovnanie.csv");
    EXPECT_EQ(text, SpreadsheetCsv(SweepRows(*window->Sweep())));
    EXPECT_NE(text.find("nominálny rast miezd v % (pole 9);zamestnanec (všetko spotrebuje);"),
              std::string::npos)
        << text.substr(0, 300);
    // One row per value swept, after the header.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
              window->Sweep()->Points.size() + 1);
    EXPECT_TRUE(TakeErrors().empty());
}

// In the SVG of "Čo rozhoduje" each text stands on its own white box only: no box in a bar's
// colour follows it, as in the PNG.
TEST_F(IncomeWindowTest, TheSvgOfWhatDecidesHasNoColouredBoxesUnderItsTexts)
{
    window->Update(*model, controls);
    ASSERT_TRUE(window->Sensitivity());
    window->ChoosePictureFile = [&] { return (folder / "co-rozhoduje.svg").string(); };
    ASSERT_TRUE(tk::RunCommand(*window->SensitivityPicture, kSavePictureCaption));
    const std::string svg = Read(folder / "co-rozhoduje.svg");
    ASSERT_NE(svg.find("<text"), std::string::npos);
    // Every filled rectangle that has the size of a text's white box (the one drawn just
    // before it) is white.
    const QRegularExpression rect(
        "<rect x=\"([-\\d.]+)\" y=\"([-\\d.]+)\" width=\"([\\d.]+)\" height=\"([\\d.]+)\"");
    const QRegularExpression fill("fill=\"(#[0-9a-f]{6})\"");
    std::vector<std::pair<std::string, std::string>> boxes; // geometry, colour
    const QString text = QString::fromStdString(svg);
    qsizetype at = 0;
    int textBoxes = 0;
    for (QRegularExpressionMatch m = rect.match(text, at); m.hasMatch(); m = rect.match(text, at)) {
        at = m.capturedEnd();
        // The colour is on the group the rectangle is in: the last fill before it.
        const qsizetype group = text.lastIndexOf("<g ", m.capturedStart());
        const QRegularExpressionMatch colour =
            fill.match(text.mid(group, m.capturedStart() - group));
        const std::string geometry =
            (m.captured(1) + "," + m.captured(2) + "," + m.captured(3) + "," + m.captured(4))
                .toStdString();
        const std::string c = colour.hasMatch() ? colour.captured(1).toStdString() : "";
        if (!boxes.empty() && boxes.back().first == geometry && boxes.back().second == "#ffffff") {
            ++textBoxes;
            EXPECT_EQ(c, "#ffffff") << geometry;
        }
        boxes.emplace_back(geometry, c);
    }
    EXPECT_EQ(textBoxes, 0) << "a text's box drawn twice";
}

// "Čo rozhoduje" uses the assumptions' own ranges: a range of the comparison that cannot be
// swept leaves the comparison's picture, not this page, undrawn.
TEST_F(IncomeWindowTest, ThePageWhatDecidesIsDrawnWhateverTheTypedRange)
{
    TSweepChoice choice;
    choice.Ranges[0] = {"1000", "99999999999999999999"};
    window->SetSweepChoice(choice);
    window->Update(*model, controls);
    EXPECT_EQ(window->BreakEvenLabel->Caption(),
              "Príjem „do“ môže byť najviac 1 000 000 000 000 000 Sk.");
    EXPECT_FALSE(window->Sweep());
    const TSensitivity expected = ComputeSensitivity(CaptureScenario(*model, controls), 1);
    tk::ImageCanvas canvas(kSensitivityGraphWidth, kSensitivityGraphHeight);
    DrawSensitivity(canvas, expected, TTotalsBox::Spent,
                    WithSureClause(AnswerText(expected.Entered, TTotalsBox::Spent, nullptr),
                                   SureClause(expected, TTotalsBox::Spent)));
    EXPECT_EQ(window->SensitivityPicture->Picture(), canvas.Picture());
    EXPECT_TRUE(TakeErrors().empty());
}

} // namespace
} // namespace zev::test
