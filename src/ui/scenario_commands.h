#pragma once

// The scenario commands of the desktop program: new, open, save, save as, the last five files,
// the main window's title with the file's name and a mark for unsaved changes, and the
// question "Uložiť zmeny?" before a changed scenario is left. The scenario counts as
// changed when what the user has entered (the fields, the periods, the pension scheme and
// every result window's controls) differs from the file last opened or saved, or, before
// any file, from the start of the program. Without a file the title is the program's own.

#include "flow/input_model.h"
#include "flow/scenario.h"
#include "ui/result_window_controls.h"

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QPoint;
class QTimer;

namespace zev {

class MainWindow;

// The id of the rule set the user last chose in the main window's drop-down, kept in the
// settings beside the last files ("" before the first choice); settingsFile as for
// TScenarioCommands.
std::string RememberedRules(const std::string& settingsFile);
void RememberRules(const std::string& settingsFile, const std::string& id);
// The file of the settings: settingsFile, or the user's own when it is empty.
std::string SettingsFilePath(const std::string& settingsFile);
// Why the settings file cannot be used ("" when it can, or does not exist yet): a FIFO, a
// device or a folder in its place is never opened, and the program keeps no settings then.
std::string SettingsFileProblem(const std::string& settingsFile);

class TScenarioCommands : public QObject {
    Q_OBJECT
public:
    // settingsFile: where the list of the last files is kept; empty for the user's own
    // settings of the program.
    TScenarioCommands(MainWindow& main, TInputModel& model, TResultShared& shared,
                      std::string settingsFile = {});
    ~TScenarioCommands() override;

    // The answers to "Uložiť zmeny?".
    enum class TAnswer { Save, Discard, Cancel };

    // Seams for the dialogs, so that tests can answer them: the file to open or to save to
    // ("" when the user cancels), and the answer to the question.
    std::function<std::string(bool forSaving)> ChooseFile;
    std::function<TAnswer()> AskToSave;

    // Ctrl+N: first the question for a changed scenario, then everything entered goes back
    // to the start of the program (fields, periods, pension scheme, the result windows'
    // controls), without a file, and the program recalculates.
    void New();
    // Ctrl+O: asks for a file, then opens it.
    void Open();
    // Opens the file: first the question for a changed scenario, then the file is read and
    // checked (a refused file changes nothing), put into the fields and the period tables,
    // recalculated, and the result windows get their controls back, all of them also when
    // the recalculation fails (its failure is thrown afterwards).
    void OpenFile(const std::string& path);
    // Ctrl+S: to the scenario's file, or as Ctrl+Shift+S the first time. False when nothing
    // was saved (cancelled).
    bool Save();
    // Ctrl+Shift+S: asks for a name (".zev" is added when it has no extension), then saves.
    bool SaveAs();
    // Whether the program may leave the scenario (close, open another): asks when the
    // scenario has unsaved changes, with a file or without. False when the user cancels or
    // saving fails.
    bool MayLeave();

    const std::string& FilePath() const { return path_; }
    // Whether what the user has entered differs from the file or the start.
    bool Modified() const;
    // Whether the input (everything but the result windows' controls) is that of the
    // scenario's file as opened or saved; false without a file.
    bool InputIsTheFiles() const;
    // Run around every recalculation. Before: whether the recalculation keeps the result
    // windows' base years (InputIsTheFiles). After: a recalculation of an unchanged input
    // writes what it derives from the fields (the linked wage field, the single periods)
    // into the input; that is no change of the user's, so it becomes part of what is kept.
    bool BeforeRecalculation();
    void AfterRecalculation();
    std::vector<std::string> RecentFiles() const;
    // The main window's caption now.
    std::string Title() const;
    // Brings the caption up to date (run by a timer while a file is open).
    void UpdateTitle();
    // The menu of "Súbor" (also the context menu of the main window's free area): new,
    // open, save, save as, the last files; the exports of the result windows and of the
    // comparison, each opening its window first when it is not open (as its button does);
    // and the information window. A new menu each time, deleted when it closes.
    QMenu* Menu();
    // The captions of the menu's exports, in its order; the comparison's are named by what
    // it runs along ("Porovnanie podľa rastu miezd: uložiť obrázok…").
    std::vector<std::string> ExportCaptions() const;

private:
    // Opens the file without asking first.
    void Load(const std::string& path);
    // After a scenario was put into the model: recalculates and gives the result windows the
    // scenario's controls, also when the recalculation fails (a base year outside the
    // sliders' range then fits as fitAfterFailure says), so that what the program shows is
    // what the scenario holds; then that is the saved state and the title follows. The first
    // failure is thrown after all of it.
    void ShowAppliedScenario(const std::array<TWindowControls, 3>& windows,
                             TBaseYearFit fitAfterFailure);
    TScenario Capture() const;
    void SaveTo(const std::string& path);
    void Remember(const std::string& path);
    void ShowMenu(const QPoint& at);
    // The menu's "Informácie" (F1): shows the information window, or brings it to the front.
    void ShowInformation();
    // The menu's export with the index in ExportCaptions.
    void Export(int index);

    MainWindow& main_;
    TInputModel& model_;
    TResultShared& shared_;
    std::string settingsFile_;
    std::string path_;            // the scenario's file, empty without one
    TScenario saved_;             // what the file holds, or the start without a file
    TScenario start_;             // what the program starts with
    bool inputUnchanged_ = false; // at the start of the running recalculation
    QTimer* titleTimer_ = nullptr;
};

} // namespace zev
