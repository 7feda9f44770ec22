// The desktop program zev: the application object, the seven windows, the event loop.
//
// Setting ZEV_QUIT_AFTER_START=1 in the environment makes the program quit as soon as the
// event loop has started, with the main window shown: the tests of the installed program use
// it to check that zev starts.

#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/identity.h"
#include "app/qt_translations.h"
#include "toolkit/application.h"
#include "ui/program.h"

int main(int argc, char** argv)
{
    // --help, --version and wrong command lines are answered before the GUI application
    // object exists: creating it needs a display.
    zev::app::SetUpNameAndVersion();
    if (const std::optional<int> status = zev::app::AnswerWithoutDisplay(argc, argv))
        return *status;

    zev::tk::Application app(argc, argv);
    zev::app::SetUpIdentity();
    if (!zev::app::InstallQtTranslations(app))
        qWarning("Qt's Slovak catalogue qtbase_sk.qm is missing (Debian package "
                 "qt6-translations-l10n); Qt's own texts stay in English.");

    // Read again as the application object left it, which took out Qt's own options.
    const zev::app::CommandLine commandLine = zev::app::ParseCommandLine(app.arguments());
    if (commandLine.action != zev::app::CommandLine::Action::Run)
        return zev::app::Answer(commandLine);

    auto program = std::make_unique<zev::TProgram>();
    if (qEnvironmentVariableIntValue("ZEV_QUIT_AFTER_START") == 1)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return program->Run(commandLine.scenarioFile ? commandLine.scenarioFile->toStdString()
                                                 : std::string());
}
