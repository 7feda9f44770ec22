#pragma once

// The main window: the top row of label-buttons that switches between the input form and
// the result windows, the two layouts (input form, or outputs together with the result
// windows tiled under the top row), and the input form with its 23 numbered fields.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/palette.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/parameters.h"
#include "engine/rule_set.h"
#include "engine/types.h"
#include "flow/answer.h"
#include "flow/income_sweep.h"
#include "flow/input_model.h"
#include "results/result_window.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/window.h"
#include "ui/income_window.h"
#include "ui/main_window_layout.h"
#include "ui/result_window_controls.h"

class QMenu;

namespace zev {

// The window's title under a rule set: the program's name, and the set's name unless it is
// the default set, so that a picture of the window says which law it shows.
std::string ProgramTitle(const TRuleSet& rules);

// The folder of the user's own rule files: "zev/rules" in the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share; empty when there is none).
std::string UserRulesFolder();
// The folder where earlier versions looked for them, named after the window's title
// ("ZEV/ZEV - Tervanik/rules" in the data folder); still read.
std::string EarlierUserRulesFolder();

// The newest of the shipped sets: the law of today.
const TRuleSet& NewestShippedRuleSet();

// Final: its constructor shows the model's state through its own TInputView overrides.
class MainWindow final : public tk::Form, private TInputView {
    Q_OBJECT
public:
    // The input flow and the result windows' shared state belong to the application; the
    // window drives the one and reaches the other through these references. Runs
    // FormCreate.
    MainWindow(TInputModel& model, TResultShared& shared);
    ~MainWindow() override;

    // ---------------------------------------------------------------- published operations

    // The one entry to the engine: reads the form, links the wage fields, resets the
    // base-year sliders (or keeps them, when the shared state's KeepsBaseYears says so) and
    // hands the results to the registered result windows; then, failed or not, runs the
    // shared state's Recalculated.
    void Recalculate();
    // Opens the period editor for indicator 1..5 (through ShowDialogHandler; nothing while
    // no editor is connected).
    void ShowDialog(int indicator);
    // After the period editor's confirmation: the indicator's icon shows the periods-in-use
    // picture and its field's text turns silver (indicator 4: field 6).
    void SetIndicatorPeriodsShown(int indicator);

    TEngineState& Engine() { return model_.Engine(); }
    TInputModel& Model() { return model_; }
    // The form as the engine reads it (fields 1 to 21 and the pension choice).
    const TInputForm& InputForm() const;

    // The edit of input field 1..21, the icon and the field of indicator 1..5.
    tk::Edit* FieldEdit(int number) const;
    tk::Image* IndicatorIcon(int indicator) const;
    tk::Edit* IndicatorEdit(int indicator) const;

    // ---------------------------------------------------------------- seams

    // The period editor's opening, set by whoever builds the editor.
    std::function<void(int indicator)> ShowDialogHandler;
    // The information window, shown and hidden by "Informácie".
    tk::Form* InformationForm = nullptr;
    // The graph's legend, kept beside the graphs window by the tiling timer.
    tk::Form* LegendForm = nullptr;
    // The comparison across incomes, opened and closed by "Podľa príjmu".
    IncomeWindow* IncomeComparison = nullptr;
    // The comparison across incomes with the entered scenario and the result windows'
    // controls (when it exists).
    void UpdateIncomeWindow();
    // The one-line answer under "Prepočítať": the comparison's own while it is open, else
    // computed for the entered scenario, its box and the result windows' controls as the
    // comparison would compute it with its default range.
    void UpdateAnswer();
    // How many runs of the program the last answer computed here took: the entered
    // income's and the sweep's incomes that were not kept (0 after a move of a control).
    std::size_t LastAnswerRuns() const { return lastAnswerRuns_; }
    // Under the answer: the other box's best form when it differs, and the first year's net
    // income per month of each form, from the results the windows received.
    void ShowFirstMonth();
    // Before the first answer, what to do to get one (StartHintText).
    void ShowStartHint();
    // The note of the first month right under the answer's last line, and the window tall
    // enough for both in the input layout (at least its measured size).
    void PlaceAnswer();
    // Runs after the chosen rule set changed, so that the title can follow.
    std::function<void()> RulesChanged;
    // Runs after the user chose a set in the drop-down (not when a scenario brings its own).
    std::function<void(const TRuleSet& rules)> RulesChosenByUser;
    // Asked before the window closes (and the program ends): false keeps it open.
    std::function<bool()> CloseQuery;
    // The menu "Súbor" opens: a new menu each time, deleted when it closes.
    std::function<QMenu*()> FileMenu;

