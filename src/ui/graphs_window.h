#pragma once

// The graphs window: the yearly net income and pension of the three legal forms as a line
// graph, with the window's own display controls (price basis, base year, the two saving
// shares), the "Legenda" label that shows and hides the legend window and the "Čísla" label
// that brings up the numbers window.

#include "base/palette.h"
#include "engine/hand_off.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/window.h"
#include "ui/result_controls_strip.h"
#include "ui/result_window_controls.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zev {

class LegendWindow;

class GraphsWindow : public tk::Form, public TResultView {
    Q_OBJECT
public:
    // Creates the window with its controls, registers it and its seams in the shared
    // state, connects its display controls, gives the legend its way back to the "Legenda"
    // label and runs its creation handler. The legend must outlive the window.
    GraphsWindow(TResultShared& shared, LegendWindow& legend);
    ~GraphsWindow() override;

    // Redraws the graph from the store's series and the years of the last hand-off.
    void DrawResults();
    // The reception of the engine's results; the results marker reads "1" afterwards.
    void ReceiveResults(const TResultHandOff& handOff);

    // The geometry of the graph: the x of a year, the y of an amount.
    std::int64_t YearToX(double year, double firstYear, double lastYear) const;
    std::int64_t AmountToY(double amount, double amountLow, double amountHigh) const;
    // Draws the line of one legal form's yearly amounts on this window's canvas.
    void DrawIncomeLine(tk::Color lineColor, int lineWidth, std::span<const double> values,
                        std::int32_t firstYear, std::int32_t lastYear, double amountLow,
                        double amountHigh, int workingCount);

    // Draws the graph as the window shows it, with its own controls, whichever window
    // computed last; what "Uložiť obrázok…" saves.
    void DrawShownGraph(tk::Canvas& canvas) const;

    // Asks for the file of "Uložiť obrázok…" in the graph's context menu, which saves the
    // graph as PNG or SVG; "" when the user cancels. A seam: tests answer it themselves.
    std::function<std::string()> ChoosePictureFile;

    // The canvas of GraphImage, on which the graph is drawn; set by the creation handler.
    tk::ImageCanvas* GraphCanvas = nullptr;

    // TResultView
    tk::Form& Window() override { return *this; }
    TResultViewControls& Controls() override { return Strip; }
    void Render() override { DrawResults(); }

    // The controls, in the order they stack.
    tk::Image* GraphImage;
    tk::Shape* LegendButtonFrame;
    tk::Label* LegendButton; // "Legenda": shows and hides the legend
    // The strip of display controls under the graph.
    TResultControlsStrip Strip;
    // "Čísla" in the strip: brings up the numbers window.
    tk::Label* NumbersButton() const { return Strip.OpenOther; }
    // Hidden; reads "1" once the window has received results.
    tk::Label* ResultsMarker;

    // Whether the legend is shown: "Legenda" keeps that state in its colour, grey while the
    // legend is hidden.
    bool LegendShown() const { return LegendButton->Color() != kLegendHidden; }

private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void LegendButtonClicked();
    void NumbersButtonClicked();

    TResultShared& shared_;
    LegendWindow& legend_;
    // Last: the shared state forgets the window before anything of it goes.
    TRegistration registration_;
};

} // namespace zev
