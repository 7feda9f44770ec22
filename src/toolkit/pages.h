#pragma once

// A page control with tab sheets, a scroll box and a read-only memo.

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <string>

#include "toolkit/control.h"

namespace zev::tk {

// One page of a page control; controls of the page are its children.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    TabSheet(QWidget* parent, const std::string& name) : QWidget(parent)
    {
        setObjectName(ToQString(name));
    }
};

// Tabs along the top; its font is the tab captions' and the default of the pages.
class PageControl : public Control<QTabWidget> {
    Q_OBJECT
public:
    PageControl(QWidget* parent, const std::string& name);

    // Adds a page at the end; the control owns it.
    TabSheet* AddPage(const std::string& name, const std::string& caption);
    int PageCount() const { return count(); }
    TabSheet* Page(int index) const;
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);
};

// A box that scrolls its content. Controls go into Content(); the scrollable range reaches
// the right and bottom edges of the content's controls.
class ScrollBox : public Control<QScrollArea> {
    Q_OBJECT
public:
    ScrollBox(QWidget* parent, const std::string& name);

    QWidget* Content() const { return content_; }
    void SetColor(zev::tk::Color color);
    // Without a border the box is flat.
    void SetBorder(bool border);
    // Recomputes the scrollable range; runs by itself when content controls move or resize.
    void UpdateRange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* content_;
};

// Multi-line text that the user can read and select but not change.
class Memo : public Control<QPlainTextEdit> {
    Q_OBJECT
public:
    Memo(QWidget* parent, const std::string& name);

    std::string Text() const;
    // Lines are separated by '\n'.
    void SetText(const std::string& text);
    void SetColor(zev::tk::Color color);
    void SetBorder(bool border);
    void SetVerticalScrollBar(bool shown);
};

} // namespace zev::tk
