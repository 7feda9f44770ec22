#pragma once

// The tables window: year by year, what each of the three legal forms gives the person,
// over the working years and then the retirement years, with the window's own display
// controls (price basis, base year, the two saving shares).

#include "engine/hand_off.h"
#include "engine/types.h"
#include "toolkit/controls.h"
#include "toolkit/grid.h"
#include "toolkit/window.h"
#include "ui/result_controls_strip.h"
#include "ui/result_window_controls.h"
#include "views/table_export.h"

#include <functional>
#include <string>

namespace zev {

class TablesWindow : public tk::Form, public TResultView {
    Q_OBJECT
public:
    // Creates the window with its controls, registers it in the shared state, connects
    // its display controls and runs its creation handler.
    explicit TablesWindow(TResultShared& shared);
    ~TablesWindow() override;

    // Refills the grid from the store and sizes the grid and the window.
    void DrawResults();
    // The reception of the engine's results.
    void ReceiveResults(const TResultHandOff& handOff);

    // "Kopírovať (ako zobrazené)" (Ctrl+C) in the grid's context menu: the selected cells,
    // or every cell when none is selected, with the header of their columns, as
    // tab-separated text on the clipboard.
    void CopyCells();
    // "Kopírovať čísla pre tabuľkový procesor": the same cells with every amount as a
    // spreadsheet reads a number ("190794" for "190 794  Sk").
    void CopyCellsAsNumbers();
    // "Uložiť ako CSV…" in the grid's context menu: the whole table as a CSV file for
    // spreadsheets, to the file ChooseCsvFile names (".csv" is added to a name without an
    // extension); nothing when it names none.
    void SaveCsv();
    // Asks for the CSV file; "" when the user cancels. A seam: tests answer it themselves.
    std::function<std::string()> ChooseCsvFile;

    // TResultView
    tk::Form& Window() override { return *this; }
    TResultViewControls& Controls() override { return Strip; }
    void Render() override { DrawResults(); }

    // The controls, in the order they stack.
    tk::StringGrid* Grid;
    // What the amounts are: kTableBasisNote.
    tk::Label* BasisNote;
    // The strip of display controls under the grid.
    TResultControlsStrip Strip;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    // The texts of the grid: the header row, then the rows; only the selected cells' rows
    // and columns when selectedOnly is set and a cell is selected.
    TTextRows GridRows(bool selectedOnly) const;
    // The rows as GridRows gives them, the amounts as numbers a spreadsheet reads and the
    // header of each amount's column naming the currency they lost (under other than the
    // first rules).
    TTextRows GridRowsAsNumbers(bool selectedOnly) const;
    // The frame a tool window has (or will have once shown) on this screen.
    int ToolWindowFrame() const;
    // The client height that makes the window as tall as the numbers and graphs windows
    // together, and never shorter than its controls.
    int FittingClientHeight() const;

    TResultShared& shared_;
    // The client width the window was created with; the width rule of the grid is
    // relative to it.
    int createdClientWidth_ = 0;
    // Last: the shared state forgets the window before anything of it goes.
    TRegistration registration_;
};

} // namespace zev
