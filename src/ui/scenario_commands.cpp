#include "ui/scenario_commands.h"

#include "base/failure.h"
#include "engine/rule_set.h"
#include "toolkit/application.h"
#include "toolkit/commands.h"
#include "ui/income_window.h"
#include "ui/information_window.h"
#include "ui/main_window.h"
#include "ui/picture_export.h"
#include "ui/program.h"
#include "views/assumption_text.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

namespace zev {

namespace {

constexpr int kRecentFileCount = 5;
constexpr int kTitleInterval = 250; // ms
const char* const kRecentFilesKey = "recentFiles";
const char* const kRulesKey = "rules";

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

// Whether two scenarios hold the same input, the result windows' controls aside.
bool SameInput(TScenario a, const TScenario& b)
{
    a.Windows = b.Windows;
    a.Sweep = b.Sweep;
    return a == b;
}

// The settings, or none when the file cannot be used (see SettingsFileProblem): reading a
// FIFO or a device would block the program, so such a file is never opened.
std::unique_ptr<QSettings> OpenSettings(const std::string& file)
{
    if (!SettingsFileProblem(file).empty())
        return nullptr;
    return std::make_unique<QSettings>(ToQt(SettingsFilePath(file)), QSettings::IniFormat);
}

} // namespace

std::string SettingsFilePath(const std::string& settingsFile)
{
    if (!settingsFile.empty())
        return settingsFile;
    // Where QSettings("ZEV", "zev") keeps the user's settings, named here rather than found
    // by opening them, and named by hand, so that the place does not follow the
    // application's title.
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            "/ZEV/zev.conf")
        .toStdString();
}

std::string SettingsFileProblem(const std::string& settingsFile)
{
    const std::string path = SettingsFilePath(settingsFile);
    const QFileInfo info(ToQt(path));
    // A file that does not exist yet is written at the first choice; a link to a regular
    // file is one.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isFile())
        return {};
    return "Súbor nastavení " + path +
           " nie je obyčajný súbor; program ho nečíta ani doň nezapisuje, a tak si tentoraz "
           "nepamätá posledné súbory ani zvolené pravidlá.";
}

std::string RememberedRules(const std::string& settingsFile)
{
    const auto settings = OpenSettings(settingsFile);
    return settings ? settings->value(kRulesKey).toString().toStdString() : std::string();
}

void RememberRules(const std::string& settingsFile, const std::string& id)
{
    if (const auto settings = OpenSettings(settingsFile))
        settings->setValue(kRulesKey, ToQt(id));
}

TScenarioCommands::TScenarioCommands(MainWindow& main, TInputModel& model, TResultShared& shared,
                                     std::string settingsFile)
    : main_(main), model_(model), shared_(shared), settingsFile_(std::move(settingsFile))
{
    ChooseFile = [this](bool forSaving) {
        const QString filter = "Scenáre ZEV (*.zev)";
        const QString folder = path_.empty() ? QString() : QFileInfo(ToQt(path_)).absolutePath();
        const QString chosen =
            forSaving ? QFileDialog::getSaveFileName(&main_, "Uložiť scenár", ToQt(path_), filter)
                      : QFileDialog::getOpenFileName(&main_, "Otvoriť scenár", folder, filter);
        return chosen.toStdString();
    };
    AskToSave = [this] {
        QMessageBox box(QMessageBox::Question, ToQt(kApplicationTitle), "Uložiť zmeny?",
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &main_);
        box.setInformativeText(
            ToQt(path_.empty() ? std::string("Zadané údaje nie sú uložené v žiadnom súbore.")
                               : "Scenár " + FileNameOf(path_) + " má neuložené zmeny."));
        // The file's name is shown as it is, never read as markup (after the informative
        // text, so that its label takes the format too).
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save:
            return TAnswer::Save;
        case QMessageBox::Discard:
            return TAnswer::Discard;
        default:
            return TAnswer::Cancel;
        }
    };

    // The commands work from every window of the program.
    const std::pair<QKeySequence, std::function<void()>> shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), [this] { New(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Open(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); }},
        {QKeySequence(Qt::Key_F1), [this] { ShowInformation(); }},
    };
    for (const auto& keysAndCommand : shortcuts) {
        const std::function<void()>& command = keysAndCommand.second;
        auto* shortcut = new QShortcut(keysAndCommand.first, &main_);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [command] { tk::RunHandler(command); });
    }

    // The main window has no menu bar: the commands are in the menu of its label-button
    // "Súbor", and the same menu is the context menu of its free area.
    main_.FileMenu = [this] { return Menu(); };
    main_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&main_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowMenu(at); });

    // Before any file, the start is what is kept; "Nový" goes back to it.
    start_ = Capture();
    saved_ = start_;

    titleTimer_ = new QTimer(this);
    titleTimer_->setInterval(kTitleInterval);
    connect(titleTimer_, &QTimer::timeout, this, [this] { UpdateTitle(); });
}

