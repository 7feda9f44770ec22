// main() of the window test executables: one application object for all tests, offscreen
// unless QT_QPA_PLATFORM says otherwise, with the error recorder as its error handler.

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include "toolkit/application.h"
#include "window_test_fixture.h"

namespace zev::test {

ErrorRecorder& Errors()
{
    static ErrorRecorder recorder;
    return recorder;
}

} // namespace zev::test

namespace {

// The offscreen platform cannot raise windows or pass size hints and says so each time;
// everything else Qt says goes to the default output.
QtMessageHandler defaultMessageHandler = nullptr;

void FilterPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultMessageHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultMessageHandler = qInstallMessageHandler(FilterPlatformNotes);
    ::testing::InitGoogleTest(&argc, argv);
    zev::tk::Application app(argc, argv);
    app.SetErrorHandler([](const std::string& message) { zev::test::Errors().Record(message); });
    return RUN_ALL_TESTS();
}
