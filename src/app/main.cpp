// The desktop program zev: the application object, the seven windows, the event loop.
//
// Setting ZEV_QUIT_AFTER_START=1 in the environment makes the program quit as soon as the
// event loop has started, with the main window shown: the tests of the installed program use
// it to check that zev starts.

#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/identity.h"
#include "app/qt_translations.h"
#include "toolkit/application.h"
#include "ui/program.h"

int main(int argc, char** argv)
{
    zev::tk::Application app(argc, argv);
    zev::app::SetUpIdentity();
    if (!zev::app::InstallQtTranslations(app))
        qWarning("Qt's Slovak catalogue qtbase_sk.qm is missing (Debian package "
                 "qt6-translations-l10n); Qt's own texts stay in English.");

    const zev::app::CommandLine commandLine = zev::app::ParseCommandLine(app.arguments());
    switch (commandLine.action) {
    case zev::app::CommandLine::Action::ShowHelp:
    case zev::app::CommandLine::Action::ShowVersion:
        std::fputs(qPrintable(commandLine.text), stdout);
        return 0;
    case zev::app::CommandLine::Action::Refuse:
        std::fputs(qPrintable(commandLine.text), stderr);
        return 2;
    case zev::app::CommandLine::Action::Run:
        break;
    }

    auto program = std::make_unique<zev::TProgram>();
    if (qEnvironmentVariableIntValue("ZEV_QUIT_AFTER_START") == 1)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return program->Run(commandLine.scenarioFile ? commandLine.scenarioFile->toStdString()
                                                 : std::string());
}
