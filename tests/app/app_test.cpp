// The start-up pieces of zev: its command line, its identity and Qt's Slovak texts, through
// the same functions main() calls.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "app/command_line.h"
#include "app/identity.h"
#include "app/qt_translations.h"

namespace zev::app {
namespace {

CommandLine Parse(QStringList arguments)
{
    SetUpIdentity();
    arguments.prepend(QStringLiteral("zev"));
    return ParseCommandLine(arguments);
}

TEST(CommandLine, WithoutArgumentsRunsWithoutScenarioFile)
{
    const CommandLine line = Parse({});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_FALSE(line.scenarioFile.has_value());
}

TEST(CommandLine, KeepsTheScenarioFileAndAcceptsAFileNamedLikeAnOptionAfterDashes)
{
    const CommandLine line = Parse({QStringLiteral("/home/jana/plán 2008.zev")});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    ASSERT_TRUE(line.scenarioFile.has_value());
    EXPECT_EQ(*line.scenarioFile, QStringLiteral("/home/jana/plán 2008.zev"));

    const CommandLine dashed = Parse({QStringLiteral("--"), QStringLiteral("--version")});
    EXPECT_EQ(dashed.action, CommandLine::Action::Run);
    EXPECT_EQ(dashed.scenarioFile, QStringLiteral("--version"));
}

TEST(CommandLine, RefusesUnknownOptionsAndMoreThanOneFile)
{
    const CommandLine unknown = Parse({QStringLiteral("--bogus")});
    EXPECT_EQ(unknown.action, CommandLine::Action::Refuse);
    EXPECT_TRUE(unknown.text.contains(QStringLiteral("bogus"))) << qPrintable(unknown.text);
    EXPECT_TRUE(unknown.text.contains(QStringLiteral("zev --help"))) << qPrintable(unknown.text);
    EXPECT_FALSE(unknown.scenarioFile.has_value());

    const CommandLine two = Parse({QStringLiteral("a.zev"), QStringLiteral("b.zev")});
    EXPECT_EQ(two.action, CommandLine::Action::Refuse);
    EXPECT_TRUE(two.text.contains(QStringLiteral("not 2"))) << qPrintable(two.text);
    EXPECT_FALSE(two.scenarioFile.has_value());
}

TEST(CommandLine, HelpAndVersionWinOverAFile)
{
    const CommandLine help = Parse({QStringLiteral("a.zev"), QStringLiteral("--help")});
    EXPECT_EQ(help.action, CommandLine::Action::ShowHelp);
    for (const char* item : {"-h, --help", "-v, --version", "[FILE]", "scenario file"})
        EXPECT_TRUE(help.text.contains(QLatin1String(item))) << item << "\n"
                                                             << qPrintable(help.text);
    // Qt's own options are no part of zev's help.
    EXPECT_FALSE(help.text.contains(QStringLiteral("--help-all"))) << qPrintable(help.text);
    EXPECT_EQ(Parse({QStringLiteral("-h")}).action, CommandLine::Action::ShowHelp);

    const CommandLine version = Parse({QStringLiteral("-v"), QStringLiteral("a.zev")});
    EXPECT_EQ(version.action, CommandLine::Action::ShowVersion);
    // The name and version, then the licence: GNU GPL version 3 or later.
    EXPECT_TRUE(version.text.startsWith(QStringLiteral("zev " ZEV_TEST_PROJECT_VERSION "\n")))
        << qPrintable(version.text);
    EXPECT_TRUE(version.text.contains(QStringLiteral("GNU GPL version 3 or later")))
        << qPrintable(version.text);
}

// The command line is read before the GUI application object exists, so Qt's own options are
// taken out by hand as that object would take them out.
TEST(CommandLine, TakesOutQtsOwnOptionsAsTheApplicationObjectWould)
{
    struct Case {
        QStringList arguments;
        QStringList expected;
    };
    const QString file = QStringLiteral("plan.zev");
    const QString version = QStringLiteral("--version");
    const Case cases[] = {
        // Options with a value take the next argument, with one dash or two.
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), version}, {version}},
        {{QStringLiteral("--platform"), QStringLiteral("offscreen"), file}, {file}},
        {{file, QStringLiteral("-style"), QStringLiteral("fusion")}, {file}},
        {{QStringLiteral("-display"), QStringLiteral(":1"), QStringLiteral("-name"),
          QStringLiteral("zev2"), file},
         {file}},
        // The value does not look like an option, and is taken whatever it is.
        {{QStringLiteral("-qwindowtitle"), QStringLiteral("--help"), file}, {file}},
        // NAME=VALUE where Qt accepts it, and only there.
        {{QStringLiteral("-style=fusion"), QStringLiteral("--stylesheet=a.qss"), file}, {file}},
        {{QStringLiteral("-platform=offscreen")}, {QStringLiteral("-platform=offscreen")}},
        // Options without a value.
        {{QStringLiteral("-reverse"), QStringLiteral("--widgetcount"), version}, {version}},
        // A missing value leaves the option, which is then refused.
        {{file, QStringLiteral("-style")}, {file, QStringLiteral("-style")}},
        // Our own options, unknown ones, files and near misses stay.
        {{QStringLiteral("-h"), QStringLiteral("--bogus"), QStringLiteral("-styles"), file},
         {QStringLiteral("-h"), QStringLiteral("--bogus"), QStringLiteral("-styles"), file}},
        // A file that is named like an option's value stays when it is no value.
        {{QStringLiteral("offscreen")}, {QStringLiteral("offscreen")}},
    };
    for (const Case& c : cases) {
        QStringList arguments = c.arguments;
        arguments.prepend(QStringLiteral("zev"));
        QStringList expected = c.expected;
        expected.prepend(QStringLiteral("zev"));
        EXPECT_EQ(WithoutQtOptions(arguments), expected) << qPrintable(arguments.join(u' '));
    }
    // The program itself is never taken out, whatever it is called.
    EXPECT_EQ(WithoutQtOptions({QStringLiteral("-reverse")}),
              QStringList{QStringLiteral("-reverse")});
}

