/*
 * Gives a shell test its own program instance and simulates the mouse and keyboard input that
 * drives it. SetUp starts the program on a settings file in a private temporary folder,
 * RestartProgram starts it again on that same file, and TearDown removes both. Form pointers from
 * AllForms refer to the current program, so fetch them again after a restart.
 */
#include "shell_test_fixture.h"
#include "field_widgets.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTest>

#include <filesystem>
#include <string>

namespace zev::test {

void ShellTest::SetUp()
{
    WindowTest::SetUp();
    // The list of the last scenario files goes to a file of the test's own, not into the
    // settings of whoever runs the tests.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates parallel runs and the test names separate tests within one run:
    // process 412 running Shell.Opens gets zev-shell-412-Shell-Opens.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("zev-shell-") + std::to_string(QCoreApplication::applicationPid()) +
               "-" + test->test_suite_name() + "-" + test->name());
    // Process ids are reused, so a folder left by an aborted run could otherwise supply old
    // settings.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    program_ = std::make_unique<TProgram>((folder_ / "settings.ini").string());
}

void ShellTest::TearDown()
{
    // The program goes before the folder that holds its settings file, and before the base class
    // cleans up.
    program_.reset();
    std::filesystem::remove_all(folder_);
    WindowTest::TearDown();
}

void ShellTest::RestartProgram()
{
    // Without this reset the new program would be constructed while the old one still existed,
    // both on one settings file.
    program_.reset();
    program_ = std::make_unique<TProgram>((folder_ / "settings.ini").string());
}

std::vector<tk::Form*> ShellTest::AllForms()
{
    return {&program_->Main(),       &program_->PeriodEditorWindow(),
            &program_->Numbers(),    &program_->Graphs(),
            &program_->Legend(),     &program_->Tables(),
            &program_->Information()};
}

void ShellTest::Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void ShellTest::Type(tk::Edit* edit, const QString& text)
{
    Click(edit);
    // Selecting everything makes the first typed character replace the old text. Empty text sends
    // no keys, hence the Backspace below.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void ShellTest::PressEnter(tk::Edit* edit)
{
    QTest::keyClick(edit, Qt::Key_Return);
}

void ShellTest::PressTab(tk::Edit* edit)
{
    QTest::keyClick(edit, Qt::Key_Tab);
}

::testing::AssertionResult ShellTest::WageFieldIsActive(const MainWindow& main, int number)
{
    // Any number other than 6 expects field 7 to be black and field 6 grey.
    const bool sixActive = number == 6;
    const struct {
        const char* what;
        tk::Color color;
        tk::Color expected;
    } parts[] = {
        {"field 6", test::FieldOf(main, 6).Edit->FontColor(), sixActive ? kBlackText : kGreyText},
        {"caption of field 6", main.EmployeeWageCaption->FontColor(),
         sixActive ? kBlackText : kGreyText},
        {"unit of field 6", main.EmployeeWageUnit->FontColor(), sixActive ? kBlackText : kGreyText},
        {"field 7", test::FieldOf(main, 7).Edit->FontColor(), sixActive ? kGreyText : kBlackText},
        {"caption of field 7", main.BusinessIncomeCaption->FontColor(),
         sixActive ? kGreyText : kBlackText},
        {"unit of field 7", main.BusinessIncomeUnit->FontColor(),
         sixActive ? kGreyText : kBlackText},
    };
    // Mismatches are collected so that one failure reports every wrong colour.
    std::string wrong;
    for (const auto& part : parts) {
        if (part.color != part.expected)
            wrong += std::string(wrong.empty() ? "" : "; ") + part.what + " has colour " +
                     std::to_string(part.color) + " instead of " + std::to_string(part.expected);
    }
    if (!wrong.empty())
        return ::testing::AssertionFailure()
               << "field " << number << " is not the active wage field: " << wrong;
    return ::testing::AssertionSuccess();
}

} // namespace zev::test
