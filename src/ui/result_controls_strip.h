#pragma once

// The strip of display controls under the figures of every result window: the price basis
// ("v cenách roku" with the base-year slider, "v bežných cenách"), the label-button that
// opens the other result window (numbers and graphs windows only), the two saving-share
// sliders with their captions and labels, and "rovnako posúvať %". The three windows place
// it differently; one function builds it from a window's layout.

#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "ui/result_window_controls.h"

class QWidget;

namespace zev {

// A control's object name (by which tests and the accessibility tree find it) and its place
// in the window.
struct TStripPlace {
    const char* Name = nullptr;
    int Left = 0;
    int Top = 0;
    int Width = 0; // 0: a label sizes itself to its caption
    int Height = 0;
};

// The label-button in the strip that brings up the other result window, inside its frame.
struct TStripButtonLayout {
    const char* FrameName = nullptr; // none: the window has no such button
    TStripPlace Button;
    const char* Caption = "";
    tk::CursorShape Cursor = tk::CursorShape::Arrow;
};

// How one window lays out its strip. The controls are created, and so stack and take the
// focus, in the order of the members, except where CurrentPricesAfterBaseYear says.
struct TResultControlsStripLayout {
    TStripPlace ConstantPrices{}; // its height is always 17, as CurrentPrices'
    const char* ConstantPricesCaption = "v cenách roku";
    TStripPlace CurrentPrices{};
    // Whether "v bežných cenách" comes after the base year's label and slider rather than
    // right after "v cenách roku".
    bool CurrentPricesAfterBaseYear = false;
    TStripPlace BaseYearLabel{};
    TStripPlace BaseYear{};
    TStripButtonLayout OpenOther{};
    TStripPlace SeparatorBeforeShares{};
    TStripPlace SharesCaption{};
    bool SharesCaptionWraps = false;
    TStripPlace SoleTraderCaption{};
    TStripPlace SoleTraderShare{};
    TStripPlace SoleTraderLabel{};
    TStripPlace SoleTraderPercent{};
    TStripPlace CompanyOwnerCaption{};
    TStripPlace CompanyOwnerShare{};
    TStripPlace CompanyOwnerLabel{};
    TStripPlace CompanyOwnerPercent{};
    TStripPlace SeparatorAfterShares{}; // no name: none
    TStripPlace MoveTogether{};         // its name is always "MoveTogetherBox"
    bool MoveTogetherWraps = false;
    bool MoveTogetherTabStop = false;
    // Labels and radio buttons in Verdana 7 pt instead of the window's font.
    bool SmallFont = false;
};

// The strip's controls. The nine the shared logic works with are the TResultViewControls;
// the window hands the strip itself to it.
struct TResultControlsStrip : TResultViewControls {
    tk::Shape* OpenOtherFrame = nullptr;
    // "Grafy" in the numbers window, "Čísla" in the graphs window; none in the tables window.
    tk::Label* OpenOther = nullptr;
    tk::Shape* SeparatorBeforeShares = nullptr;
    tk::Label* SharesCaption = nullptr; // "koľko % zárobku navyše oproti zamestnancovi si odkladá:"
    tk::Label* SoleTraderCaption = nullptr;
    tk::Label* SoleTraderPercent = nullptr;
    tk::Label* CompanyOwnerCaption = nullptr;
    tk::Label* CompanyOwnerPercent = nullptr;
    tk::Shape* SeparatorAfterShares = nullptr; // none in the tables window
};

// Creates the strip's controls in the window as the layout places them, with their
// starting state (prices of the year 2008, both shares at 50 %, "rovnako posúvať %"
// ticked) and the accessible names of the sliders. Connects no handler.
TResultControlsStrip BuildResultControlsStrip(QWidget* window,
                                              const TResultControlsStripLayout& layout);

} // namespace zev