    // ---------------------------------------------------------------- controls

    // Top row: the two layouts, the result windows and the information window, each
    // label-button inside its white frame.
    tk::GroupBox* TopRow = nullptr;
    tk::Shape* InputButtonFrame = nullptr;
    tk::Shape* OutputsTogetherButtonFrame = nullptr;
    tk::Shape* NumbersButtonFrame = nullptr;
    tk::Shape* TablesButtonFrame = nullptr;
    tk::Shape* GraphsButtonFrame = nullptr;
    tk::Shape* InformationButtonFrame = nullptr;
    tk::Shape* IncomeButtonFrame = nullptr;
    tk::Shape* FileButtonFrame = nullptr;
    tk::Label* InputButton = nullptr;           // "Vstupné údaje"
    tk::Label* OutputsTogetherButton = nullptr; // "Výstupy spolu"
    tk::Label* NumbersButton = nullptr;         // "Čísla"
    tk::Label* TablesButton = nullptr;          // "Tabulky"
    tk::Label* GraphsButton = nullptr;          // "Grafy"
    tk::Label* InformationButton = nullptr;     // "Informácie"
    tk::Label* IncomeButton = nullptr;          // "Podľa príjmu"
    tk::Label* FileButton = nullptr;            // "Súbor", blue while its menu is open
    // Keeps the result windows and the legend tiled under the top row.
    tk::Timer* TilingTimer = nullptr;

    // Input form: its groups, the grey line between its columns, and the two radio buttons
    // of inputs 22 and 23 (the fields are FieldEdit(1) to FieldEdit(21)).
    tk::GroupBox* Input = nullptr;
    tk::Shape* ColumnRule = nullptr;
    tk::GroupBox* PersonalGroup = nullptr;            // fields 1 to 7
    tk::GroupBox* EconomicGroup = nullptr;            // fields 8 to 11
    tk::GroupBox* TaxGroup = nullptr;                 // fields 12 to 16
    tk::GroupBox* BusinessGroup = nullptr;            // fields 17 to 21
    tk::GroupBox* PensionGroup = nullptr;             // inputs 22 and 23
    tk::RadioButton* FirstPillarOnlyButton = nullptr; // "iba 1. pilier"
    tk::RadioButton* SecondPillarButton = nullptr;    // "1. pilier + 2. pilier"
    // The rule set beside "Prepočítať": the caption "pravidlá", the drop-down of the sets,
    // and under them the line that names the newest set as today's law.
    tk::Label* RulesCaption = nullptr;
    tk::ComboBox* RulesBox = nullptr;
    tk::Label* RulesHint = nullptr;
    // Shows or hides the line under the drop-down (shown until the user has chosen a set).
    void ShowRulesHint(bool shown);
    // The sets the drop-down lists, in its order.
    const std::vector<TRuleSet>& RuleSets() const { return ruleSets_; }
    // The messages of the user's rule files that were refused when the window was made, and
    // the folder of each.
    const std::vector<std::string>& RefusedRuleFiles() const { return refusedRuleFiles_; }
    const std::vector<std::string>& RefusedRuleFolders() const { return refusedRuleFolders_; }

    // The captions and units of the linked wage fields.
    tk::Label* EmployeeWageCaption = nullptr;   // "hrubá mzda zamestnanca", field 6
    tk::Label* EmployeeWageUnit = nullptr;      // "Sk" of field 6
    tk::Label* BusinessIncomeCaption = nullptr; // "príjem SZČO / s.r.o.", field 7
    tk::Label* BusinessIncomeUnit = nullptr;    // "Sk" of field 7
    tk::Label* RecalculateButton = nullptr;     // "Prepočítať"
    // The answer in words, in the free space under "Prepočítať".
    tk::Label* AnswerLabel = nullptr;
    tk::Label* FirstMonthLabel = nullptr;
    tk::Shape* RecalculateButtonFrame = nullptr;

    // The two hidden pictures the indicator icons copy (the icons are IndicatorIcon(1) to
    // IndicatorIcon(5)).
    tk::Image* SingleValuePicture = nullptr;
    tk::Image* PeriodsInUsePicture = nullptr;

    // The number label ("1" to "23") of input n.
    tk::Label* NumberLabel(int number) const { return numberLabels_[number]; }

    // ---------------------------------------------------------------- handlers

