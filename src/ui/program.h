#pragma once

// The program: the engine's state, the input flow, the result windows' shared state and the seven
// windows, created at start in a fixed order and connected to one another. The application
// object must exist first; the program lives until the event loop ends.

#include <QPointer>
#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "flow/input_model.h"
#include "ui/result_window_controls.h"

class QMessageBox;

namespace zev {

class MainWindow;
class PeriodEditor;
class NumbersWindow;
class GraphsWindow;
class LegendWindow;
class TablesWindow;
class InformationWindow;
class TScenarioCommands;
class IncomeWindow;

// The application title, the same text as the main window's caption.
inline constexpr const char* kApplicationTitle = "ZEV - Tervanik";

class TProgram {
public:
    // Sets the application title and creates the windows, each running its creation
    // handler; the main window is the application's main form. No window is shown yet.
    // settingsFile: where the last scenario files and the last chosen rule set are kept
    // (empty: the user's settings). The program starts under the set the user chose last
    // (the default set before the first choice, or when that set is offered no more).
    explicit TProgram(std::string settingsFile = {});
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // Shows the main window, reports the refused rule files, opens the scenario file when
    // one is given, and runs the event loop until the main window is closed.
    int Run(const std::string& scenarioFile = {});

    // The user's rule files that were refused at the start, reported once without waiting
    // for the user: a notice beside the main window that names the first of them and the
    // page "Pravidlá" of the information window, which lists them all. Nothing when none.
    void ShowRefusedRuleFiles();
    // The notice while it is open.
    QMessageBox* RefusedRuleFilesNotice() const;
    // The notice's text: the refused files under the folder of each, the first few of them.
    std::string RefusedRuleFilesText() const;
    // A settings file that cannot be used (a FIFO, a device or a folder in its place) is
    // never opened: the program starts without the last files and the chosen rule set, and
    // says so in a notice like that of the refused files. Nothing when the file can be used.
    void ShowSettingsProblem();
    QMessageBox* SettingsProblemNotice() const;

    TEngineState& Engine() { return *engine_; }
    TInputModel& Model() { return *model_; }
    TResultShared& Shared() { return *shared_; }

    MainWindow& Main() { return *main_; }
    PeriodEditor& PeriodEditorWindow() { return *periodEditor_; }
    NumbersWindow& Numbers() { return *numbers_; }
    GraphsWindow& Graphs() { return *graphs_; }
    LegendWindow& Legend() { return *legend_; }
    TablesWindow& Tables() { return *tables_; }
    InformationWindow& Information() { return *information_; }
    TScenarioCommands& Scenarios() { return *scenarios_; }
    IncomeWindow& Income() { return *income_; }

private:
    // The seams between the windows, in one place.
    void Connect();
    // Takes the set the user chose last, as if the program had started under it.
    void StartUnderRememberedRules();

    // The state outlives the windows that refer to it.
    std::unique_ptr<TEngineState> engine_;
    std::unique_ptr<TInputModel> model_;
    std::unique_ptr<TResultShared> shared_;

    // Destroyed in the reverse order of creation, after the destructor has hidden them all.
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<PeriodEditor> periodEditor_;
    std::unique_ptr<NumbersWindow> numbers_;
    std::unique_ptr<LegendWindow> legend_;
    std::unique_ptr<GraphsWindow> graphs_;
    std::unique_ptr<TablesWindow> tables_;
    std::unique_ptr<InformationWindow> information_;
    std::unique_ptr<IncomeWindow> income_;
    // The seams Connect fills between the windows and in the shared state: emptied after
    // the scenario commands have gone and before any window goes.
    TRegistration seams_;
    std::unique_ptr<TScenarioCommands> scenarios_;
    std::string settingsFile_;
    QPointer<QMessageBox> refusedNotice_;
    QPointer<QMessageBox> settingsNotice_;
};

} // namespace zev
