#include "ui/result_window_controls.h"
#include "results/compute_results.h"
#include "toolkit/window_parts.h"

#include "flow/figure_checks.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include <string>

namespace zev {

namespace {

TResultView* ViewOf(TResultShared& shared, TResultWindow window)
{
    return shared.Views[static_cast<int>(window)];
}

tk::Label* MainButton(TResultShared& shared, TResultWindow window)
{
    return shared.MainButtons[static_cast<int>(window)];
}

bool Ticked(TResultView* view)
{
    return view && view->Controls().MoveTogether->Checked();
}

bool Received(const TResultShared& shared, TResultWindow window)
{
    return shared.ReceivedResults[static_cast<std::size_t>(window)];
}

// A base year kept within a slider's new range, as the slider keeps a position.
int KeptYear(int year, int minimum, int maximum)
{
    return std::max(minimum, std::min(year, maximum));
}

// The share handler of every window. W is the window, `moved` its slider that changed.
// While the numbers window's box is ticked, the position spreads first. The windows are
// served in the order numbers, graphs, tables: W itself gets its other slider set (always
// in the numbers window, whose box is the gate; in the graphs and tables windows only when
// their own box is ticked); every other window gets both sliders set, the sole trader's
// first (the numbers window always, the graphs and tables windows only when their box is
// ticked). Every assignment reads the value anew from `moved`, and each one that changes a
// position runs that slider's own handler at once, nested, by the same rules from its
// window. Then W's two share labels show its two positions, and W is recomputed and
// rendered.
void MoveShares(TResultShared& shared, TResultWindow window, tk::ScrollBar* moved);

// A share slider's move with the moves it makes of the other sliders. What follows the
// numbers window's settings follows them once, after the outermost move, when every slider
// stands where the move puts it; a move that fails leaves it as it was.
void ShareChanged(TResultShared& shared, TResultWindow window, tk::ScrollBar* moved)
{
    struct TMoveScope {
        TResultShared& Shared;
        explicit TMoveScope(TResultShared& s) : Shared(s)
        {
            if (Shared.ShareMoves++ == 0)
                Shared.NumbersChangedInMove = false;
        }
        ~TMoveScope() { --Shared.ShareMoves; }
        TMoveScope(const TMoveScope&) = delete;
        TMoveScope& operator=(const TMoveScope&) = delete;
    };
    {
        const TMoveScope scope(shared);
        MoveShares(shared, window, moved);
    }
    if (shared.ShareMoves == 0 && shared.NumbersChangedInMove) {
        shared.NumbersChangedInMove = false;
        if (shared.NumbersControlsChanged)
            shared.NumbersControlsChanged();
    }
}

void MoveShares(TResultShared& shared, TResultWindow window, tk::ScrollBar* moved)
{
    TResultViewControls& own = ViewOf(shared, window)->Controls();
    if (Ticked(ViewOf(shared, TResultWindow::Numbers))) {
        tk::ScrollBar* other =
            moved == own.SoleTraderShare ? own.CompanyOwnerShare : own.SoleTraderShare;
        for (TResultWindow target : kResultWindows) {
            TResultView* view = ViewOf(shared, target);
            if (!view)
                continue;
            const bool gateOrTicked = target == TResultWindow::Numbers || Ticked(view);
            if (!gateOrTicked)
                continue;
            if (target == window) {
                other->SetPosition(moved->Position());
            } else {
                view->Controls().SoleTraderShare->SetPosition(moved->Position());
                view->Controls().CompanyOwnerShare->SetPosition(moved->Position());
            }
        }
    }
    own.SoleTraderLabel->SetCaption(std::to_string(own.SoleTraderShare->Position()));
    own.CompanyOwnerLabel->SetCaption(std::to_string(own.CompanyOwnerShare->Position()));
    RecomputeAndRender(shared, window);
}

} // namespace

void ComputeForWindow(TResultShared& shared, const TWindowControls& caller)
{
    TResultView* numbers = ViewOf(shared, TResultWindow::Numbers);
    ComputeResults(shared.Store, caller, numbers ? ControlsOf(numbers->Controls()) : caller,
                   shared.Cache);
}

void RecomputeAndRender(TResultShared& shared, TResultWindow window)
{
    if (shared.SettingControls)
        return; // once for every window when all controls are set
    TResultView* view = ViewOf(shared, window);
    ComputeForWindow(shared, ControlsOf(view->Controls()));
    view->Render();
    if (window != TResultWindow::Numbers || !shared.NumbersControlsChanged)
        return;
    if (shared.ShareMoves > 0)
        shared.NumbersChangedInMove = true;
    else
        shared.NumbersControlsChanged();
}

void ConnectResultControls(TResultShared& shared, TResultWindow window)
{
    TResultViewControls& c = ViewOf(shared, window)->Controls();
    TResultShared* s = &shared;
    // Price basis: the base-year slider works only for prices of a base year.
    c.ConstantPrices->OnClick = [s, window, &c] {
        c.BaseYear->SetEnabled(true);
        RecomputeAndRender(*s, window);
    };
    c.CurrentPrices->OnClick = [s, window, &c] {
        c.BaseYear->SetEnabled(false);
        RecomputeAndRender(*s, window);
    };
    c.BaseYear->OnChange = [s, window, &c] {
        c.BaseYearLabel->SetCaption(std::to_string(c.BaseYear->Position()));
        if (!s->Recalculating)
            RecomputeAndRender(*s, window);
    };
    c.SoleTraderShare->OnChange = [s, window, &c] { ShareChanged(*s, window, c.SoleTraderShare); };
    c.CompanyOwnerShare->OnChange = [s, window, &c] {
        ShareChanged(*s, window, c.CompanyOwnerShare);
    };
    // The box has no handler: it counts only when a share slider moves.
}

void CheckReceptionsOfWindows(TResultShared& shared, const TResultHandOff& handOff, int baseYear,
                              int lastYear)
{
    std::array<std::optional<TWindowControls>, 3> settings;
    for (TResultWindow window : kResultWindows) {
        TResultView* view = ViewOf(shared, window);
        if (!view)
            continue;
        TWindowControls own = ControlsOf(view->Controls());
        own.BaseYear =
            shared.KeepingBaseYears ? KeptYear(own.BaseYear, baseYear, lastYear) : baseYear;
        settings[static_cast<int>(window)] = own;
    }
    CheckReceptions(shared.Store, shared.ViewYears, handOff, settings, shared.Cache);
}

void ReceiveHandOff(TResultShared& shared, TResultWindow window, const TResultHandOff& handOff)
{
    TResultView* view = ViewOf(shared, window);
    const TWindowControls own = ControlsOf(view->Controls());
    TResultView* numbers = ViewOf(shared, TResultWindow::Numbers);
    zev::ReceiveHandOff(shared.Store, shared.ViewYears, window, handOff, own,
                        numbers ? ControlsOf(numbers->Controls()) : own, shared.Cache);
    view->Render();
}

void TSharedResultWindows::ResetBaseYearSlider(TResultWindow window, int minimum, int maximum,
                                               int position)
{
    lastYear_ = maximum;
    // A window that does not exist yet is skipped.
    TResultView* view = ViewOf(shared_, window);
    if (!view)
        return;
    tk::ScrollBar* slider = view->Controls().BaseYear;
    if (shared_.KeepingBaseYears)
        position = KeptYear(slider->Position(), minimum, maximum);
    slider->SetParams(position, minimum, maximum);
}

void TSharedResultWindows::CheckHandOff(const TResultHandOff& handOff, int baseYear)
{
    CheckReceptionsOfWindows(shared_, handOff, baseYear, lastYear_);
}

void TSharedResultWindows::HandOff(TResultWindow window, const TResultHandOff& handOff)
{
    if (ViewOf(shared_, window))
        HandOffToWindow(shared_, window, handOff);
}

void HandOffToWindow(TResultShared& shared, TResultWindow window, const TResultHandOff& handOff)
{
    ReceiveHandOff(shared, window, handOff);
    shared.ReceivedResults[static_cast<std::size_t>(window)] = true;
    if (window == TResultWindow::Numbers && shared.NumbersResultsMarker)
        shared.NumbersResultsMarker->SetCaption("1");
    if (window == TResultWindow::Graphs && shared.GraphsResultsMarker)
        shared.GraphsResultsMarker->SetCaption("1");
}

void ResultWindowActivated(TResultShared& shared, TResultWindow window)
{
    switch (window) {
    case TResultWindow::Numbers:
        if (Received(shared, TResultWindow::Graphs) && shared.OpenGraphsButton)
            shared.OpenGraphsButton->SetCursor(tk::CursorShape::HandPoint);
        SetButtonColor(MainButton(shared, window), kResultWindowOpen);
        SetButtonColor(shared.OpenNumbersButton, kResultWindowOpen);
        break;
    case TResultWindow::Graphs:
        if (Received(shared, TResultWindow::Numbers) && shared.OpenNumbersButton)
            shared.OpenNumbersButton->SetCursor(tk::CursorShape::HandPoint);
        SetButtonColor(MainButton(shared, window), kResultWindowOpen);
        SetButtonColor(shared.OpenGraphsButton, kResultWindowOpen);
        break;
    case TResultWindow::Tables:
        SetButtonColor(MainButton(shared, window), kResultWindowOpen);
        break;
    }
}

void ResultWindowClosed(TResultShared& shared, TResultWindow window)
{
    SetButtonColor(MainButton(shared, window), kResultWindowClosed);
    if (window == TResultWindow::Numbers)
        SetButtonColor(shared.OpenNumbersButton, kResultWindowClosed);
    if (window == TResultWindow::Graphs)
        SetButtonColor(shared.OpenGraphsButton, kResultWindowClosed);
}

void OpenOtherResultWindow(TResultShared& shared, TResultWindow from)
{
    tk::Label* button = nullptr;
    tk::Form* other = nullptr;
    if (from == TResultWindow::Numbers) {
        button = shared.OpenGraphsButton;
        other = shared.GraphsForm;
    } else if (from == TResultWindow::Graphs) {
        button = shared.OpenNumbersButton;
        other = shared.NumbersForm;
    }
    if (button && other && button->Cursor() == tk::CursorShape::HandPoint)
        other->Show();
}

tk::ScrollBar* MakeResultSlider(QWidget* window, const char* name, int left, int top, int width,
                                int height, int min, int max, int position)
{
    auto* bar = new tk::ScrollBar(window, name);
    bar->SetBounds(left, top, width, height);
    bar->SetParams(position, min, max);
    bar->SetCursor(tk::CursorShape::HandPoint);
    return bar;
}

tk::RadioButton* MakePriceBasisButton(QWidget* window, const char* name, int left, int top,
                                      int width, const std::string& caption, bool checked)
{
    auto* radio = new tk::RadioButton(window, name);
    radio->SetBounds(left, top, width, 17);
    radio->SetCaption(caption);
    radio->SetChecked(checked);
    radio->SetCursor(tk::CursorShape::HandPoint);
    return radio;
}

tk::CheckBox* MakeMoveTogetherBox(QWidget* window, int left, int top, int width, int height,
                                  bool wrap, bool tabStop)
{
    auto* box = new tk::CheckBox(window, "MoveTogetherBox");
    box->SetBounds(left, top, width, height);
    box->SetFont(tk::WindowFont("Verdana", 7));
    box->SetWordWrap(wrap);
    box->SetCaption("rovnako posúvať %");
    box->SetChecked(true);
    box->SetCursor(tk::CursorShape::HandPoint);
    box->SetTabStop(tabStop);
    return box;
}

TWindowControls ControlsOf(const TResultViewControls& controls)
{
    TWindowControls c;
    c.ConstantPrices = controls.ConstantPrices->Checked();
    c.BaseYear = controls.BaseYear->Position();
    c.SoleTraderShare = controls.SoleTraderShare->Position();
    c.CompanyOwnerShare = controls.CompanyOwnerShare->Position();
    c.MoveTogether = controls.MoveTogether->Checked();
    return c;
}

std::array<TWindowControls, 3> WindowControls(TResultShared& shared)
{
    std::array<TWindowControls, 3> controls{};
    for (TResultWindow window : kResultWindows)
        if (TResultView* view = ViewOf(shared, window))
            controls[static_cast<int>(window)] = ControlsOf(view->Controls());
    return controls;
}

void SetWindowControls(TResultShared& shared, const std::array<TWindowControls, 3>& controls,
                       TBaseYearFit fit)
{
    {
        // The flag goes back down however the setting ends.
        struct TSetting {
            explicit TSetting(TResultShared& s) : shared(s) { shared.SettingControls = true; }
            ~TSetting() { shared.SettingControls = false; }
            TSetting(const TSetting&) = delete;
            TSetting& operator=(const TSetting&) = delete;
            TResultShared& shared;
        } setting(shared);
        for (TResultWindow window : kResultWindows)
            if (TResultView* view = ViewOf(shared, window))
                view->Controls().MoveTogether->SetChecked(false);
        for (TResultWindow window : kResultWindows) {
            TResultView* view = ViewOf(shared, window);
            if (!view)
                continue;
            TResultViewControls& c = view->Controls();
            const TWindowControls& wanted = controls[static_cast<int>(window)];
            (wanted.ConstantPrices ? c.ConstantPrices : c.CurrentPrices)->SetChecked(true);
            c.SoleTraderShare->SetPosition(std::clamp(
                wanted.SoleTraderShare, c.SoleTraderShare->Min(), c.SoleTraderShare->Max()));
            c.CompanyOwnerShare->SetPosition(std::clamp(
                wanted.CompanyOwnerShare, c.CompanyOwnerShare->Min(), c.CompanyOwnerShare->Max()));
            if (fit == TBaseYearFit::WidenedRange)
                c.BaseYear->SetParams(wanted.BaseYear, std::min(wanted.BaseYear, c.BaseYear->Min()),
                                      std::max(wanted.BaseYear, c.BaseYear->Max()));
            else
                c.BaseYear->SetPosition(
                    KeptYear(wanted.BaseYear, c.BaseYear->Min(), c.BaseYear->Max()));
            // A base year that was already where it goes ran no handler.
            c.BaseYearLabel->SetCaption(std::to_string(c.BaseYear->Position()));
        }
        for (TResultWindow window : kResultWindows)
            if (TResultView* view = ViewOf(shared, window))
                view->Controls().MoveTogether->SetChecked(
                    controls[static_cast<int>(window)].MoveTogether);
    }
    for (TResultWindow window : kResultWindows)
        if (ViewOf(shared, window))
            RecomputeAndRender(shared, window);
}

void SetButtonColor(tk::Label* button, tk::Color color)
{
    if (button)
        button->SetColor(color);
}

} // namespace zev
