#pragma once

// Every colour that tells the user something: the state of a label-button (selected, window
// open or closed, legend shown), the state of an input field, the sign of an amount, the
// legal form a line or a figure belongs to. One name for each meaning; where two meanings
// share a colour on purpose, the one is defined as the other. No Qt here: the Qt-free core
// draws with the same colours.

#include "base/graphics.h"

namespace zev {

// ---------------------------------------------------------------- label-buttons

// "Vstupné údaje", "Výstupy spolu" and "Informácie": the layout shown and the information
// window shown are blue, the others grey.
inline constexpr tk::Color kButtonSelected = 0xC08000;    // RGB 0, 128, 192
inline constexpr tk::Color kButtonNotSelected = 0x808080; // RGB 128, 128, 128
static_assert(kButtonSelected == tk::MakeColor(0, 128, 192));
static_assert(kButtonNotSelected == tk::MakeColor(128, 128, 128));

// A button that opens a result window ("Čísla", "Tabulky", "Grafy", "Podľa príjmu"): light
// grey while its window is not open, dark blue once the window has been activated.
inline constexpr tk::Color kResultWindowClosed = 0xA0A0A0; // RGB 160, 160, 160
inline constexpr tk::Color kResultWindowOpen = 0x987427;   // RGB 39, 116, 152
static_assert(kResultWindowClosed == tk::MakeColor(160, 160, 160));
static_assert(kResultWindowOpen == tk::MakeColor(39, 116, 152));

// The graphs window's "Legenda": selected while the legend is shown, grey while it is hidden.
inline constexpr tk::Color kLegendShown = kButtonSelected;     // RGB 0, 128, 192
inline constexpr tk::Color kLegendHidden = kButtonNotSelected; // RGB 128, 128, 128
static_assert(kLegendShown == tk::MakeColor(0, 128, 192));
static_assert(kLegendHidden == tk::MakeColor(128, 128, 128));

// The legend's "OK".
inline constexpr tk::Color kLegendOkButton = 0x5F5F5F; // RGB 95, 95, 95
static_assert(kLegendOkButton == tk::MakeColor(95, 95, 95));

// "Prepočítať".
inline constexpr tk::Color kRecalculateButton = 0x296141; // RGB 65, 97, 41
static_assert(kRecalculateButton == tk::MakeColor(65, 97, 41));

// ---------------------------------------------------------------- input fields

// The numbers "1" to "23" of the inputs, in the main window and in the information window.
inline constexpr tk::Color kFieldNumber = 0x9F8B60; // RGB 96, 139, 159
static_assert(kFieldNumber == tk::MakeColor(96, 139, 159));

// The font of a field: black while its value is the one in use (and for the linked wage
// fields, while it is the one the other is computed from), grey while it is not, silver
// while its indicator uses its own periods instead.
inline constexpr tk::Color kActiveField = tk::clBlack;      // RGB 0, 0, 0
inline constexpr tk::Color kInactiveField = tk::clGray;     // RGB 128, 128, 128
inline constexpr tk::Color kOwnPeriodsField = tk::clSilver; // RGB 192, 192, 192
static_assert(kActiveField == tk::MakeColor(0, 0, 0));
static_assert(kInactiveField == tk::MakeColor(128, 128, 128));
static_assert(kOwnPeriodsField == tk::MakeColor(192, 192, 192));

// ---------------------------------------------------------------- results

// The font of an amount by its sign: dark blue for 0, green above, red below.
inline constexpr tk::Color kAmountZero = 0x8C4528;     // RGB 40, 69, 140
inline constexpr tk::Color kAmountPositive = 0x287045; // RGB 69, 112, 40
inline constexpr tk::Color kAmountNegative = 0x0C34A9; // RGB 169, 52, 12
static_assert(kAmountZero == tk::MakeColor(40, 69, 140));
static_assert(kAmountPositive == tk::MakeColor(69, 112, 40));
static_assert(kAmountNegative == tk::MakeColor(169, 52, 12));

// The line of each legal form in the graphs and the legend, and the line of the working
// life where the three incomes coincide and of the dotted step into retirement.
inline constexpr tk::Color kEmployeeLine = 0xD48C28;     // RGB 40, 140, 212
inline constexpr tk::Color kSoleTraderLine = 0x28D434;   // RGB 52, 212, 40
inline constexpr tk::Color kCompanyOwnerLine = 0x2834F0; // RGB 240, 52, 40
inline constexpr tk::Color kEqualIncomesLine = 0x006080; // RGB 128, 96, 0
static_assert(kEmployeeLine == tk::MakeColor(40, 140, 212));
static_assert(kSoleTraderLine == tk::MakeColor(52, 212, 40));
static_assert(kCompanyOwnerLine == tk::MakeColor(240, 52, 40));
static_assert(kEqualIncomesLine == tk::MakeColor(128, 96, 0));

// ---------------------------------------------------------------- information window

// The background of the help texts, and the colour of the line that points to the README.
inline constexpr tk::Color kHelpBackground = 0xFFFAF6; // RGB 246, 250, 255
inline constexpr tk::Color kWebAddress = 0xB5754A;     // RGB 74, 117, 181
static_assert(kHelpBackground == tk::MakeColor(246, 250, 255));
static_assert(kWebAddress == tk::MakeColor(74, 117, 181));

} // namespace zev
