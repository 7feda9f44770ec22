#pragma once

// The legend of the income graph: the four line colours of the graph with what they mean,
// and what the two axes show. A small tool window, hidden until the graphs window's
// "Legenda" label shows it; its "OK" label closes it again.

#include "toolkit/controls.h"
#include "toolkit/window.h"

#include <QPointer>

namespace zev {

class LegendWindow : public tk::Form {
    Q_OBJECT
public:
    // Creates the window, hidden, at its designed place.
    LegendWindow();
    ~LegendWindow() override;

    // The graphs window's "Legenda" label, set by the graphs window. Whenever the legend
    // closes (its "OK", its close box, or the graphs window closing it) the label turns
    // clGray, the colour that tells the next click to show the legend again. The pointer
    // forgets a label that is destroyed.
    void SetLegendaButton(tk::Label* button) { legendaButton_ = button; }
    tk::Label* LegendaButton() const { return legendaButton_; }

    // The designed controls, by their names.
    tk::Shape* Shape6;
    tk::Shape* Shape1;
    tk::Label* Label1;
    tk::Shape* Shape3;
    tk::Label* Label3;
    tk::Shape* Shape2;
    tk::Label* Label2;
    tk::Shape* Shape4;
    tk::Label* Label4;
    tk::Shape* Shape5;
    tk::Label* Label5;
    tk::Label* Label6;
    tk::Label* Label7;
    tk::Label* Label8;
    tk::Label* Label9;
    tk::Shape* Shape7;
    tk::Label* ButtonCisla; // the "OK" label

private:
    void ButtonCislaClick();
    void FormClose();

    QPointer<tk::Label> legendaButton_;
};

} // namespace zev
