#pragma once

// The widgets of an input of the main window, found as a test or an accessibility client
// finds them: by their object names, which name the input's number ("Field17Edit",
// "Field17Number", "Field17Caption", "Field17Unit"). Every window test reaches a field
// through FieldOf.

#include "toolkit/controls.h"

#include <QString>
#include <QWidget>

#include <string>

namespace zev::test {

struct TFieldWidgets {
    tk::Edit* Edit = nullptr;     // none for inputs 22 and 23, which have a number only
    tk::Label* Number = nullptr;  // the number left of the caption
    tk::Label* Caption = nullptr; // none for inputs 22 and 23
    tk::Label* Unit = nullptr;    // none for a field without a unit (1 to 5, 12, 16)
};

// The widgets of input `number` (1 to 23) in the window; a part the window does not have is
// null.
inline TFieldWidgets FieldOf(const QWidget& window, int number)
{
    const auto find = [&]<class T>(const char* part) {
        return window.findChild<T*>(
            QString::fromStdString("Field" + std::to_string(number) + part));
    };
    return {find.operator()<tk::Edit>("Edit"), find.operator()<tk::Label>("Number"),
            find.operator()<tk::Label>("Caption"), find.operator()<tk::Label>("Unit")};
}

} // namespace zev::test
