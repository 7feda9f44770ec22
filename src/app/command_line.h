#pragma once

// zev's command line: zev [--help] [--version] [FILE]. Qt's own options (-platform, ...) are
// taken out by the application object before it is read.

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

} // namespace zev::app
