#pragma once

// The graphs window: the yearly net income and pension of the three legal forms as a line
// graph, with the window's own display controls (price basis, base year, the two saving
// shares), the "Legenda" label that shows and hides the legend window and the "Čísla" label
// that brings up the numbers window.

#include "engine/engine.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/window.h"
#include "ui/result_window_controls.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zev {

class LegendWindow;

// The "Legenda" label's colour while the legend is shown (RGB 0, 128, 192); clGray while
// it is hidden.
inline constexpr tk::Color kLegendaShownColor = 12615680;
// The "Čísla" label's colour as created (RGB 160, 160, 160).
inline constexpr tk::Color kCislaButtonColor = 10526880;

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

    // The geometry and line drawing of the graph, on this window's canvas.
    std::int64_t tx(double year, double firstYear, double lastYear) const;
    std::int64_t ty(double amount, double amountLow, double amountHigh) const;
    void KresliCiaru(tk::Color lineColor, int lineWidth, std::span<const double> values,
                     std::int32_t firstYear, std::int32_t lastYear, double amountLow,
                     double amountHigh, int workingCount);

    // Asks for the file of "Uložiť obrázok…" in the graph's context menu, which saves the
    // graph as PNG or SVG; "" when the user cancels. A seam: tests answer it themselves.
    std::function<std::string()> ChoosePictureFile;

    // The canvas of Image1, on which the graph is drawn; set by the creation handler.
    tk::ImageCanvas* GraphCanvas = nullptr;

    // TResultView
    tk::Form& Window() override { return *this; }
    TResultViewControls& Controls() override { return controls_; }
    void Render() override { DrawResults(); }

    // The designed controls, by their names.
    tk::Image* Image1;
    tk::Shape* Shape2;
    tk::Label* ButtonLegenda;
    tk::RadioButton* RadioButton1;
    tk::Label* Label24;
    tk::ScrollBar* ScrollBar1;
    tk::RadioButton* RadioButton2;
    tk::Shape* Shape7;
    tk::Label* ButtonCisla;
    tk::Shape* Shape5;
    tk::Label* Label34;
    tk::Label* Label2;
    tk::ScrollBar* ScrollBar2;
    tk::Label* Label32;
    tk::Label* Label1;
    tk::Label* Label3;
    tk::ScrollBar* ScrollBar3;
    tk::Label* Label4;
    tk::Label* Label5;
    tk::Shape* Shape1;
    tk::CheckBox* CheckBox1;
    tk::Label* DummyLabelG;

private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void ButtonLegendaClick();
    void ButtonCislaClick();

    TResultShared& shared_;
    LegendWindow& legend_;
    TResultViewControls controls_;
};

} // namespace zev
