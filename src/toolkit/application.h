#pragma once

// The application object: title, error handler and the guard that every event handler of
// the layer runs through.
//
// The contract the windows rely on: setting a position, a text, a selection or the
// focus from code runs the control's handler at once, nested inside the setter. A handler
// stops by throwing zev::Failure. Qt is built without exception tables, so no exception may
// unwind through a Qt frame; therefore:
//  - every handler entry point runs the handler through RunHandler, which catches
//    zev::Failure (and nothing else);
//  - a handler that runs inside one of the layer's setters (its Qt call emitted the signal
//    or sent the event) is nested: its failure is parked, handlers that the same Qt call
//    would still run are skipped, and the setter rethrows the failure as soon as the Qt call
//    has returned, so the calling handler stops at that line;
//  - the outermost entry point hands the failure to the error handler, once.
// Window code reaches Qt only through the layer, so that every nested handler is inside a
// setter.

#include <QApplication>
#include <functional>
#include <optional>
#include <string>

#include "base/failure.h"

namespace zev::tk {

class Form;

class Application : public QApplication {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const std::string& message)>;

    // Sets up Qt (Fusion style, 17-pixel scroll bars) and loads the fonts the windows name.
    Application(int& argc, char** argv);
    ~Application() override;

    // The one application object; it must exist before any window of the layer.
    static Application& Instance();

    // The title of the program (the name shown when a window has no caption).
    std::string Title() const;
    void SetTitle(const std::string& title);

    // Closing the main form ends the event loop.
    void SetMainForm(Form* form);
    Form* MainForm() const { return mainForm_; }

    // Receives the message of every failure that reaches an outermost entry point. The
    // default shows it in a message box; tests install a recorder. An empty handler
    // restores the default.
    void SetErrorHandler(ErrorHandler handler);
    void ShowFailure(const std::string& message);
    // The default handler: a modal message box with the application title.
    void ShowMessageBox(const std::string& message);

    // Runs one event handler as an entry point (see above). Returns false when the handler
    // failed or was skipped because a failure is on its way out.
    bool RunHandler(const std::function<void()>& handler) noexcept;

    // Runs a Qt call of a setter: handlers that it runs are nested; a failure one of them
    // parked is rethrown here when the setter was called by a handler, and reported when it
    // was called by plain code.
    template <class QtCall>
    void Nested(QtCall&& qtCall)
    {
        {
            SetterScope scope(*this);
            qtCall();
        }
        FinishNested();
    }

    // Safety net only: a zev::Failure that reaches Qt's event dispatch is reported here.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    struct SetterScope {
        explicit SetterScope(Application& app) : app_(app) { ++app_.settersOpen_; }
        ~SetterScope() { --app_.settersOpen_; }
        SetterScope(const SetterScope&) = delete;
        SetterScope& operator=(const SetterScope&) = delete;
        Application& app_;
    };

    void FinishNested();

    ErrorHandler errorHandler_;
    Form* mainForm_ = nullptr;
    int handlerDepth_ = 0; // handlers running
    int settersOpen_ = 0;  // setters open since the innermost running handler started
    std::optional<Failure> parked_;
};

// Shorthands for the layer's controls.
inline bool RunHandler(const std::function<void()>& handler) noexcept
{
    return Application::Instance().RunHandler(handler);
}
template <class QtCall>
void Nested(QtCall&& qtCall)
{
    Application::Instance().Nested(std::forward<QtCall>(qtCall));
}

} // namespace zev::tk
