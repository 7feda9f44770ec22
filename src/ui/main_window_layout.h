#pragma once

// Where the main window's parts stand: the window's size, the top row of label-buttons and
// the input form with its groups, fields, captions, number labels and indicator icons. Each
// set of parts is a table in the order the window creates them, which is also the order they
// stack in (a later part lies over an earlier one) and take the focus in. The window builds
// its controls by walking the tables; what the controls do stays with the window.

#include <span>
#include <string>

#include "ui/indicator_pictures.h"

namespace zev {

// ---------------------------------------------------------------------------------------
// The window

// "Súbor" stands at the right end of the top row, after "Informácie"; the top row and the
// window are wider by its place, and nothing else moves.
inline constexpr int kFileButtonLeft = 617;
inline constexpr int kFileButtonWidth = 50;
inline constexpr int kFileButtonExtra = kFileButtonLeft + kFileButtonWidth - 611;
// The client area. Measured with a frame of 3 pixels left and right, 22 caption and border
// pixels above and 3 below, the window is 628 x 606 outside (before "Súbor" widened it).
inline constexpr int kMainClientWidth = 622 + kFileButtonExtra;
// The rule-set choice above "Prepočítať" makes the input form and the window 24 pixels
// taller than the measured 581.
inline constexpr int kRulesRowHeight = 24;
inline constexpr int kMainClientHeight = 581 + kRulesRowHeight;

// A rectangle in its parent's client coordinates.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// ---------------------------------------------------------------------------------------
// The top row

// The group box of the top row: its place at start; when the input layout returns it gets
// kTopRowReturnWidth back.
inline constexpr const char* kTopRowName = "TopRow";
inline constexpr TBounds kTopRowBounds{-2, -7, 653 + kFileButtonExtra, 47};
inline constexpr int kTopRowReturnWidth = 628 + kFileButtonExtra;

// The label-buttons of the top row, in the order of the table.
enum class TTopButton {
    Input,
    OutputsTogether,
    Numbers,
    Tables,
    Graphs,
    Income,
    Information,
    File
};
inline constexpr int kTopButtonCount = static_cast<int>(TTopButton::File) + 1;

enum class TTopButtonKind {
    // Bold; blue while its layout is in use or its window or menu is open.
    Command,
    // Plain; light grey while its window is closed.
    ResultWindow,
};

// A label-button of the top row inside its white frame (which has the button's bounds and
// lies one pixel outside them).
struct TTopButtonPlace {
    TTopButton Button;
    const char* FrameName;
    const char* Name;
    const char* Caption;
    TTopButtonKind Kind;
    TBounds Bounds;
};

// The top row's buttons, left to right; every frame is created before the first button, so
// that each button lies over its frame.
std::span<const TTopButtonPlace, kTopButtonCount> TopRowButtons();

// ---------------------------------------------------------------------------------------
// The input form

// The parts of the input form the window keeps, and the groups the other parts stand in.
enum class TFormPart {
    None,   // a part the window does not keep
    Window, // the main window itself, as the parent of the input form
    Input,  // the input form, under the top row
    PersonalGroup,
    EconomicGroup,
    TaxGroup,
    BusinessGroup,
    PensionGroup,
    ColumnRule,
    EmployeeWageCaption,
    EmployeeWageUnit,
    BusinessIncomeCaption,
    BusinessIncomeUnit,
    RulesCaption,
    RulesBox,
    RulesHint,
    FirstPillarOnlyButton,
    SecondPillarButton,
    RecalculateButtonFrame,
    RecalculateButton,
    SingleValuePicture,
    PeriodsInUsePicture,
    AnswerLabel,
    FirstMonthLabel,
};
inline constexpr int kFormPartCount = static_cast<int>(TFormPart::FirstMonthLabel) + 1;

enum class TFormPartKind {
    Panel,         // the input form: a group box without a caption, in Verdana
    Group,         // a group box with its caption (Text) in bold Tahoma
    Line,          // a grey line one pixel wide
    Caption,       // a label in Verdana: Text
    FieldCaption,  // a label in Verdana: the caption of field Number
    FieldUnit,     // a label in Verdana: the unit of field Number
    Field,         // field Number: its number label, then its edit
    NumberLabel,   // the number of input Number, which has no field
    IndicatorIcon, // the table icon of indicator Number
    RadioButton,   // a radio button in Verdana, Text beside it
    DropDown,      // the drop-down of the rule sets
    ButtonFrame,   // the white frame round a label-button
    LabelButton,   // a label used as a button: Text in bold white on its colour
    Picture,       // a hidden picture an indicator icon copies
    Answer,        // the answer in words: bold, word-wrapped
    Note,          // a note under the answer: plain, word-wrapped
};

// How a label or group box differs from the plain look of its kind.
enum class TFormLook {
    Plain,
    Bold,
    Underlined,
    Grey,     // the tax group and its labels: the colour of a field that is not typed into
    TwoLines, // a caption wrapped into two lines
};

// The field's edit is this high; its number label stands right-aligned at the left of its
// group, Top pixels below the edit's top.
inline constexpr int kFieldHeight = 19;
inline constexpr int kCaptionHeight = 15;
inline constexpr TBounds kNumberLabelColumn{10, 3, 16, kCaptionHeight};
// A caption wrapped into two lines of 13 pixels.
inline constexpr int kTwoLinesHeight = 2 * 13 + 2;
// The gap between the answer and the note of the first month under it, and under the note.
inline constexpr int kAnswerNoteGap = 6;

// One part of the input form. A field's parts and an input's number have no Name of their
// own: ObjectName names them by the input's number.
struct TFormPlace {
    TFormPartKind Kind = TFormPartKind::Caption;
    const char* Name = "";
    TFormPart In = TFormPart::Input; // the group it stands in
    TBounds Bounds{};                // a field's: its edit's (the number label follows)
    int Number = 0;                  // the field, input or indicator
    const char* Text = "";
    TFormLook Look = TFormLook::Plain;
    TFormPart Is = TFormPart::None; // the part the window keeps it as
};

// The input form's parts in the order of creation: the form, then each group with its
// captions, fields and icons, then "Prepočítať", the hidden pictures and the answer.
std::span<const TFormPlace> FormPlaces();

// The parts of an input (1 to 23; 22 and 23, the pension scheme, have a number only).
enum class TFieldPart { Edit, Number, Caption, Unit };

// The object name of a part of input `number`: "Field17Edit", "Field17Number",
// "Field17Caption", "Field17Unit".
std::string FieldPartName(int number, TFieldPart part);

// The object name of a part of the input form: its Name, or for a field's parts and an
// input's number, FieldPartName.
std::string ObjectName(const TFormPlace& place);

} // namespace zev
