#pragma once

// The window "Porovnanie podľa príjmu": at which monthly income, or at which value of another
// assumption chosen above the picture, which legal form leaves the most over the whole
// life. Its page "Porovnanie" sweeps the entered scenario over a range of the chosen
// field's values (the edits "od" and "do"), draws the whole-life totals of the three forms
// for the chosen box of the numbers window and lists the values at which the best form
// changes; its page "Čo rozhoduje" shows for every assumption the results at the ends of its
// default range (the sensitivity) and which of them would change the verdict.

#include "base/canvas.h"
#include "flow/income_sweep.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "flow/sensitivity.h"
#include "flow/sweep_cache.h"
#include "flow/typed_income.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/pages.h"
#include "toolkit/window.h"
#include "views/income_graph.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace zev {

inline constexpr const char* kIncomeWindowCaption = "Porovnanie podľa príjmu";
// The number of incomes a sweep of the window runs, and on how many threads.
inline constexpr int kIncomeWindowPoints = 200;
inline constexpr int kIncomeWindowWorkers = 2;

// The range a sweep of the window runs for the edits' incomes: RangeOfAbout with the
// window's number of points.
inline TSweepRange IncomeWindowRange(std::int64_t from, std::int64_t to)
{
    return RangeOfAbout(from, to, kIncomeWindowPoints);
}

// The caption of the command that saves a page's table.
inline constexpr const char* kSaveTableCaption = "Uložiť tabuľku ako CSV…";

class IncomeWindow : public tk::Form {
    Q_OBJECT
public:
    // A hidden tool window; Show() brings it up. Its own OnClose and OnActivate stay free
    // for the program (Form's seams).
    IncomeWindow();

    // Takes the entered scenario and the result windows' controls, computes what decides the
    // verdict, reads the entered value of the chosen field (ScenarioValue: for the wage the
    // swept wage field's amount, or the first year's wage under the income multiple's own
    // periods), sets the default range when that value has changed (or no range is typed
    // yet), sweeps and draws both pages. A range typed wrong shows why in the label.
    void Update(const TInputModel& model, const std::array<TWindowControls, 3>& controls);

    // The field the comparison sweeps: 0 for the wage that drives, or one of
    // kSensitivityFields. Choosing it (SetSweptField, or the choice above the picture) puts
    // that field's range into the edits (the one typed for it before, or its default) and
    // sweeps.
    int SweptFieldNumber() const { return field_; }
    void SetSweptField(int number);

    // The chosen field and the range texts typed for each field, as a scenario keeps them;
    // SetSweepChoice puts them back and sweeps.
    TSweepChoice SweepChoice() const;
    void SetSweepChoice(const TSweepChoice& choice);

    // Runs when the chosen field or a swept range changes, by the user or from code.
    std::function<void()> SweepChoiceChanged;

    // What decides the verdict at the last Update.
    const std::optional<TSensitivity>& Sensitivity() const { return sensitivity_; }
    // Draws the page "Čo rozhoduje" as shown (with the answer on top): what its
    // "Uložiť obrázok…" saves.
    void DrawSensitivityShown(tk::Canvas& canvas, int width, int height) const;
    // Asks for the file of a page's table, suggesting the name of the page shown; "" when
    // the user cancels. A seam: tests answer it.
    std::function<std::string()> ChooseTableFile;
    // Saves the page's table as CSV (SensitivityRows through SpreadsheetCsv).
    void SaveSensitivityTable();
    // Saves the comparison's table as CSV (SweepRows of the sweep shown through
    // SpreadsheetCsv).
    void SaveSweepTable();

    // The comparison named by what it runs along ("Porovnanie podľa rastu miezd").
    std::string ComparisonTitle() const;
    // What the saved pictures name under them: the rule set and the inputs of the last
    // Update, the numbers window's controls.
    std::string PictureInputs() const;

    // Sweeps the last scenario over the range the edits hold and draws; a range that is not
    // two incomes (ReadRangeIncome) with "od" not above "do" shows why in the label and
    // keeps the picture. Enter in an edit, or leaving it changed, runs it.
    void ApplyRange();

