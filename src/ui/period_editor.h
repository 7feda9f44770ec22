#pragma once

// The period editor: gives one of the five indicators its own values for periods of years.
// It shows the indicator's period table in a three-column grid (from year, to year, value),
// lets the user add and remove rows and edit the cells, and on confirmation writes the rows
// back into the table through the engine, which completes the table up to the last year of
// the calculation and switches the indicator to its own periods.
//
// The dialog is one window created at start and shown without blocking the main window.

#include "engine/period_confirmation.h"
#include "engine/types.h"
#include "flow/input_model.h"
#include "toolkit/controls.h"
#include "toolkit/grid.h"
#include "toolkit/window.h"

#include <functional>

namespace zev {

class PeriodEditor : public tk::Form {
    Q_OBJECT
public:
    // The dialog opens and confirms through the input flow, which reads and writes the
    // engine state: the indicator's period table, its UsesPeriods flag,
    // DefaultPeriodsWritten and the parameter set.
    explicit PeriodEditor(TInputModel& model);

    // The opening for indicator 1 to 5 (the main window's ShowDialog calls it): when the
    // default periods are not written, the form is read first;
    // then the dialog is shown with the indicator's texts and table, and the grid gets the
    // focus. An opening while the dialog is open refills it, dropping unconfirmed edits.
    // A failing read stops the opening before the dialog is shown. Numbers outside 1 to 5
    // have no table and open nothing.
    void Open(int indicator);

    // Runs after a successful confirmation for indicator 1 to 5, before the dialog closes
    // (the input flow has already shown the indicator's own periods).
    std::function<void(int indicator)> OnConfirmed;

    // Controls.
    tk::Label* Description; // what the indicator's values are, above the grid
    tk::StringGrid* PeriodGrid;
    tk::Button* AddPeriodButton;    // "pridaj obdobie"
    tk::Button* RemovePeriodButton; // "uber obdobie"
    tk::Button* OkButton;
    tk::Button* CancelButton;
    tk::Label* IndicatorNumber; // hidden: the indicator being edited, "0" before any

    // Handlers.
    void AddPeriodPressed();
    void RemovePeriodPressed();
    void OkClicked();
    void CancelClicked();

private:
    // The dialog stands in the middle of the screen.
    void CentreOnScreen();
    // Column 2 leaves room for the vertical scroll bar once the data rows no longer fit.
    void FitValueColumn();

    TInputModel& model_;
};

} // namespace zev