TScenarioCommands::~TScenarioCommands()
{
    main_.FileMenu = nullptr;
}

TScenario TScenarioCommands::Capture() const
{
    TScenario scenario = CaptureScenario(model_, WindowControls(shared_));
    if (main_.IncomeComparison != nullptr)
        scenario.Sweep = main_.IncomeComparison->SweepChoice();
    return scenario;
}

bool TScenarioCommands::Modified() const
{
    return !(Capture() == saved_);
}

bool TScenarioCommands::InputIsTheFiles() const
{
    return !path_.empty() && SameInput(Capture(), saved_);
}

bool TScenarioCommands::BeforeRecalculation()
{
    inputUnchanged_ = SameInput(Capture(), saved_);
    return InputIsTheFiles();
}

void TScenarioCommands::AfterRecalculation()
{
    if (!inputUnchanged_)
        return;
    inputUnchanged_ = false;
    TScenario now = Capture();
    now.Windows = saved_.Windows;
    now.Sweep = saved_.Sweep;
    saved_ = now;
}

std::string TScenarioCommands::Title() const
{
    std::string program = ProgramTitle(model_.Engine().Rules);
    if (path_.empty())
        return program;
    return program + " - " + FileNameOf(path_) + (Modified() ? " *" : "");
}

void TScenarioCommands::UpdateTitle()
{
    const std::string title = Title();
    if (main_.Caption() != title)
        main_.SetCaption(title);
}

void TScenarioCommands::New()
{
    if (!MayLeave())
        return;
    ApplyScenario(model_, start_);
    if (main_.IncomeComparison != nullptr)
        main_.IncomeComparison->SetSweepChoice(start_.Sweep);
    path_.clear();
    saved_ = start_;
    titleTimer_->stop();
    UpdateTitle();
    // As after opening a file: the windows show the start's results and get the start's
    // controls, also when the recalculation fails (its failure is reported afterwards).
    ShowAppliedScenario(start_.Windows, TBaseYearFit::NearestEnd);
}

void TScenarioCommands::Open()
{
    if (!MayLeave())
        return;
    const std::string path = ChooseFile(false);
    if (!path.empty())
        Load(path);
}

void TScenarioCommands::OpenFile(const std::string& path)
{
    if (MayLeave())
        Load(path);
}

void TScenarioCommands::Load(const std::string& path)
{
    // Read and checked whole before anything changes.
    const TScenario scenario = LoadScenarioFile(path);
    ApplyScenario(model_, scenario);
    if (main_.IncomeComparison != nullptr)
        main_.IncomeComparison->SetSweepChoice(scenario.Sweep);
    path_ = path;
    saved_ = scenario;
    Remember(path);
    titleTimer_->start();
    // From here on the file is applied whole, whatever fails: a failing recalculation
    // leaves the windows their earlier results, but every control gets the file's setting
    // (a base year outside the sliders' earlier range widens it), so that saving writes
    // back what the file holds.
    ShowAppliedScenario(scenario.Windows, TBaseYearFit::WidenedRange);
}

void TScenarioCommands::ShowAppliedScenario(const std::array<TWindowControls, 3>& windows,
                                            TBaseYearFit fitAfterFailure)
{
    std::optional<Failure> failure;
    try {
        main_.Recalculate();
    } catch (const Failure& failed) {
        failure = failed;
    }
    try {
        SetWindowControls(shared_, windows, failure ? fitAfterFailure : TBaseYearFit::NearestEnd);
    } catch (const Failure& failed) {
        if (!failure)
            failure = failed;
    }
    // What the program shows now is what the scenario holds.
    saved_ = Capture();
    UpdateTitle();
    if (failure)
        throw *failure;
}

