#pragma once

// The whole program for a window test: a fresh TProgram with its seven windows, and the
// user's ways of driving them (clicks, typing into an edit, Enter and Tab).

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_json.h"
#include "toolkit/controls.h"
#include "ui/graphs_window.h"
#include "ui/information_window.h"
#include "ui/legend_window.h"
#include "ui/main_window.h"
#include "ui/numbers_window.h"
#include "ui/period_editor.h"
#include "ui/program.h"
#include "ui/tables_window.h"
#include "window_test_fixture.h"

namespace zev::test {

// The colours the user sees, written out here rather than taken from the program, so that a
// wrong colour in the program is caught.
inline constexpr tk::Color kSelectedButton = tk::MakeColor(0, 128, 192);
inline constexpr tk::Color kNotSelectedButton = tk::MakeColor(128, 128, 128);
inline constexpr tk::Color kClosedWindowButton = tk::MakeColor(160, 160, 160);
inline constexpr tk::Color kOpenWindowButton = tk::MakeColor(39, 116, 152);
inline constexpr tk::Color kFieldNumberColor = tk::MakeColor(96, 139, 159);
inline constexpr tk::Color kBlackText = tk::MakeColor(0, 0, 0);
inline constexpr tk::Color kGreyText = tk::MakeColor(128, 128, 128);

class ShellTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TProgram& Program() { return *program_; }
    MainWindow& Main() { return program_->Main(); }
    TEngineState& Engine() { return program_->Engine(); }
    tk::Form& NumbersForm() { return program_->Numbers(); }
    tk::Form& GraphsForm() { return program_->Graphs(); }
    tk::Form& TablesForm() { return program_->Tables(); }
    // The seven windows in the order of their creation.
    std::vector<tk::Form*> AllForms();

    // A fresh program in place of the running one, as after closing and starting it again.
    void RestartProgram();
    // A folder of the test's own, removed after it.
    const std::filesystem::path& Folder() const { return folder_; }

    // Shows the main window as the event loop does at start and waits until it is active.
    [[nodiscard]] bool Start() { return ShowAndActivate(Main()); }

    // A left click in the middle of the control.
    static void Click(QWidget* widget);
    // The user clicks into the edit, selects its whole text and types the new one.
    static void Type(tk::Edit* edit, const QString& text);
    static void PressEnter(tk::Edit* edit);
    static void PressTab(tk::Edit* edit);

    // Whether wage field 6 or 7 is the active one: its edit, caption and unit in black, the
    // other field's in grey.
    static ::testing::AssertionResult WageFieldIsActive(const MainWindow& main, int number);

    // Whether the image shows the same picture as the other.
    static bool SamePicture(const tk::Image* image, const tk::Image* other)
    {
        return image->Picture() == other->Picture();
    }

private:
    std::unique_ptr<TProgram> program_;
    std::filesystem::path folder_;
};

} // namespace zev::test
