#pragma once

// The numbers window: the eighteen totals of the three legal forms (working life,
// retirement, whole life; once as earned and spent, once with part of the extra income
// invested), the best form of each box and its advantage over the employee, and the
// window's display controls (price basis, base year, the two saving shares).

#include "engine/hand_off.h"
#include "engine/types.h"
#include "flow/income_sweep.h"
#include "results/compute_results.h"
#include "results/money_text.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "ui/result_controls_strip.h"
#include "ui/result_window_controls.h"

#include <array>
#include <cstddef>
#include <string>

namespace zev {

// The widgets of one of the two boxes, by role.
struct TTotalsBoxWidgets {
    tk::GroupBox* Frame = nullptr;
    tk::Shape* HeaderLine = nullptr;         // under the column headers
    tk::Shape* TitleLine = nullptr;          // right of the row titles
    std::array<tk::Label*, 3> FormHeaders{}; // by TLegalForm
    tk::Label* BestExtraHeader = nullptr;    // "najlepší má navyše"
    std::array<tk::Label*, 3> PhaseTitles{}; // by TLifePhase
    // The totals by TLifePhase, then TLegalForm.
    std::array<std::array<tk::Label*, 3>, 3> Totals{};
    // The best form's advantage over the employee, by TLifePhase.
    std::array<tk::Label*, 3> Differences{};
};

class NumbersWindow : public tk::Form, public TResultView {
    Q_OBJECT
public:
    // Creates the window with its controls, registers it and its seams in the shared
    // state, connects its display controls and runs its creation handler.
    explicit NumbersWindow(TResultShared& shared);
    ~NumbersWindow() override;

    // Writes the totals of the store, the best form of each box and its differences to the
    // employee into the labels.
    void ShowTotals();
    // Computes the yearly series with the given settings and the totals with this window's
    // own controls, into the shared store.
    void ComputeResults(int baseYear, bool inConstantPrices, int soleTraderShare,
                        int companyOwnerShare);
    // The money text of an amount.
    std::string MoneyText(double amount) const;
    // The reception of the engine's results.
    void ReceiveResults(const TResultHandOff& handOff);

    // "Kopírovať (ako zobrazené)" (Ctrl+C, and the window's context menu): both boxes as
    // tab-separated text on the clipboard, each with its title, the column titles and the
    // rows with their figures as shown.
    void CopyBoxes();
    // "Kopírovať čísla pre tabuľkový procesor": the same with every amount as a spreadsheet
    // reads a number ("190794" for "190 794  Sk").
    void CopyBoxesAsNumbers();

    // TResultView
    tk::Form& Window() override { return *this; }
    TResultViewControls& Controls() override { return Strip; }
    void Render() override { ShowTotals(); }

    // The two boxes, by TTotalsBox: everything earned is spent; part of the extra income is
    // put aside.
    std::array<TTotalsBoxWidgets, 2> Boxes;
    TTotalsBoxWidgets& Box(TTotalsBox box) { return Boxes[static_cast<std::size_t>(box)]; }
    // The label of one total.
    tk::Label* TotalLabel(TTotalsBox box, TLifePhase phase, TLegalForm form) const
    {
        return Boxes[static_cast<std::size_t>(box)]
            .Totals[static_cast<std::size_t>(phase)][static_cast<std::size_t>(form)];
    }
    // The column header of a legal form: bold and green over the best form.
    tk::Label* FormHeader(TTotalsBox box, TLegalForm form) const
    {
        return Boxes[static_cast<std::size_t>(box)].FormHeaders[static_cast<std::size_t>(form)];
    }
    // The label of the best form's advantage over the employee.
    tk::Label* DifferenceLabel(TTotalsBox box, TLifePhase phase) const
    {
        return Boxes[static_cast<std::size_t>(box)].Differences[static_cast<std::size_t>(phase)];
    }

    // The strip of display controls under the boxes.
    TResultControlsStrip Strip;
    // "Grafy" in the strip: brings up the graphs window.
    tk::Label* GraphsButton() const { return Strip.OpenOther; }
    // Hidden; reads "1" once the window has received results.
    tk::Label* ResultsMarker;

private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void GraphsButtonClicked();

    TResultShared& shared_;
    // Last: the shared state forgets the window before anything of it goes.
    TRegistration registration_;
};

} // namespace zev
