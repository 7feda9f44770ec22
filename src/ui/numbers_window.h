#pragma once

// The numbers window: the eighteen totals of the three legal forms (working life,
// retirement, whole life; once as earned and spent, once with part of the extra income
// invested), the best form of each box and its advantage over the employee, and the
// window's display controls (price basis, base year, the two saving shares).

#include "engine/engine.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "ui/result_window_controls.h"

#include <string>

namespace zev {

class NumbersWindow : public tk::Form, public TResultView {
    Q_OBJECT
public:
    // Creates the window with its controls, registers it and its seams in the shared
    // state, connects its display controls and runs its creation handler.
    explicit NumbersWindow(TResultShared& shared);
    ~NumbersWindow() override;

    // Writes the totals of the store, the best form of each box and its differences to the
    // employee into the labels.
    void ShowTotals();
    // Computes the yearly series with the given settings and the totals with this window's
    // own controls, into the shared store.
    void ComputeResults(int baseYear, bool inConstantPrices, double soleTraderShare,
                        double companyOwnerShare);
    // The money text of an amount.
    std::string St(double amount) const;
    // The reception of the engine's results.
    void ReceiveResults(const TResultHandOff& handOff);

    // "Kopírovať" (Ctrl+C, and the window's context menu): both boxes as tab-separated text
    // on the clipboard, each with its title, the column titles and the rows with their
    // figures as shown.
    void CopyBoxes();

    // TResultView
    tk::Form& Window() override { return *this; }
    TResultViewControls& Controls() override { return controls_; }
    void Render() override { ShowTotals(); }

    // The designed controls, by their names.
    tk::GroupBox* GroupBox1;
    tk::Shape* Shape1;
    tk::Shape* Shape2;
    tk::Label* Label4;
    tk::Label* Label5;
    tk::Label* Label23;
    tk::Label* Label35;
    tk::Label* Label2;
    tk::Label* Label3;
    tk::Label* Label1;
    tk::Label* Label6;
    tk::Label* Label8;
    tk::Label* Label10;
    tk::Label* Label7;
    tk::Label* Label9;
    tk::Label* Label11;
    tk::Label* Label25;
    tk::Label* Label26;
    tk::Label* Label27;
    tk::Label* Label36;
    tk::Label* Label37;
    tk::Label* Label38;

    tk::GroupBox* GroupBox2;
    tk::Shape* Shape3;
    tk::Shape* Shape4;
    tk::Label* Label17;
    tk::Label* Label16;
    tk::Label* Label28;
    tk::Label* Label39;
    tk::Label* Label19;
    tk::Label* Label18;
    tk::Label* Label22;
    tk::Label* Label15;
    tk::Label* Label13;
    tk::Label* Label21;
    tk::Label* Label14;
    tk::Label* Label12;
    tk::Label* Label20;
    tk::Label* Label29;
    tk::Label* Label30;
    tk::Label* Label31;
    tk::Label* Label40;
    tk::Label* Label41;
    tk::Label* Label42;

    tk::RadioButton* RadioButton1;
    tk::RadioButton* RadioButton2;
    tk::Label* Label24;
    tk::ScrollBar* ScrollBar1;
    tk::Shape* Shape7;
    tk::Label* ButtonGrafy;
    tk::Shape* Shape5;
    tk::Label* Label33;
    tk::Label* Label43;
    tk::ScrollBar* ScrollBar2;
    tk::Label* Label32;
    tk::Label* Label34;
    tk::Label* Label44;
    tk::ScrollBar* ScrollBar3;
    tk::Label* Label45;
    tk::Label* Label46;
    tk::Shape* Shape6;
    tk::CheckBox* CheckBox1;
    tk::Label* DummyLabelC;

private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void ButtonGrafyClick();

    TResultShared& shared_;
    TResultViewControls controls_;
};

} // namespace zev
