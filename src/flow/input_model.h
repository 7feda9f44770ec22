#pragma once

// The program's input flow, once for the desktop program and the headless calculator:
// start-up, typing into a field and what that clears, the linking of the two wage fields,
// opening and confirming the period editor, and the recalculation that hands the results
// to the result windows. The main window reads its controls, calls these operations and
// shows what the model tells it; zev-calc calls the same operations without a window.

#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/parameters.h"
#include "engine/period_confirmation.h"
#include "engine/rule_set.h"
#include "engine/types.h"
#include "flow/recalculation.h"

#include <array>
#include <string>
#include <vector>

namespace zev {

// The font colour of a field: black for a value the user gave (and the wage field that
// drives the other), grey for the other wage field and the fixed tax parameters, silver
// for a field whose indicator has periods of its own.
enum class TFieldShade { Active, Inactive, OwnPeriods };

// What a window shows of the model. Every change is told as it happens, so that a failing
// operation leaves the window showing exactly what was done before the failure.
class TInputView {
public:
    virtual ~TInputView() = default;
    virtual void ShowFieldText(int number, const std::string& text) = 0;
    virtual void ShowFieldShade(int number, TFieldShade shade) = 0;
    // The caption and unit of wage field 6 or 7.
    virtual void ShowWageCaptionShade(int number, TFieldShade shade) = 0;
    // The table icon of indicator 1 .. 5: the picture of a single value or of own periods.
    virtual void ShowIndicatorPeriods(int indicator, bool ownPeriods) = 0;
    // The pension scheme: "iba 1. pilier" or "1. pilier + 2. pilier".
    virtual void ShowSecondPillar(bool selected) = 0;
    // A field whose default text comes from the rule set: whether it holds another text
    // than the chosen set's default.
    virtual void ShowDiffersFromRules(int /*number*/, bool /*differs*/) {}
    // The rule set the simulation applies changed.
    virtual void ShowRules(const TRuleSet& /*rules*/) {}
    // After a recalculation under a set with the pension by wage points: the replacement
    // rate its formula gives an employee at the average wage (field 16 shows it).
    virtual void ShowFormulaReplacementRate(double /*rate*/) {}
};

// Whether field 1 .. 21 gets its default text from the rule set and is marked when it
// holds another text (the wage field 7 follows field 6 and is not marked).
bool IsRulesField(int number);

// What the period editor shows when it opens for an indicator.
struct TEditorContents {
    std::string Title;                 // the heading of the value column
    std::string Description;           // the text above the grid
    std::vector<TPeriodRowTexts> Rows; // the rows in use, as texts
};

// The heading and the description of indicator 1 .. 5 in the period editor.
struct TIndicatorTexts {
    const char* Title;
    const char* Description;
};
const TIndicatorTexts& IndicatorTexts(int indicator);

class TInputModel final : public TInputForm {
public:
    // The model works on the engine's state, which the application owns.
    explicit TInputModel(TEngineState& engine);

    // The window that shows the model; null for none.
    void SetView(TInputView* view) { view_ = view; }

    // Start-up: no indicator has own periods, the default periods are to be written, field
    // 6 starts with the average wage (field 13), the parameters are read once and field 7
    // gets the labour cost of that wage.
    void StartUp();

    // A different text in a field: the field holds it, and the field's typing clears what
    // its description says. The same text changes nothing.
    void Type(int number, const std::string& text);
    void SelectSecondPillar(bool selected);

    // The focus enters wage field 6 or 7: that field and its caption turn black, the other
    // grey. It drives the other from now on.
    void EnterWageField(int number);
    // A click into wage field 6 or 7: only the two fields change colour, not their captions.
    void ClickWageField(int number);
    // Leaving wage field 6 or 7, or Enter in it: the other field gets the amount converted
    // through the labour cost with the average wage of the last read (written as a whole
    // number). An empty field converts nothing.
    void ConvertWageField(int number);

    // Opens the period editor for indicator 1 .. 5: reads the parameters first when the
    // default periods must be written anew, then gives the rows in use.
    TEditorContents OpenEditor(int indicator);
    // What opening the editor does to the input without its rows' texts: the default
    // periods written anew where they must be, as a run that edits the tables needs them.
    void WriteDefaultPeriods();
    // Confirms the editor's rows (trimmed in place as the confirmation trims them); the
    // indicator then shows its own periods.
    void ConfirmEditor(int indicator, std::vector<TPeriodRowTexts>& rows);
    // An indicator with periods of its own: its icon shows them and its field turns silver.
    void ShowOwnPeriods(int indicator);

    // The one recalculation: reads the fields, links the wage fields and hands the results
    // to the result windows.
    void Recalculate(TResultWindows& windows);

    // Another rule set for the simulation: every field the set gives a default text for
    // that still holds the previous set's default takes the new set's; a field with any
    // other text keeps it and is shown as differing from the set's default. The same set
    // changes nothing.
    void ChooseRules(const TRuleSet& rules);
    // The set for the simulation as it was kept (a scenario's), the fields left as they
    // are; their marks follow the set.
    void UseRules(const TRuleSet& rules);
    // Whether a field holds another text than the chosen set's default (only fields the
    // set gives a default for; see IsRulesField).
    bool DiffersFromRules(int number) const;

    // ---------------------------------------------------------------- restoring

    // Puts back an indicator's table as it was kept (the rows up to the first empty one)
    // and whether the indicator uses it; its icon and field show which.
    void RestorePeriods(int indicator, const std::vector<TPeriod>& rows, bool inUse);
    // Makes wage field 6 or 7 the one that drives the other, as entering it does; 0 for
    // neither, as after periods of the income multiple (field 6 silver, field 7 grey).
    void SetLinkingSource(int number);
    // The wage field that drives the other (shown black): 6, 7 or 0 for neither.
    int LinkingSource() const;

    // ---------------------------------------------------------------- state

    const std::string& Text(int number) const
    {
        return texts_.at(static_cast<std::size_t>(number));
    }
    TFieldShade Shade(int number) const { return shades_.at(static_cast<std::size_t>(number)); }
    TFieldShade CaptionShade(int number) const
    {
        return captionShades_.at(static_cast<std::size_t>(number));
    }
    bool SecondPillar() const { return secondPillar_; }
    bool OwnPeriodsShown(int indicator) const
    {
        return ownPeriods_.at(static_cast<std::size_t>(indicator - 1));
    }
    TEngineState& Engine() { return engine_; }
    const TEngineState& Engine() const { return engine_; }

    // TInputForm: what the engine reads.
    std::string FieldText(int number) const override { return Text(number); }
    bool SecondPillarChecked() const override { return secondPillar_; }

private:
    void SetShade(int number, TFieldShade shade);
    void SetCaptionShade(int number, TFieldShade shade);
    void SetOwnPeriods(int indicator, bool own);
    void ShowRulesMark(int number);

    TEngineState& engine_;
    TInputView* view_ = nullptr;
    std::array<std::string, kFieldCount + 1> texts_; // element 0 unused
    std::array<TFieldShade, kFieldCount + 1> shades_;
    std::array<TFieldShade, kFieldCount + 1> captionShades_;
    std::array<bool, kIndicatorCount> ownPeriods_{};
    bool secondPillar_ = false;
};

} // namespace zev
