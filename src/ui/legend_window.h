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
    // Creates the window, hidden, at the place where it stands until the graphs window
    // first shows it.
    LegendWindow();
    ~LegendWindow() override;

    // The graphs window's "Legenda" label, set by the graphs window. Whenever the legend
    // closes (its "OK", its close box, or the graphs window closing it) the label turns
    // clGray, the colour that tells the next click to show the legend again. The pointer
    // forgets a label that is destroyed.
    void SetLegendButton(tk::Label* button) { legendButton_ = button; }
    tk::Label* LegendButton() const { return legendButton_; }

    // The controls, in the order they stack: the white field behind the sample lines, each
    // line of the graph with what it means, what the two axes show, and "OK".
    tk::Shape* SampleField;
    tk::Shape* EmployeeSample;
    tk::Label* EmployeeCaption;
    tk::Shape* CompanyOwnerSample;
    tk::Label* CompanyOwnerCaption;
    tk::Shape* SoleTraderSample;
    tk::Label* SoleTraderCaption;
    tk::Shape* EqualIncomesSample;
    tk::Label* EqualIncomesCaption;
    tk::Shape* RetirementSample; // dotted: the passage into retirement
    tk::Label* RetirementCaption;
    tk::Label* HorizontalAxisTitle;
    tk::Label* HorizontalAxisCaption;
    tk::Label* VerticalAxisTitle;
    tk::Label* VerticalAxisCaption;
    tk::Shape* OkButtonFrame;
    tk::Label* OkButton;

private:
    void OkButtonClicked();
    void FormClose();

    QPointer<tk::Label> legendButton_;
};

} // namespace zev
