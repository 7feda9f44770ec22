/*
 * Keeps a window test from hanging or failing silently: a timer closes modal dialogs, and whatever
 * was closed or reported without the test taking it becomes a failure in TearDown(). The timer
 * fires only while events are processed, be it by a dialog's own loop or by WaitForImpl(). The
 * timed waits, for a condition, a period or an active window, all go through that function.
 */
#include "window_test_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <functional>

namespace zev::test {

std::vector<std::string> ErrorRecorder::Take()
{
    std::vector<std::string> taken;
    taken.swap(messages_);
    return taken;
}

ModalWatchdog::ModalWatchdog()
{
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
}

void ModalWatchdog::Check()
{
    // Each tick handles one dialog; when dialogs are nested, the next one falls to a later tick.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return;
    std::string text = modal->windowTitle().toStdString();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        text += ": " + box->text().toStdString();
        // The program's boxes show texts from files: a box that would read them as markup
        // is named so.
        for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            // A box without an informative text has no such label, so a null here is normal.
            const auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
            if (label != nullptr && label->textFormat() != Qt::PlainText)
                text += " [markup]";
        }
    }
    dialogs_.push_back(text);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

std::vector<std::string> ModalWatchdog::TakeDialogs()
{
    std::vector<std::string> taken;
    taken.swap(dialogs_);
    return taken;
}

void WindowTest::SetUp()
{
    Errors().Clear();
    watchdog_.Start();
}

void WindowTest::TearDown()
{
    watchdog_.Stop();
    for (const std::string& dialog : watchdog_.TakeDialogs())
        ADD_FAILURE() << "unexpected modal dialog: " << dialog;
    for (const std::string& message : Errors().Take())
        ADD_FAILURE() << "unexpected failure reported: " << message;
    ProcessEvents();
}

void WindowTest::ProcessEvents()
{
    // processEvents() leaves out deferred deletes posted at the same loop level, so they are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool WaitForImpl(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // The condition is tested before the deadline, so it gets a last look after the final
        // events, and a timeout of 0 still tests it once.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() returns at once when nothing is pending; the sleep keeps the loop from
        // spinning.
        QThread::msleep(1);
    }
    return true;
}

void WindowTest::Wait(int ms)
{
    WaitForImpl([] { return false; }, ms);
}

bool WindowTest::WaitUntilActive(QWidget& window)
{
    const bool active = WaitForImpl(
        [&] { return QApplication::activeWindow() == &window && window.isActiveWindow(); }, 5000);
    if (!active)
        ADD_FAILURE() << "window " << window.objectName().toStdString() << " did not become active";
    ProcessEvents();
    return active;
}

bool WindowTest::ShowAndActivate(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    return WaitUntilActive(window);
}

bool WindowTest::Activate(QWidget& window)
{
    window.raise();
    window.activateWindow();
    return WaitUntilActive(window);
}

} // namespace zev::test
