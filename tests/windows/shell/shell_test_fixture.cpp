#include "shell_test_fixture.h"

#include <QJsonDocument>
#include <QTest>

namespace zev::test {

void ShellTest::SetUp() {
    WindowTest::SetUp();
    program_ = std::make_unique<TProgram>();
}

void ShellTest::TearDown() {
    program_.reset();
    WindowTest::TearDown();
}

std::vector<tk::Form*> ShellTest::AllForms() {
    return {&program_->Main(),   &program_->Dialog(),  &program_->Cisla(),
            &program_->Graphs(), &program_->Legenda(), &program_->Tables(),
            &program_->Vysvetlivky()};
}

void ShellTest::Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void ShellTest::Type(tk::Edit* edit, const QString& text) {
    Click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void ShellTest::PressEnter(tk::Edit* edit) { QTest::keyClick(edit, Qt::Key_Return); }

void ShellTest::PressTab(tk::Edit* edit) { QTest::keyClick(edit, Qt::Key_Tab); }

} // namespace zev::test
