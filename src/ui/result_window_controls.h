#pragma once

// What the three result windows (numbers, graphs, tables) share: the result store, the
// controls every one of them has, the computation and rendering after a control changes,
// the propagation of the saving shares between the windows, the reception of the engine's
// results, and the colours and cursors by which the windows and the main window's buttons
// show which result window is open. A window registers its controls, its renderer and its
// seams here; the logic exists once for all three.
//
// How a window joins (in its constructor, once its controls exist), through a
// TRegistration held as its last member, which empties the window's slots when it goes:
//   registration_.Fill(shared.Views[int(TResultWindow::X)], this); // Render() etc.
//   registration_.Fill(shared.<its seam>, ...); // label-button, marker, form
//   ConnectResultControls(shared, TResultWindow::X);
// and its handlers delegate: ReceiveResults -> HandOffToWindow, FormActivate ->
// ResultWindowActivated, FormClose -> ResultWindowClosed, the click on the label-button
// that opens the other window -> OpenOtherResultWindow.

#include "base/palette.h"
#include "engine/hand_off.h"
#include "flow/recalculation.h"
#include "flow/scenario.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"

#include <array>
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zev {

// Slots that outlive their owner, filled for the owner's lifetime: Fill puts a value into a
// slot, and when the registration ends every slot it filled is emptied again (set to its
// type's empty value), the last filled first. A slot of a comparable type (a pointer) that
// something else has filled since keeps that value. The owner holds the registration as a
// member declared after everything the filled values refer to, so that the slots are
// emptied before that goes.
class TRegistration {
public:
    TRegistration() = default;
    ~TRegistration()
    {
        for (auto empty = empties_.rbegin(); empty != empties_.rend(); ++empty)
            (*empty)();
    }
    TRegistration(const TRegistration&) = delete;
    TRegistration& operator=(const TRegistration&) = delete;

    template <class T>
    void Fill(T& slot, std::type_identity_t<T> value)
    {
        slot = std::move(value);
        if constexpr (std::equality_comparable<T>)
            empties_.push_back([&slot, filled = slot] {
                if (slot == filled)
                    slot = T{};
            });
        else
            empties_.push_back([&slot] { slot = T{}; });
    }

    // Puts a value into a slot that belongs to the owner alone (a flag of its own state):
    // the slot is emptied when the registration ends, whatever it holds then.
    template <class T>
    void Hold(T& slot, std::type_identity_t<T> value)
    {
        slot = std::move(value);
        empties_.push_back([&slot] { slot = T{}; });
    }

private:
    std::vector<std::function<void()>> empties_;
};

// The display controls of one result window, by role.
struct TResultViewControls {
    tk::RadioButton* ConstantPrices = nullptr; // "v cenách roku"
    tk::RadioButton* CurrentPrices = nullptr;  // "v bežných cenách"
    tk::ScrollBar* BaseYear = nullptr;
    tk::Label* BaseYearLabel = nullptr;
    tk::ScrollBar* SoleTraderShare = nullptr;
    tk::Label* SoleTraderLabel = nullptr;
    tk::ScrollBar* CompanyOwnerShare = nullptr;
    tk::Label* CompanyOwnerLabel = nullptr;
    tk::CheckBox* MoveTogether = nullptr; // "rovnako posúvať %"
};

// A result window as the shared logic sees it.
class TResultView {
public:
    virtual ~TResultView() = default;
    virtual tk::Form& Window() = 0;
    virtual TResultViewControls& Controls() = 0;
    // ShowTotals of the numbers window, DrawResults of the graphs and tables windows.
    virtual void Render() = 0;
};

// The state the result windows share; one instance, owned by the application. The window
// pointers and the seams are filled by the windows' and the program's registrations while
// these exist; a window that does not exist (yet or any more) is null and is skipped.
struct TResultShared {
    ResultStore Store;
    // What the computations of the three windows keep from one to the next.
    TResultsCache Cache;
    // W, R and S of the last hand-off as the graph and table renderers read them.
    TViewYears ViewYears;

    std::array<TResultView*, 3> Views{}; // by TResultWindow

    // The main window's "Čísla", "Grafy" and "Tabulky" buttons, by TResultWindow.
    std::array<tk::Label*, 3> MainButtons{};
    // Whether a window has received results since it was created, by TResultWindow. The
    // numbers and graphs windows open each other only once the other one holds results.
    std::array<bool, 3> ReceivedResults{};
    // The label-buttons by which the numbers and graphs windows open each other ("Grafy" of
    // the numbers window, "Čísla" of the graphs window), their results markers and the
    // windows themselves. A results marker is a hidden label that shows ReceivedResults of
    // its window as "0" or "1"; nothing reads it, it stays so that the windows' widgets
    // and their accessibility tree stay as they were.
    tk::Label* OpenGraphsButton = nullptr;
    tk::Label* OpenNumbersButton = nullptr;
    tk::Label* NumbersResultsMarker = nullptr;
    tk::Label* GraphsResultsMarker = nullptr;
    tk::Form* NumbersForm = nullptr;
    tk::Form* GraphsForm = nullptr;

    // True while a recalculation runs. Its base-year slider resets then only move the
    // sliders and their labels: the results the windows hold belong to the previous
    // recalculation and are not repriced against the new range; each window computes
    // when it receives the new results.
    bool Recalculating = false;

    // Asked at the start of every recalculation of the main window: whether it leaves each
    // base-year slider where it stands (kept within the new range) instead of putting it
    // back to the current year. The scenario commands answer yes while the input is that of
    // the scenario's file as it was opened or saved: the years span and the results are
    // then the file's, and every window keeps the base year the file gave it until the
    // user changes the input.
    std::function<bool()> KeepsBaseYears;
    // Runs after every recalculation of the main window, also after a failed one.
    std::function<void()> Recalculated;
    // True during a recalculation that keeps the base years.
    bool KeepingBaseYears = false;
    // True while a scenario's controls are being set: the windows compute and render once,
    // after every control has its value.
    bool SettingControls = false;

    // Runs after the numbers window has computed anew for a change of its own controls
    // (price basis, base year, shares): what follows its settings follows it. A move of a
    // share slider that moves the others with it runs it once, when every slider stands.
    std::function<void()> NumbersControlsChanged;
    // The share moves under way (one moves the others within it), and whether the numbers
    // window has computed anew within them.
    int ShareMoves = 0;
    bool NumbersChangedInMove = false;
};

// Marks a recalculation for its lifetime, and whether it keeps the base years.
class TRecalculationScope {
public:
    explicit TRecalculationScope(TResultShared& shared, bool keepBaseYears = false)
        : shared_(shared), before_(shared.Recalculating), keepingBefore_(shared.KeepingBaseYears)
    {
        shared_.Recalculating = true;
        shared_.KeepingBaseYears = keepBaseYears;
    }
    ~TRecalculationScope()
    {
        shared_.Recalculating = before_;
        shared_.KeepingBaseYears = keepingBefore_;
    }
    TRecalculationScope(const TRecalculationScope&) = delete;
    TRecalculationScope& operator=(const TRecalculationScope&) = delete;

private:
    TResultShared& shared_;
    bool before_;
    bool keepingBefore_;
};

// The result windows of the program as a recalculation reaches them: the base-year
// sliders, the check of a hand-off, and ReceiveResults of each window that exists.
class TSharedResultWindows final : public TResultWindows {
public:
    explicit TSharedResultWindows(TResultShared& shared) : shared_(shared) {}
    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override;
    void CheckHandOff(const TResultHandOff& handOff, int baseYear) override;
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override;

private:
    TResultShared& shared_;
    // The range of the recalculation's base-year sliders, from its first reset.
    int lastYear_ = 0;
};

// The check before a recalculation hands its results out: every window that exists
// receives the hand-off on a copy of the store, with its own controls and its base-year
// slider at baseYear (or, while the recalculation keeps the base years, at its own
// position kept within baseYear to lastYear), and shows its figures; the first failure is
// thrown. Nothing of the windows or the store changes.
void CheckReceptionsOfWindows(TResultShared& shared, const TResultHandOff& handOff, int baseYear,
                              int lastYear);

// ComputeResults of the numbers window: the yearly series with the caller's settings, the
// totals always with the numbers window's own controls (with the caller's while the
// numbers window does not exist).
void ComputeForWindow(TResultShared& shared, const TWindowControls& caller);

// ComputeForWindow with the window's own controls, then the window's renderer.
void RecomputeAndRender(TResultShared& shared, TResultWindow window);

// Connects the window's radio buttons, base-year slider and share sliders to the shared
// handlers. Call once, after the window has registered itself in shared.Views.
void ConnectResultControls(TResultShared& shared, TResultWindow window);

// The reception of a hand-off by one window: the scalars into the store (numbers window)
// or into the renderers' copy (graphs, tables), all 200 entries of the series and tables,
// then the computation with this window's controls and its rendering.
void ReceiveHandOff(TResultShared& shared, TResultWindow window, const TResultHandOff& handOff);

// ReceiveResults as the recalculation calls it: the reception, then the window's
// ReceivedResults and its results marker ("1" in NumbersResultsMarker after the numbers
// window, in GraphsResultsMarker after the graphs window; the tables window has none). A
// failure of the reception leaves both.
void HandOffToWindow(TResultShared& shared, TResultWindow window, const TResultHandOff& handOff);

// The activation handler of a result window:
//  - numbers: its "Grafy" (OpenGraphsButton) gets the hand cursor once the graphs window
//    has received results; the main window's "Čísla" and the graphs window's "Čísla"
//    (OpenNumbersButton) turn kResultWindowOpen;
//  - graphs: its "Čísla" gets the hand cursor once the numbers window has received
//    results; the main window's "Grafy" and the numbers window's "Grafy" turn
//    kResultWindowOpen;
//  - tables: the main window's "Tabulky" turns kResultWindowOpen.
// A hand cursor, once given, is never taken back.
void ResultWindowActivated(TResultShared& shared, TResultWindow window);

// The close handler of a result window (the window is hidden, not destroyed): the same
// buttons as on activation turn kResultWindowClosed. The graphs window closes its legend
// itself.
void ResultWindowClosed(TResultShared& shared, TResultWindow window);

// A click on the label-button that opens the other window ("Grafy" of the numbers window,
// "Čísla" of the graphs window): shows that window only while the button has the hand
// cursor. Nothing is recalculated.
void OpenOtherResultWindow(TResultShared& shared, TResultWindow from);

// A slider of a result window at its place, with its range and position and the hand
// cursor (the layer's scroll bar has page size 0 and is no tab stop).
tk::ScrollBar* MakeResultSlider(QWidget* window, const char* name, int left, int top, int width,
                                int height, int min, int max, int position);

// A price-basis radio button ("v cenách roku", "v bežných cenách"): 17 px high, hand cursor.
tk::RadioButton* MakePriceBasisButton(QWidget* window, const char* name, int left, int top,
                                      int width, const std::string& caption, bool checked);

// The "rovnako posúvať %" box every result window has: ticked, Verdana 7 pt, hand cursor,
// at its place in the window; whether its caption wraps and whether it is a tab stop
// differ between the windows.
tk::CheckBox* MakeMoveTogetherBox(QWidget* window, int left, int top, int width, int height,
                                  bool wrap, bool tabStop);

// The controls of a result window as they stand: what its computation takes and a scenario
// keeps.
TWindowControls ControlsOf(const TResultViewControls& controls);

// How SetWindowControls fits a base year outside its slider's range.
enum class TBaseYearFit {
    NearestEnd,  // the year goes to the nearest end of the range
    WidenedRange // the range grows to take the year (the range of no recalculation)
};

// Sets every existing result window's controls as a scenario kept them, through the
// controls themselves: first every control of every window (the "rovnako posúvať %" boxes
// are unticked while the shares are set, so that no share moves another window's), then
// each window computes and shows its figures once, numbers, graphs, tables. A failure of
// that computation is thrown after the controls are all set.
void SetWindowControls(TResultShared& shared, const std::array<TWindowControls, 3>& controls,
                       TBaseYearFit fit = TBaseYearFit::NearestEnd);

// The controls of all three result windows (those of a window that does not exist are as
// at start).
std::array<TWindowControls, 3> WindowControls(TResultShared& shared);

// The two copies in the context menus of the tables and numbers windows: the figures as
// the window shows them (Ctrl+C), and as numbers a spreadsheet reads (whole koruna, no
// digit-group blanks, no currency).
inline constexpr const char* kCopyAsShownCaption = "Kopírovať (ako zobrazené)";
inline constexpr const char* kCopyNumbersCaption = "Kopírovať čísla pre tabuľkový procesor";

// Sets a label-button's colour when the button exists.
void SetButtonColor(tk::Label* button, tk::Color color);

} // namespace zev
