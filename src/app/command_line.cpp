/*
 * Turns the program's arguments into one of four outcomes: start, show help, show version or
 * refuse. A command line is judged twice. Before any application object exists, Qt's own options
 * are filtered out by a local table and the rest is parsed, so that help, version and errors can
 * be answered at once. If the outcome is to start, nothing is printed and the caller parses again
 * with the arguments its application object left. Parsing only fills a result; printing and the
 * exit status are kept apart in the answering step.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "zev_version.h"

namespace zev::app {

namespace {

// Qt's own command-line options, as Qt 6 takes them out (with one or two dashes): the
// QCoreApplication's, the QGuiApplication's, the QApplication's and the X11 platform
// plugin's. An option with a value takes the next argument, or is written as NAME=VALUE
// where Qt accepts that.
struct QtOption {
    std::string_view name; // with one dash
    bool takesValue;
    // Decides whether NAME=VALUE matches: "-style=fusion" is taken out, while
    // "-platform=offscreen" matches no entry and stays in the list.
    bool acceptsEquals;
};
constexpr std::array kQtOptions{
    QtOption{"-qmljsdebugger", true, true},
    QtOption{"-platform", true, false},
    QtOption{"-platformpluginpath", true, false},
    QtOption{"-platformtheme", true, false},
    QtOption{"-plugin", true, false},
    QtOption{"-qwindowgeometry", true, false},
    QtOption{"-qwindowtitle", true, false},
    QtOption{"-qwindowicon", true, false},
    QtOption{"-geometry", true, false},
    QtOption{"-title", true, false},
    QtOption{"-icon", true, false},
    QtOption{"-session", true, true},
    QtOption{"-style", true, true},
    QtOption{"-stylesheet", true, true},
    QtOption{"-display", true, false},
    QtOption{"-name", true, false},
    QtOption{"-visual", true, false},
    QtOption{"-reverse", false, false},
    QtOption{"-testability", false, false},
    QtOption{"-widgetcount", false, false},
    QtOption{"-nograb", false, false},
    QtOption{"-dograb", false, false},
    QtOption{"-qdevel", false, false},
    QtOption{"-qdebug", false, false},
};

} // namespace

// Expects a list already free of Qt's options, because the parser knows only help and version and
// would refuse "-platform" as unknown. The checks run in a fixed order: a parse error wins over
// help, help over version, and both over a surplus of files, so "zev --help a b" still shows the
// help.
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
    // This only describes FILE in the help text; the parser accepts any number of positional
    // arguments, so they are counted below.
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A scenario file (*.zev)."),
                                 QStringLiteral("[FILE]"));

    // The action starts as Run, so the path that reaches the end has only the file to fill in.
    CommandLine result;
    const QString usage = QStringLiteral("Try '%1 --help' for more information.")
                              .arg(QCoreApplication::applicationName());
    // parse() reports an error by returning false, whereas process() would print and exit by
    // itself.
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
                      QCoreApplication::applicationVersion() + QLatin1Char('\n') +
                      QString::fromUtf8(kLicenceNotice);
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

// Example: "zev -style fusion a.zev" becomes "zev a.zev", and "zev -style=fusion a.zev" gives the
// same.
QStringList WithoutQtOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The program's own name is kept even if it begins with a dash.
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        // Dropping one of two dashes lets "--style" match the table's "-style".
        const QString name = argument.startsWith(QStringLiteral("--")) ? argument.mid(1) : argument;
        const auto* const option =
            std::find_if(kQtOptions.begin(), kQtOptions.end(), [&](const QtOption& candidate) {
                const QLatin1String optionName(candidate.name.data(),
                                               static_cast<qsizetype>(candidate.name.size()));
                // The size test keeps the index in range, and the '=' test tells "-stylesheet=x"
                // from "-style", which is its prefix.
                return name == optionName ||
                       (candidate.acceptsEquals && name.startsWith(optionName) &&
                        name.size() > optionName.size() && name[optionName.size()] == u'=');
            });
        // An option written with '=' is longer than its table name, so it enters neither branch:
        // it is dropped and the next argument is left alone.
        if (option == kQtOptions.end()) {
            kept << argument;
        } else if (option->takesValue &&
                   name.size() == static_cast<qsizetype>(option->name.size())) {
            // The value is the next argument; Qt leaves the option when there is none.
            if (i + 1 < arguments.size())
                ++i;
            else
                kept << argument;
        }
    }
    return kept;
}

std::optional<int> AnswerWithoutDisplay(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Returning here leaves no application object behind, so the caller can create its own; Qt
    // allows only one at a time.
    if (ParseCommandLine(WithoutQtOptions(arguments)).action == CommandLine::Action::Run)
        return std::nullopt;
    // A core application object, which needs no display, for the help text: it names the
    // program as it was called, from the application object's arguments.
    const QCoreApplication app(argc, argv);
    return Answer(ParseCommandLine(WithoutQtOptions(QCoreApplication::arguments())));
}

int Answer(const CommandLine& commandLine)
{
    // The texts carry their own line ends, since fputs adds none.
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        std::fputs(qPrintable(commandLine.text), stdout);
        return 0;
    case CommandLine::Action::Refuse:
    case CommandLine::Action::Run:
        break;
    }
    std::fputs(qPrintable(commandLine.text), stderr);
    return 2;
}

} // namespace zev::app
