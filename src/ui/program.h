#pragma once

// The program: the engine's state, the input flow, the result windows' shared state and the seven windows,
// created at start in their designed order and connected to one another. The application
// object must exist first; the program lives until the event loop ends.

#include <memory>
#include <string>

#include "engine/engine.h"
#include "flow/input_model.h"
#include "results/result_views.h"

namespace zev {

class TMain;
class TDialog;
class TCisla;
class TGraphs;
class TLegenda;
class TTables;
class TVysvetlivky;
class TScenarioCommands;
class TIncomeWindow;

// The application title, the same text as the main window's caption.
inline constexpr const char* kApplicationTitle = "ZEV - Tervanik";

class TProgram {
public:
    // Sets the application title and creates the windows, each running its creation
    // handler; the main window is the application's main form. No window is shown yet.
    // settingsFile: where the last scenario files are listed (empty: the user's settings).
    explicit TProgram(std::string settingsFile = {});
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // Shows the main window, opens the scenario file when one is given, and runs the
    // event loop until the main window is closed.
    int Run(const std::string& scenarioFile = {});

    TEngineState& Engine() { return *engine_; }
    TInputModel& Model() { return *model_; }
    TResultShared& Shared() { return *shared_; }

    TMain& Main() { return *main_; }
    TDialog& Dialog() { return *dialog_; }
    TCisla& Cisla() { return *cisla_; }
    TGraphs& Graphs() { return *graphs_; }
    TLegenda& Legenda() { return *legenda_; }
    TTables& Tables() { return *tables_; }
    TVysvetlivky& Vysvetlivky() { return *vysvetlivky_; }
    TScenarioCommands& Scenarios() { return *scenarios_; }
    TIncomeWindow& Income() { return *income_; }

private:
    // The seams between the windows, in one place.
    void Connect();

    // The state outlives the windows that refer to it.
    std::unique_ptr<TEngineState> engine_;
    std::unique_ptr<TInputModel> model_;
    std::unique_ptr<TResultShared> shared_;

    // Destroyed in the reverse order of creation.
    std::unique_ptr<TMain> main_;
    std::unique_ptr<TDialog> dialog_;
    std::unique_ptr<TCisla> cisla_;
    std::unique_ptr<TLegenda> legenda_;
    std::unique_ptr<TGraphs> graphs_;
    std::unique_ptr<TTables> tables_;
    std::unique_ptr<TVysvetlivky> vysvetlivky_;
    std::unique_ptr<TIncomeWindow> income_;
    std::unique_ptr<TScenarioCommands> scenarios_;
};

} // namespace zev