    void FormCreate();
    void FormActivate();
    void InputButtonClicked();
    void OutputsTogetherButtonClicked();
    void NumbersButtonClicked();
    void TablesButtonClicked();
    void GraphsButtonClicked();
    void InformationButtonClicked();
    void IncomeButtonClicked();
    void FileButtonClicked();
    // Opens the menu of "Súbor" under the button; from the keyboard (F10, Alt+S) with its
    // first command chosen, so that the arrow keys and Enter work at once.
    void OpenFileMenu(bool fromKeyboard);
    void TilingTimerFired();

    // Typing into input field 1..21.
    void FieldChanged(int number);
    // The linked wage fields 6 and 7: the focus comes or goes, a key goes down, a click
    // (field 7 only).
    void WageFieldEntered(int number);
    void WageFieldExited(int number);
    void WageFieldKeyDown(int number, int key);
    void WageFieldClicked(int number);
    void FirstPillarOnlyClicked();
    void SecondPillarClicked();
    void RecalculateClicked();
    // Another item of the rule-set drop-down: the model takes the set, then recalculates.
    void RulesChosen();
    // The table icon of indicator 1..5.
    void IndicatorIconClicked(int indicator);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A new size of the answer or of the note under it places them anew (PlaceAnswer).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TInputView: the model tells what changed.
    void ShowFieldText(int number, const std::string& text) override;
    void ShowFieldShade(int number, TFieldShade shade) override;
    void ShowWageCaptionShade(int number, TFieldShade shade) override;
    void ShowIndicatorPeriods(int indicator, bool ownPeriods) override;
    void ShowSecondPillar(bool selected) override;
    void ShowDiffersFromRules(int number, bool differs) override;
    void ShowRules(const TRuleSet& rules) override;
    void ShowTaxRateField(const TRuleSet& rules);
    void ShowFormulaReplacementRate(double rate) override;
    // Field 15 or 16 showing a text of the rules, not its own: read-only, the text written
    // without counting as typing.
    void ShowRulesText(int number, bool shown, const std::string& text);
    void CreateRulesChoice();

    void CreateTopRow();
    void CreateInputForm();
    // One part of the input form in its parent, as its place says; returns the part (a
    // field's edit, whose number label comes before it).
    QWidget* CreateFormPart(QWidget* parent, const TFormPlace& place);
    tk::Label* CreateCaption(QWidget* parent, const TFormPlace& place);
    tk::Label* CreateNumberLabel(QWidget* parent, int number, const std::string& name,
                                 const TBounds& bounds);
    tk::Edit* CreateField(QWidget* parent, const TFormPlace& place);
    tk::Image* CreateIndicatorIcon(QWidget* parent, const TFormPlace& place);

    tk::Form* ResultForm(TResultWindow window) const;
    void ToggleResultWindow(TResultWindow window, tk::Label* button);
    // Whether the outputs-together layout is the one in use ("Výstupy spolu" blue).
    bool OutputsTogether() const { return outputsTogether_; }
    void SwitchLayout(bool fromOutputsTogether);
    void EnterOutputsTogether(bool fromOutputsTogether);
    void ReturnToInput();
    void FitTopRowToResultWindows();
    void TileResultWindows(bool withLegend);

    TInputModel& model_;
    TResultShared& shared_;
    TSharedResultWindows resultWindows_;
    std::array<tk::Label*, 24> numberLabels_{};
    std::array<tk::Edit*, kFieldCount + 1> fieldEdits_{};
    std::array<tk::Image*, kIndicatorCount + 1> indicatorIcons_{};
    std::vector<TRuleSet> ruleSets_;
    std::vector<std::string> refusedRuleFiles_;
    std::vector<std::string> refusedRuleFolders_;
    // The labels showing the currency of the fields of money.
    std::vector<tk::Label*> currencyUnits_;

    // The layout in use: the outputs together, or the input form; the colours of "Výstupy
    // spolu" and "Vstupné údaje" follow it.
    bool outputsTogether_ = false;
    // Top and left of the numbers, graphs and tables windows when the outputs-together
    // layout was entered; leaving it puts them back.
    int savedNumbersTop_ = 0;
    int savedNumbersLeft_ = 0;
    int savedGraphsTop_ = 0;
    int savedGraphsLeft_ = 0;
    int savedTablesTop_ = 0;
    int savedTablesLeft_ = 0;
    // The runs of the answer's sweep and of its entered income, kept while only the result
    // windows' controls change, so that moving a slider runs no income again.
    TAnswerCache answers_;
    std::size_t lastAnswerRuns_ = 0;
};

} // namespace zev
