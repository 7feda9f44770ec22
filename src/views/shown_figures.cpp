#include "views/shown_figures.h"

#include "base/canvas.h"
#include "base/numeric.h"
#include "results/compute_results.h"
#include "views/graph_renderer.h"

#include <memory>

namespace zev {

namespace {

// A canvas that draws nothing: the graph's computation without its picture.
class NullCanvas final : public tk::Canvas {
public:
    void SetPenColor(tk::Color) override {}
    void SetPenWidth(int) override {}
    void SetPenStyle(tk::PenStyle) override {}
    void SetBrushColor(tk::Color) override {}
    void SetFontName(const std::string&) override {}
    void SetFontPixelSize(int) override {}
    void SetFontColor(tk::Color) override {}
    void SetFontBold(bool) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void TextOut(int, int, const std::string&) override {}
};

} // namespace

std::string MoneyInText(double amount, const std::string& currency)
{
    std::string text = MoneyText(amount, currency);
    const std::string padded = "  " + currency;
    if (text.size() >= padded.size() &&
        text.compare(text.size() - padded.size(), padded.size(), padded) == 0)
        text.erase(text.size() - padded.size(), 1);
    return text;
}

TBoxTexts BoxTexts(const TTotals& totals, const std::string& currency)
{
    TBoxTexts texts;
    for (int phase = 0; phase < 3; ++phase)
        for (int form = 0; form < 3; ++form)
            texts.Values[phase][form] = MoneyText(totals[phase][form], currency);
    texts.Best = ChooseBest(totals);
    for (int phase = 0; phase < 3; ++phase)
        texts.Differences[phase] = MoneyText(texts.Best.Differences[phase], currency);
    return texts;
}

std::vector<TTableRowTexts> TableRowTexts(const ResultStore& store, const TViewYears& view)
{
    const double rows = RoundHalfEven(view.ViewWorkYears) + RoundHalfEven(view.ViewRetirementYears);
    const int n = rows > 0 ? static_cast<int>(rows) : 0;
    const std::int64_t firstYear = RoundToInt64(view.ViewStartYear);
    std::vector<TTableRowTexts> texts;
    texts.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        texts.push_back(
            {IntegerToText(firstYear + r),
             MoneyText(ShownIncome(store, TLegalForm::Employee, r), store.Currency),
             MoneyText(ShownIncome(store, TLegalForm::SoleTrader, r), store.Currency),
             MoneyText(ShownIncome(store, TLegalForm::CompanyOwner, r), store.Currency)});
    }
    return texts;
}

void CheckGraphFigures(const ResultStore& store, const TViewYears& view)
{
    NullCanvas canvas;
    DrawIncomeGraph(canvas, store, view);
}

void CheckWindowFigures(ResultStore& store, const TViewYears& view, TResultWindow window,
                        const TViewSettings& settings, const TViewSettings& numbersWindow)
{
    ComputeResults(store, settings, numbersWindow);
    CheckShownFigures(store, view, window);
}

void CheckShownFigures(const ResultStore& store, const TViewYears& view, TResultWindow window)
{
    switch (window) {
    case TResultWindow::Numbers:
        BoxTexts(store.SpentTotals, store.Currency);
        BoxTexts(store.SavingTotals, store.Currency);
        break;
    case TResultWindow::Graphs:
        CheckGraphFigures(store, view);
        break;
    case TResultWindow::Tables:
        TableRowTexts(store, view);
        break;
    }
}

void CheckReceptions(const ResultStore& store, const TViewYears& view,
                     const TResultHandOff& handOff,
                     const std::array<std::optional<TViewSettings>, 3>& settings)
{
    // The store is some 30 kB: on the heap, as the caller may run on a small stack.
    auto trial = std::make_unique<ResultStore>(store);
    TViewYears trialView = view;
    const auto& numbers = settings[static_cast<int>(TResultWindow::Numbers)];
    for (TResultWindow window :
         {TResultWindow::Numbers, TResultWindow::Graphs, TResultWindow::Tables}) {
        const auto& own = settings[static_cast<int>(window)];
        if (!own)
            continue;
        ReceiveHandOff(*trial, trialView, window, handOff, *own, numbers.value_or(*own));
        CheckShownFigures(*trial, trialView, window);
    }
}

} // namespace zev
