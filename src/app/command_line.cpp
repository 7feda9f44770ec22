#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace zev::app {

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "ZEV compares the income and the pension of an employee, a sole trader and the owner "
        "of a one-person company over a working life and the retirement after it."));
    // Our own help option rather than addHelpOption(), which also offers --help-all, a list of
    // Qt's options that only QCommandLineParser::process() can print.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A scenario file (*.zev)."),
                                 QStringLiteral("[FILE]"));

    CommandLine result;
    const QString usage = QStringLiteral("Try '%1 --help' for more information.")
                              .arg(QCoreApplication::applicationName());
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Refuse;
        result.text = parser.errorText() + QLatin1Char('\n') + usage + QLatin1Char('\n');
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::ShowHelp;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowVersion;
        result.text = QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.action = CommandLine::Action::Refuse;
        result.text = QStringLiteral("Only one FILE can be opened, not %1.\n").arg(files.size()) +
                      usage + QLatin1Char('\n');
        return result;
    }
    if (!files.isEmpty())
        result.scenarioFile = files.front();
    return result;
}

} // namespace zev::app