bool TScenarioCommands::Save()
{
    if (path_.empty())
        return SaveAs();
    SaveTo(path_);
    return true;
}

bool TScenarioCommands::SaveAs()
{
    std::string path = ChooseFile(true);
    if (path.empty())
        return false;
    if (std::filesystem::path(path).extension().empty())
        path += kScenarioExtension;
    SaveTo(path);
    return true;
}

void TScenarioCommands::SaveTo(const std::string& path)
{
    const TScenario scenario = Capture();
    SaveScenarioFile(path, scenario);
    path_ = path;
    saved_ = scenario;
    Remember(path);
    titleTimer_->start();
    UpdateTitle();
}

bool TScenarioCommands::MayLeave()
{
    if (!Modified())
        return true;
    switch (AskToSave()) {
    case TAnswer::Save:
        return Save();
    case TAnswer::Discard:
        return true;
    case TAnswer::Cancel:
        return false;
    }
    return false;
}

std::vector<std::string> TScenarioCommands::RecentFiles() const
{
    std::vector<std::string> files;
    const auto settings = OpenSettings(settingsFile_);
    if (!settings)
        return files;
    for (const QString& file : settings->value(kRecentFilesKey).toStringList())
        files.push_back(file.toStdString());
    return files;
}

void TScenarioCommands::Remember(const std::string& path)
{
    const QString absolute = QFileInfo(ToQt(path)).absoluteFilePath();
    const auto settings = OpenSettings(settingsFile_);
    if (!settings)
        return;
    QStringList files = settings->value(kRecentFilesKey).toStringList();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    settings->setValue(kRecentFilesKey, files);
}

namespace {

// The windows whose contents the menu exports.
enum class TExportWindow { Tables, Numbers, Graphs, Income };

// An export of the menu: its caption there (for the comparison's page "Porovnanie" after
// the comparison's name), the window, the command of the window's context menu that it
// runs and, for the comparison, the page whose picture holds the command.
struct TExport {
    const char* Caption;
    TExportWindow Window;
    int Page;
    const char* Command;
};

constexpr int kNoPage = -1;
constexpr int kComparisonPage = 0;
constexpr int kSensitivityPage = 1;

constexpr TExport kExports[] = {
    {"Tabuľky: uložiť ako CSV…", TExportWindow::Tables, kNoPage, "Uložiť ako CSV…"},
    {"Tabuľky: kopírovať (ako zobrazené)", TExportWindow::Tables, kNoPage, kCopyAsShownCaption},
    {"Tabuľky: kopírovať čísla pre tabuľkový procesor", TExportWindow::Tables, kNoPage,
     kCopyNumbersCaption},
    {"Čísla: kopírovať (ako zobrazené)", TExportWindow::Numbers, kNoPage, kCopyAsShownCaption},
    {"Čísla: kopírovať čísla pre tabuľkový procesor", TExportWindow::Numbers, kNoPage,
     kCopyNumbersCaption},
    {"Graf: uložiť obrázok…", TExportWindow::Graphs, kNoPage, kSavePictureCaption},
    {": uložiť obrázok…", TExportWindow::Income, kComparisonPage, kSavePictureCaption},
    {": uložiť tabuľku ako CSV…", TExportWindow::Income, kComparisonPage, kSaveTableCaption},
    {"Čo rozhoduje: uložiť obrázok…", TExportWindow::Income, kSensitivityPage, kSavePictureCaption},
    {"Čo rozhoduje: uložiť tabuľku ako CSV…", TExportWindow::Income, kSensitivityPage,
     kSaveTableCaption},
};

// Runs the command of the window's (or one of its controls') context menu as a handler
// nested in the running one, so that its failure stops the running handler too.
void RunWindowCommand(QWidget& window, const std::string& caption)
{
    std::vector<QWidget*> owners{&window};
    for (QWidget* child : window.findChildren<QWidget*>())
        owners.push_back(child);
    // A part on the page shown before one on a page behind it (the comparison's two
    // pictures both save a picture).
    for (const bool shownOnly : {true, false}) {
        for (QWidget* owner : owners) {
            if (shownOnly && owner != &window && !owner->isVisibleTo(&window))
                continue;
            const std::vector<std::string> captions = tk::CommandCaptions(*owner);
            if (std::find(captions.begin(), captions.end(), caption) != captions.end()) {
                tk::Nested([&] { tk::RunCommand(*owner, caption); });
                return;
            }
        }
    }
}

} // namespace

