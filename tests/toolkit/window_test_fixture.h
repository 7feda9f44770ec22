#pragma once

// The fixture of every window test. The test executable links gui_test_main.cpp, which
// creates the one zev::tk::Application (offscreen unless QT_QPA_PLATFORM says otherwise) and
// installs an error recorder in place of the message box.
//
// WindowTest, for each test:
//  - starts with an empty recorder; a test reads the reported messages with TakeErrors(),
//    and a message it leaves unread fails it;
//  - runs a watchdog that closes any modal dialog that opens (a test never hangs on one) and
//    fails the test for it;
//  - offers ShowAndActivate(), which shows a window and waits until it is the active one
//    (focus events need an active window).

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace zev::test {

// The messages given to the application's error handler, in order.
class ErrorRecorder {
public:
    void Record(const std::string& message) { messages_.push_back(message); }
    const std::vector<std::string>& Messages() const { return messages_; }
    std::vector<std::string> Take();
    void Clear() { messages_.clear(); }

private:
    std::vector<std::string> messages_;
};

// The recorder that gui_test_main.cpp installs as the application's error handler.
ErrorRecorder& Errors();

// Closes every modal dialog that opens while it runs and remembers its title and text.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog();
    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }
    // "title: text" of each dialog closed, in order; clears the list.
    std::vector<std::string> TakeDialogs();

private:
    void Check();

    QTimer timer_;
    std::vector<std::string> dialogs_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The failure messages reported since the test started (or the last call).
    std::vector<std::string> TakeErrors() { return Errors().Take(); }
    // The dialogs the watchdog had to close; taking them accepts them.
    std::vector<std::string> TakeModalDialogs() { return watchdog_.TakeDialogs(); }

    // Shows the window, brings it to the front and waits until it is the active window.
    // Returns false (and the test should stop) when it does not become active in time.
    [[nodiscard]] static bool ShowAndActivate(QWidget& window);
    // Activates an already visible window and waits for it.
    [[nodiscard]] static bool Activate(QWidget& window);
    // Processes pending events (and posted ones, such as deferred deletes).
    static void ProcessEvents();
    // Processes events for the given time.
    static void Wait(int ms);
    // Processes events until the condition holds or the time is up; returns the condition.
    template <class Condition>
    static bool WaitFor(Condition condition, int timeoutMs = 5000);

private:
    static bool WaitUntilActive(QWidget& window);

    ModalWatchdog watchdog_;
};

bool WaitForImpl(const std::function<bool()>& condition, int timeoutMs);

template <class Condition>
bool WindowTest::WaitFor(Condition condition, int timeoutMs)
{
    return WaitForImpl(condition, timeoutMs);
}

} // namespace zev::test
