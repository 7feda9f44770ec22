/*
 * Learns whether the result windows can show their figures by producing the figures and dropping
 * them, so that only a failure has an effect. CheckReceptions plays a hand-off through the windows
 * on copies and finishes each reception with CheckShownFigures, which draws the graph on a
 * NullCanvas.
 */
#include "flow/figure_checks.h"

#include "base/canvas.h"
#include "views/graph_renderer.h"
#include "views/shown_figures.h"

#include <memory>
#include <string>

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

void CheckGraphFigures(const ResultStore& store, const TViewYears& view)
{
    NullCanvas canvas;
    DrawIncomeGraph(canvas, store, view);
}

void CheckShownFigures(const ResultStore& store, const TViewYears& view, TResultWindow window)
{
    switch (window) {
    case TResultWindow::Numbers:
        // The texts are dropped: the call is made for its failure alone.
        BoxTexts(store.SpentTotals, store.Currency);
        BoxTexts(store.SavingTotals, store.Currency);
        break;
    case TResultWindow::Graphs:
        CheckGraphFigures(store, view);
        break;
    case TResultWindow::Tables:
        CheckTableRowFigures(store, view);
        break;
    }
}

void CheckReceptions(const ResultStore& store, const TViewYears& view,
                     const TResultHandOff& handOff,
                     const std::array<std::optional<TWindowControls>, 3>& settings,
                     TResultsCache& cache)
{
    // The store is some 30 kB: on the heap, as the caller may run on a small stack.
    auto trial = std::make_unique<ResultStore>(store);
    // One pair of copies serves the whole loop, so a window receives the hand-off on the state the
    // windows before it left.
    TViewYears trialView = view;
    // Stays empty when there is no numbers window; value_or below then falls back on the receiving
    // window's settings.
    const auto& numbers = settings[static_cast<int>(TResultWindow::Numbers)];
    for (TResultWindow window : kResultWindows) {
        const auto& own = settings[static_cast<int>(window)];
        // A window that does not exist can refuse nothing, so its figures are not checked.
        if (!own)
            continue;
        ReceiveHandOff(*trial, trialView, window, handOff, *own, numbers.value_or(*own), cache);
        CheckShownFigures(*trial, trialView, window);
    }
}

} // namespace zev