std::vector<std::string> TScenarioCommands::ExportCaptions() const
{
    std::vector<std::string> captions;
    for (const TExport& e : kExports) {
        if (e.Page == kComparisonPage)
            captions.push_back((main_.IncomeComparison != nullptr
                                    ? main_.IncomeComparison->ComparisonTitle()
                                    : ComparisonTitle(0)) +
                               e.Caption);
        else
            captions.emplace_back(e.Caption);
    }
    return captions;
}

void TScenarioCommands::ShowInformation()
{
    if (main_.InformationButton != nullptr && !InformationShown(*main_.InformationButton))
        main_.InformationButtonClicked();
    else if (main_.InformationForm != nullptr)
        main_.InformationForm->Show();
}

// What the user sees is what is exported: a window that is not open is opened first, as
// its button in the main window opens it (a recalculation first; when it fails, nothing is
// exported), then its command runs.
void TScenarioCommands::Export(int index)
{
    const TExport& e = kExports[static_cast<std::size_t>(index)];
    tk::Form* window = nullptr;
    std::function<void()> open;
    const auto resultWindow = [this](TResultWindow w) -> tk::Form* {
        TResultView* view = shared_.Views[static_cast<int>(w)];
        return view != nullptr ? &view->Window() : nullptr;
    };
    switch (e.Window) {
    case TExportWindow::Tables:
        window = resultWindow(TResultWindow::Tables);
        open = [this] { main_.TablesButtonClicked(); };
        break;
    case TExportWindow::Numbers:
        window = resultWindow(TResultWindow::Numbers);
        open = [this] { main_.NumbersButtonClicked(); };
        break;
    case TExportWindow::Graphs:
        window = resultWindow(TResultWindow::Graphs);
        open = [this] { main_.GraphsButtonClicked(); };
        break;
    case TExportWindow::Income:
        window = main_.IncomeComparison;
        open = [this] { main_.IncomeButtonClicked(); };
        break;
    }
    if (window == nullptr)
        return;
    if (!window->Visible())
        open();
    if (!window->Visible())
        return;
    // The comparison's export shows its page first: what is saved is what the user sees.
    if (e.Page >= 0 && main_.IncomeComparison != nullptr)
        main_.IncomeComparison->Pages->SetActivePageIndex(e.Page);
    RunWindowCommand(*window, e.Command);
}

QMenu* TScenarioCommands::Menu()
{
    auto* menu = new QMenu(&main_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName("Súbor");
    const auto add = [this, menu](const QString& text, const QKeySequence& keys,
                                  std::function<void()> command) {
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this,
                [command = std::move(command)] { tk::RunHandler(command); });
        return action;
    };
    add("Nový", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { New(); });
    add("Otvoriť…", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Open(); });
    add("Uložiť", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    add("Uložiť ako…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    const std::vector<std::string> recent = RecentFiles();
    if (!recent.empty()) {
        menu->addSeparator();
        for (std::size_t i = 0; i < recent.size(); ++i) {
            const std::string& path = recent[i];
            add(QString("&%1 %2").arg(i + 1).arg(ToQt(FileNameOf(path))), {}, [this, path] {
                OpenFile(path);
            })->setToolTip(ToQt(path));
        }
    }
    menu->addSeparator();
    const std::vector<std::string> exports = ExportCaptions();
    for (int i = 0; i < static_cast<int>(exports.size()); ++i)
        add(ToQt(exports[static_cast<std::size_t>(i)]), {}, [this, i] { Export(i); });
    menu->addSeparator();
    add("Informácie", QKeySequence(Qt::Key_F1), [this] { ShowInformation(); });
    return menu;
}

void TScenarioCommands::ShowMenu(const QPoint& at)
{
    Menu()->popup(main_.mapToGlobal(at));
}

} // namespace zev
