#include "ui/program.h"

#include <QMessageBox>
#include <algorithm>

#include "toolkit/application.h"
#include "ui/graphs_window.h"
#include "ui/income_window.h"
#include "ui/information_window.h"
#include "ui/legend_window.h"
#include "ui/main_window.h"
#include "ui/numbers_window.h"
#include "ui/period_editor.h"
#include "ui/scenario_commands.h"
#include "ui/tables_window.h"

namespace zev {

TProgram::TProgram(std::string settingsFile)
    : engine_(std::make_unique<TEngineState>()), model_(std::make_unique<TInputModel>(*engine_)),
      shared_(std::make_unique<TResultShared>())
{
    tk::Application& app = tk::Application::Instance();
    app.SetTitle(kApplicationTitle);

    // Each window runs its creation handler inside its constructor.
    main_ = std::make_unique<MainWindow>(*model_, *shared_);
    app.SetMainForm(main_.get());
    periodEditor_ = std::make_unique<PeriodEditor>(*model_);
    numbers_ = std::make_unique<NumbersWindow>(*shared_);
    // The graphs window takes its legend at construction, so the legend is created just
    // before it rather than after it; neither creation handler depends on the other.
    legend_ = std::make_unique<LegendWindow>();
    graphs_ = std::make_unique<GraphsWindow>(*shared_, *legend_);
    tables_ = std::make_unique<TablesWindow>(*shared_);
    // The information window places itself under the main window's top.
    information_ = std::make_unique<InformationWindow>(main_->Top());
    income_ = std::make_unique<IncomeWindow>();

    // Before the scenario commands keep the start, which "Nový" returns to.
    settingsFile_ = settingsFile;
    StartUnderRememberedRules();
    scenarios_ =
        std::make_unique<TScenarioCommands>(*main_, *model_, *shared_, std::move(settingsFile));
    Connect();
}

void TProgram::StartUnderRememberedRules()
{
    const std::string id = RememberedRules(settingsFile_);
    // Until the user has chosen a set, a line beside the drop-down names today's law.
    main_->ShowRulesHint(id.empty());
    const std::vector<TRuleSet>& sets = main_->RuleSets();
    const auto rules =
        std::find_if(sets.begin(), sets.end(), [&id](const TRuleSet& set) { return set.Id == id; });
    // A set that is offered no more (a user's file removed) leaves the default in silence.
    if (rules == sets.end() || *rules == model_->Engine().Rules)
        return;
    model_->ChooseRules(*rules);
    // The fields the start derives (the wages of fields 6 and 7) under the set's figures.
    model_->StartUp();
}

TProgram::~TProgram()
{
    // Hide every window while all still exist: hiding runs handlers that reach the others.
    // Then the members go in reverse order: the scenario commands, the seams into the
    // windows, the windows, and last the state they refer to.
    if (main_ != nullptr)
        tk::Application::Instance().SetMainForm(nullptr);
    for (tk::Form* form : std::initializer_list<tk::Form*>{
             income_.get(), information_.get(), tables_.get(), graphs_.get(), legend_.get(),
             numbers_.get(), periodEditor_.get(), main_.get()}) {
        if (form != nullptr)
            form->Hide();
    }
}

void TProgram::Connect()
{
    MainWindow& main = *main_;
    information_->SetRefusedRuleFiles(main.RefusedRuleFiles());
    information_->ShowRules(model_->Engine().Rules);
    seams_.Fill(main.RulesChosenByUser, [this](const TRuleSet& rules) {
        RememberRules(settingsFile_, rules.Id);
        main_->ShowRulesHint(false);
    });
    main.RulesChanged = [this] {
        if (information_ != nullptr)
            information_->ShowRules(model_->Engine().Rules);
        if (scenarios_ != nullptr)
            scenarios_->UpdateTitle();
    };

    // The result windows colour the main window's buttons when they are activated and
    // closed.
    seams_.Fill(shared_->MainButtons[static_cast<int>(TResultWindow::Numbers)], main.NumbersButton);
    seams_.Fill(shared_->MainButtons[static_cast<int>(TResultWindow::Graphs)], main.GraphsButton);
    seams_.Fill(shared_->MainButtons[static_cast<int>(TResultWindow::Tables)], main.TablesButton);

    // The table icons open the period editor; its confirmation goes through the input
    // flow, which shows the indicator's own periods in the main window.
    PeriodEditor& dialog = *periodEditor_;
    seams_.Fill(main.ShowDialogHandler, [&dialog](int indicator) { dialog.Open(indicator); });

    // "Informácie" shows and hides the information window, which keeps the button's colour.
    seams_.Fill(main.InformationForm, information_.get());
    seams_.Fill(information_->InformationButton, main.InformationButton);

    // The tiling timer keeps the legend beside the graphs window.
    seams_.Fill(main.LegendForm, legend_.get());

    // "Podľa príjmu" opens the comparison across incomes, whose activation and closing
    // colour the button like the result windows' buttons; it follows the numbers window.
    IncomeWindow& income = *income_;
    seams_.Fill(main.IncomeComparison, &income);
    income.OnActivate = [&main] { SetButtonColor(main.IncomeButton, kResultWindowOpen); };
    income.OnClose = [&main] { SetButtonColor(main.IncomeButton, kResultWindowClosed); };
    // The comparison's field and ranges are part of the scenario: the title's mark follows.
    income.SweepChoiceChanged = [this] { scenarios_->UpdateTitle(); };
    // The main window shows the comparison's answer while it is open.
    income.AnswerShown = [&main, &income] {
        if (income.Visible())
            main.UpdateAnswer();
    };
    seams_.Fill(shared_->NumbersControlsChanged, [this, &main, &income] {
        if (income.Visible())
            main.UpdateIncomeWindow();
        // A recalculation updates the answer once it is done.
        if (!shared_->Recalculating)
            main.UpdateAnswer();
    });

    // Closing a changed scenario asks whether to save it.
    seams_.Fill(main.CloseQuery, [this] { return scenarios_->MayLeave(); });
    // A scenario's file keeps its base years while its input stays as it is; what a
    // recalculation itself writes into the input is no change of the user's.
    seams_.Fill(shared_->KeepsBaseYears, [this] { return scenarios_->BeforeRecalculation(); });
    seams_.Fill(shared_->Recalculated, [this] { scenarios_->AfterRecalculation(); });
}

std::string TProgram::RefusedRuleFilesText() const
{
    const std::vector<std::string>& refused = main_->RefusedRuleFiles();
    const std::vector<std::string>& folders = main_->RefusedRuleFolders();
    // The first few; a folder of hundreds of bad files must not make a box taller than the
    // screen.
    constexpr std::size_t kListed = 5;
    std::string text =
        "Súbory pravidiel, ktoré program nepoužije (" + std::to_string(refused.size()) + "):\n";
    for (std::size_t i = 0; i < refused.size() && i < kListed; ++i) {
        // The files come folder by folder: each folder is named before its first file.
        if (i == 0 || folders[i] != folders[i - 1])
            text += "\nV priečinku " + folders[i] + ":\n";
        text += refused[i] + "\n";
    }
    if (refused.size() > kListed)
        text += "… a ďalšie (" + std::to_string(refused.size() - kListed) + ")\n";
    text += "\nVšetky sú aj s dôvodmi uvedené v okne „Informácie“ na stránke „Pravidlá“.";
    return text;
}

void TProgram::ShowRefusedRuleFiles()
{
    if (main_->RefusedRuleFiles().empty())
        return;
    const std::string text = RefusedRuleFilesText();

    // Not modal and not waited for: the program goes on starting.
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle),
                                QString::fromStdString(text), QMessageBox::Ok, main_.get());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    refusedNotice_ = box;
}

QMessageBox* TProgram::RefusedRuleFilesNotice() const
{
    return refusedNotice_;
}

void TProgram::ShowSettingsProblem()
{
    const std::string problem = SettingsFileProblem(settingsFile_);
    if (problem.empty())
        return;
    // Like the refused rule files: not modal, and the program goes on starting.
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle),
                                QString::fromStdString(problem), QMessageBox::Ok, main_.get());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    settingsNotice_ = box;
}

QMessageBox* TProgram::SettingsProblemNotice() const
{
    return settingsNotice_;
}

int TProgram::Run(const std::string& scenarioFile)
{
    main_->Show();
    ShowRefusedRuleFiles();
    ShowSettingsProblem();
    if (!scenarioFile.empty())
        tk::RunHandler([&] { scenarios_->OpenFile(scenarioFile); });
    return tk::Application::Instance().exec();
}

} // namespace zev