TEST(Identity, NamesTheProgramItsDesktopEntryAndGivesEveryWindowTheIcon)
{
    SetUpIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("zev"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(ZEV_TEST_PROJECT_VERSION));
    EXPECT_EQ(QCoreApplication::organizationDomain(), QStringLiteral("zev.sk"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("sk.zev.Zev"));

    // Both renderings are in the program's resources.
    const QList<QSize> sizes = ApplicationIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));

    // A window without an icon of its own shows the program's.
    QWidget window;
    EXPECT_EQ(window.windowIcon().availableSizes(), ApplicationIcon().availableSizes());
    EXPECT_EQ(window.windowIcon().pixmap(48).toImage(), ApplicationIcon().pixmap(48).toImage());
}

class QtTranslations : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InstallQtTranslations(*qApp)); }
};

TEST_F(QtTranslations, TheEditContextMenuSpeaksSlovak)
{
    QLineEdit edit(QStringLiteral("123"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("&Kopírovať"))) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("V&ložiť"))) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("Vybrať všetko"))) << qPrintable(texts.join(u'|'));
}

TEST_F(QtTranslations, MessageBoxButtonsSpeakSlovak)
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel |
                           QMessageBox::Close);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("Án&o"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nie"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Zrušiť"));
    EXPECT_EQ(box.button(QMessageBox::Close)->text(), QStringLiteral("Zavrieť"));
}

TEST_F(QtTranslations, FileDialogSpeaksSlovakAndOtherTextsStayUntouched)
{
    EXPECT_EQ(QFileDialog::tr("Look in:"), QStringLiteral("Hľadať v:"));
    // Only the button texts are taken from their former context.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Look in:"),
              QStringLiteral("Look in:"));
    EXPECT_EQ(QCoreApplication::translate("ZevNoSuchContext", "Cancel"), QStringLiteral("Cancel"));
}

} // namespace
} // namespace zev::app
