#pragma once

// zev's command line: zev [--help] [--version] [FILE]. Qt's own options (-platform, ...) are
// taken out by the GUI application object before it is read; --help, --version and wrong
// command lines are answered before that object exists, since creating it needs a display.

#include <QString>
#include <QStringList>
#include <optional>

namespace zev::app {

struct CommandLine {
    enum class Action {
        Run,         // start the program
        ShowHelp,    // print text on standard output, exit 0
        ShowVersion, // print text on standard output, exit 0
        Refuse,      // print text on standard error, exit 2
    };
    Action action = Action::Run;
    // The help or version text, or the reason for refusing the command line.
    QString text;
    // The scenario file named on the command line (the desktop entry passes the file the
    // user opened); the program opens it once its main window is shown.
    std::optional<QString> scenarioFile;
};

// Reads the arguments of the application object (the first is the program itself). The
// application name and version must be set.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments as the GUI application object leaves them: Qt's own options (-platform NAME,
// -style NAME, -reverse, ..., also written with two dashes) taken out the way QCoreApplication,
// QGuiApplication, QApplication and the X11 platform plugin take them out.
QStringList WithoutQtOptions(const QStringList& arguments);

// Answers a command line that does not start the program (--help, --version, a wrong one)
// without creating the GUI application object: prints the answer and returns the exit
// status. Returns nothing when the program is to start. The application name and version
// must be set.
std::optional<int> AnswerWithoutDisplay(int& argc, char** argv);

// Prints the help or version text on standard output (status 0) or the reason for refusing
// the command line on standard error (status 2); returns the status. The action must not be
// Run.
int Answer(const CommandLine& commandLine);

} // namespace zev::app
