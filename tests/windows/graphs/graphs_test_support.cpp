/*
 * Supplies the window tests with a working recalculation and with pixels to compare. The host's
 * constructor prepares the field texts and the engine's parameters, so Recalculate can run on a
 * fresh host; the engine then calls back into the host, which sets the base-year slider through
 * the shared views and passes the results to the registered receivers. The reference graph takes
 * the same results through computation and drawing without a window.
 */
#include "graphs_test_support.h"

#include <QColor>
#include <memory>

#include "base/numeric.h"
#include "engine/labour_cost.h"
#include "results/compute_results.h"
#include "toolkit/application.h"
#include "toolkit/image.h"
#include "toolkit/style.h"
#include "views/graph_geometry.h"
#include "views/graph_renderer.h"

namespace zev::test {

RecalcHost::RecalcHost(TResultShared& shared) : shared_(shared)
{
    // The main window's start-up: field 6 takes field 13's text, the parameters are read
    // once, field 7 gets the labour cost of that wage.
    Texts.Texts[6] = Texts.Texts[13];
    // Must come before the labour cost below, which uses the average wage read here.
    ReadParameters(Engine, Texts);
    Texts.Texts[7] = WageFieldText(
        GrossToLabourCost(TextToReal(Texts.Texts[13]), Engine.Parameters.AverageWage), 0);
}

void RecalcHost::Recalculate()
{
    // An entry point, as the main window's button is.
    tk::RunHandler([this] { zev::Recalculate(Engine, *this); });
}

void RecalcHost::ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position)
{
    // A window that does not exist has a null entry and is skipped. SetParams takes the position
    // first, this method last.
    if (TResultView* view = shared_.Views[static_cast<int>(window)])
        view->Controls().BaseYear->SetParams(position, minimum, maximum);
}

void RecalcHost::HandOff(TResultWindow window, const TResultHandOff& handOff)
{
    // An empty std::function tests false; calling one would throw.
    if (const auto& receive = Receivers[static_cast<int>(window)])
        receive(handOff);
}

MainButtons::MainButtons(TResultShared& shared) : form_("Main", tk::BorderStyle::Single)
{
    const char* names[] = {"NumbersButton", "GraphsButton", "TablesButton"};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new tk::Label(&form_, names[i]);
        buttons_[i]->SetColor(kResultWindowClosed);
        shared.MainButtons[i] = buttons_[i];
    }
}

QImage ReferenceGraph(const ResultStore& store, const TViewYears& years,
                      const TWindowControls& settings)
{
    // Computing writes into this copy, so the caller's store stays as it was.
    auto computed = std::make_unique<ResultStore>(store);
    ComputeResults(*computed, settings, settings);
    tk::ImageCanvas canvas(kGraphWidth, kGraphHeight);
    DrawIncomeGraph(canvas, *computed, years);
    return canvas.Picture();
}

TWindowControls GraphsSettings(GraphsWindow& graphs)
{
    return ControlsOf(graphs.Controls());
}

int CountColor(const QImage& picture, tk::Color color)
{
    // The comparison masks out the alpha byte.
    const QRgb wanted = tk::ToQColor(color).rgb();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                ++count;
    return count;
}

tk::Color PixelAt(const QImage& picture, int x, int y)
{
    return tk::FromQColor(QColor(picture.pixel(x, y)));
}

} // namespace zev::test
