#include "toolkit/application.h"

#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <cstdio>
#include <utility>

#include "toolkit/accessibility.h"
#include "toolkit/style.h"
#include "toolkit/window.h"

namespace zev::tk {

namespace {

// Fusion with 17-pixel scroll bars: the windows' grids leave that much room for their
// vertical scroll bar.
class WideScrollBarStyle : public QProxyStyle {
public:
    WideScrollBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return 17;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setStyle(new WideScrollBarStyle);
    // Only the main form ends the program (SetMainForm); the other windows merely hide.
    setQuitOnLastWindowClosed(false);
    LoadWindowFonts();
    InstallAccessibility();
}

Application::~Application() = default;

Application& Application::Instance()
{
    auto* app = qobject_cast<Application*>(QCoreApplication::instance());
    if (app == nullptr) {
        std::fputs("zev::tk::Application must be created before any window\n", stderr);
        std::abort();
    }
    return *app;
}

std::string Application::Title() const
{
    return FromQString(applicationName());
}

void Application::SetTitle(const std::string& title)
{
    setApplicationName(ToQString(title));
}

void Application::SetMainForm(Form* form)
{
    mainForm_ = form;
}

void Application::SetErrorHandler(ErrorHandler handler)
{
    errorHandler_ = std::move(handler);
}

void Application::ShowFailure(const std::string& message)
{
    if (errorHandler_)
        errorHandler_(message);
    else
        ShowMessageBox(message);
}

void Application::ShowMessageBox(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, applicationName(), ToQString(message), QMessageBox::Ok);
    // Messages quote texts from files and options: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool Application::RunHandler(const std::function<void()>& handler) noexcept
{
    if (parked_)
        return false; // the chain of handlers stops
    if (!handler)
        return true;
    const bool nested = settersOpen_ > 0;
    const int settersOfCaller = settersOpen_;
    settersOpen_ = 0;
    ++handlerDepth_;
    std::optional<Failure> failure;
    try {
        handler();
    } catch (const Failure& f) {
        failure = f;
    }
    --handlerDepth_;
    settersOpen_ = settersOfCaller;
    if (!failure)
        return true;
    if (nested)
        parked_ = std::move(failure);
    else
        ShowFailure(failure->what());
    return false;
}

void Application::FinishNested()
{
    // An enclosing setter of the same handler rethrows it once its own Qt call is done.
    if (!parked_ || settersOpen_ > 0)
        return;
    Failure failure = std::move(*parked_);
    parked_.reset();
    if (handlerDepth_ > 0)
        throw failure;
    ShowFailure(failure.what());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& failure) {
        ShowFailure(failure.what());
        return false;
    }
}

} // namespace zev::tk
