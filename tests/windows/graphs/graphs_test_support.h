#pragma once

// The graphs window as the program holds it, for the window tests: the shared state, the
// legend and the graphs window (with its renderings counted), stand-ins for the main
// window's three buttons, and a recalculation host that runs the real engine with the
// default inputs and hands the results to the result windows that exist, as the main
// window does.

#include <QImage>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "counting_window.h"
#include "engine/engine_state.h"
#include "engine/hand_off.h"
#include "engine/parameters.h"
#include "flow/recalculation.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "ui/graphs_window.h"
#include "ui/legend_window.h"
#include "ui/result_window_controls.h"

namespace zev::test {

using CountingGraphs = Counting<GraphsWindow>;

// The main window's side of a recalculation: the default field texts after the start-up,
// the engine, and the receivers of the windows that exist.
class RecalcHost final : public TRecalcHost {
public:
    explicit RecalcHost(TResultShared& shared);

    // Runs the engine's recalculation; a failure is reported through the application.
    void Recalculate();

    // ReceiveResults of each window, by TResultWindow; a window without one gets nothing.
    std::array<std::function<void(const TResultHandOff&)>, 3> Receivers;

    TFieldTexts Texts;
    TEngineState Engine;

    // TInputForm / TRecalcHost
    std::string FieldText(int number) const override { return Texts.FieldText(number); }
    bool SecondPillarChecked() const override { return Texts.SecondPillar; }
    bool WageFieldIsBlack(int number) const override { return number == 6; }
    void WriteWageField(int number, const std::string& text) override
    {
        Texts.Texts.at(number) = text;
    }
    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override;
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override;

private:
    TResultShared& shared_;
};

// The main window's "Čísla", "Grafy" and "Tabulky" buttons, registered in the shared
// state, closed-coloured at the start.
class MainButtons {
public:
    explicit MainButtons(TResultShared& shared);
    tk::Label& operator[](TResultWindow window) { return *buttons_[static_cast<int>(window)]; }

private:
    tk::Form form_;
    std::array<tk::Label*, 3> buttons_{};
};

// The picture of the graph that the renderer draws for the store's hand-off part computed
// with the given settings (series and totals alike) and the given years.
QImage ReferenceGraph(const ResultStore& store, const TViewYears& years,
                      const TWindowControls& settings);

// The settings as the graphs window's controls give them.
TWindowControls GraphsSettings(GraphsWindow& graphs);

// Pixels of the given colour in a picture.
int CountColor(const QImage& picture, tk::Color color);
tk::Color PixelAt(const QImage& picture, int x, int y);

} // namespace zev::test