    // Redraws the last sweep for the chosen box and view, with the answer on top.
    void Redraw();

    // Draws exactly what the picture shows (the sweep, box and entered income of its last
    // drawing) on a canvas of the given size: what "Uložiť obrázok…" saves.
    void DrawShown(tk::Canvas& canvas, int width, int height) const;

    // Runs after every drawing, when the answer may have changed (the box, a new sweep).
    std::function<void()> AnswerShown;

    // Asks for the picture's file, suggesting the name of the page shown; "" when the user
    // cancels. A seam: tests answer it. The picture saved is the one shown with the note of
    // PictureInputs under it.
    std::function<std::string()> ChoosePictureFile;

    // The last sweep, the box shown and the entered income.
    const std::optional<TIncomeSweep>& Sweep() const { return sweep_; }
    TTotalsBox Box() const;
    std::optional<std::int64_t> EnteredIncome() const { return entered_; }
    // Whether the picture shows the differences to the employee.
    bool Difference() const;
    // Whether the differences are in per cent of the employee's total.
    bool Percent() const;
    // The one-line answer the picture shows on top ("" before the first sweep).
    const std::string& Answer() const { return answer_; }

    tk::Label* FieldLabel;
    // The choice of the swept field above the picture: the wage first, then
    // kSensitivityFields in order.
    tk::ComboBox* FieldChoice;
    // "Porovnanie" with the comparison's picture, "Čo rozhoduje" with the sensitivity's.
    tk::PageControl* Pages;
    tk::Image* Picture;
    tk::Image* SensitivityPicture;
    tk::Label* FromLabel;
    tk::Edit* FromEdit;
    tk::Label* ToLabel;
    tk::Edit* ToEdit;
    tk::Label* UnitLabel;
    tk::RadioButton* SpentButton;
    tk::RadioButton* SavingButton;
    // "rozdiel oproti zamestnancovi": the differences to the employee instead of the totals.
    tk::CheckBox* DifferenceBox;
    // "v % zamestnanca": the differences in per cent of the employee's total (enabled with
    // the differences).
    tk::CheckBox* PercentBox;
    tk::Label* BreakEvenLabel;

private:
    // What the picture shows: the window's state at its last drawing. The window's sweep,
    // box and entered income may move on without a drawing (a range typed wrong keeps the
    // picture), so the export draws this and not the current state.
    struct TShown {
        TIncomeSweep Sweep;
        TIncomeView View;
    };

    // Puts the chosen field's range into the edits and its labels: the one typed for it, or
    // the default range when none is typed or its entered value has changed.
    void ShowFieldRange();
    // Draws the page "Čo rozhoduje" for the chosen box.
    void RedrawSensitivity();
    // The name of the files of the page shown, without extension: "co-rozhoduje",
    // "porovnanie-podla-prijmu".
    std::string ShownFileName() const;

    // The runs of the last sweep's incomes, kept for the next sweep of the same input.
    TSweepCache sweeps_;
    TSensitivityCache sensitivities_;
    std::optional<TSensitivity> sensitivity_;
    int field_ = 0; // the swept field, 0 for the wage
    // The range texts of each field (0 the wage), and the entered value each was set round.
    std::map<int, std::array<std::string, 2>> ranges_;
    std::map<int, std::optional<std::int64_t>> rangesEntered_;
    std::string sensitivityAnswer_;
    std::optional<TScenario> scenario_;
    std::optional<TIncomeSweep> sweep_;
    std::optional<std::int64_t> entered_;
    // The single run at the entered income, for the answer; none without an income.
    std::optional<TSweepPoint> enteredPoint_;
    std::string answer_;
    std::optional<TShown> shown_;
    std::string sweptFrom_; // the edits' texts of the last sweep
    std::string sweptTo_;
    std::array<std::string, 2> shownRange_; // the range the window put into the edits
    int shownField_ = 0;                    // and the field it was put in for
};

} // namespace zev
