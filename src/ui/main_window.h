#pragma once

// The main window: the top row of label-buttons that switches between the input form and
// the result windows, the two layouts (input form, or outputs together with the result
// windows tiled under the top row), and the input form with its 23 numbered fields.

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "flow/input_model.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/window.h"
#include "ui/income_window.h"
#include "ui/result_window_controls.h"

namespace zev {

// Colours of the top row's label-buttons "Vstupné údaje", "Výstupy spolu", "Informácie" and
// of the input form.
inline constexpr tk::Color kSelectedColor = 0xC08000;    // RGB 0, 128, 192
inline constexpr tk::Color kNotSelectedColor = 0x808080; // RGB 128, 128, 128
inline constexpr tk::Color kNumberLabelColor = 0x9F8B60; // RGB 96, 139, 159
inline constexpr tk::Color kRecalculateColor = 0x296141; // RGB 65, 97, 41
// The font colours of the linked wage fields and of the indicator fields.
inline constexpr tk::Color kActiveFieldColor = tk::clBlack;
inline constexpr tk::Color kInactiveFieldColor = tk::clGray;
inline constexpr tk::Color kOwnPeriodsFieldColor = tk::clSilver;

class MainWindow : public tk::Form, private TInputView {
    Q_OBJECT
public:
    // The input flow and the result windows' shared state belong to the application; the
    // window drives the one and reaches the other through these references. Runs
    // FormCreate.
    MainWindow(TInputModel& model, TResultShared& shared);
    ~MainWindow() override;

    // ---------------------------------------------------------------- published operations

    // The one entry to the engine: reads the form, links the wage fields, resets the
    // base-year sliders and hands the results to the registered result windows.
    void Recalculate();
    // Opens the period editor for indicator 1..5 (through ShowDialogHandler; nothing while
    // no editor is connected).
    void ShowDialog(int indicator);
    // After the period editor's confirmation: the indicator's icon shows the periods-in-use
    // picture and its field's text turns silver (indicator 4: field 6, Edit9).
    void SetIndicatorPeriodsShown(int indicator);

    TEngineState& Engine() { return model_.Engine(); }
    TInputModel& Model() { return model_; }
    // The form as the engine reads it (fields 1 to 21 and the pension choice).
    const TInputForm& InputForm() const;

    // The edit of input field 1..21, the icon and the field of indicator 1..5.
    tk::Edit* FieldEdit(int number) const;
    tk::Image* IndicatorIcon(int indicator) const;
    tk::Edit* IndicatorEdit(int indicator) const;

    // ---------------------------------------------------------------- seams

    // The period editor's opening, set by whoever builds the editor.
    std::function<void(int indicator)> ShowDialogHandler;
    // The information window, shown and hidden by "Informácie".
    tk::Form* InformationForm = nullptr;
    // The graph's legend, kept beside the graphs window by the tiling timer.
    tk::Form* LegendForm = nullptr;
    // The comparison across incomes, opened and closed by "Podľa príjmu".
    IncomeWindow* IncomeComparison = nullptr;
    // The comparison across incomes with the entered scenario and the result windows'
    // controls (when it exists).
    void UpdateIncomeWindow();
    // Asked before the window closes (and the program ends): false keeps it open.
    std::function<bool()> CloseQuery;

    // ---------------------------------------------------------------- controls

    // Top row.
    tk::GroupBox* GroupBox7 = nullptr;
    tk::Shape* ShapeUdaje = nullptr;
    tk::Shape* ShapePanely = nullptr;
    tk::Shape* ShapeCisla = nullptr;
    tk::Shape* ShapeTabulky = nullptr;
    tk::Shape* ShapeGrafy = nullptr;
    tk::Shape* ShapeVysvetlivky = nullptr;
    tk::Shape* ShapePrijem = nullptr;
    tk::Label* ButtonUdaje = nullptr;
    tk::Label* ButtonPanely = nullptr;
    tk::Label* ButtonCisla = nullptr;
    tk::Label* ButtonTabulky = nullptr;
    tk::Label* ButtonGrafy = nullptr;
    tk::Label* ButtonVysvetlivky = nullptr;
    tk::Label* ButtonPrijem = nullptr; // "Podľa príjmu"
    tk::Timer* Timer1 = nullptr;

    // Input form.
    tk::GroupBox* Input = nullptr;
    tk::Shape* Bevel1 = nullptr;
    tk::GroupBox* GroupBox1 = nullptr;
    tk::GroupBox* GroupBox5 = nullptr;
    tk::GroupBox* GroupBox6 = nullptr;
    tk::GroupBox* GroupBox2 = nullptr;
    tk::GroupBox* GroupBox4 = nullptr;

    tk::Edit* Edit1 = nullptr;
    tk::Edit* Edit2 = nullptr;
    tk::Edit* Edit3 = nullptr;
    tk::Edit* Edit4 = nullptr;
    tk::Edit* Edit5 = nullptr;
    tk::Edit* Edit6 = nullptr;
    tk::Edit* Edit7 = nullptr;
    tk::Edit* Edit8 = nullptr;
    tk::Edit* Edit9 = nullptr;
    tk::Edit* Edit10 = nullptr;
    tk::Edit* Edit11 = nullptr;
    tk::Edit* Edit12 = nullptr;
    tk::Edit* Edit13 = nullptr;
    tk::Edit* Edit14 = nullptr;
    tk::Edit* Edit15 = nullptr;
    tk::Edit* Edit16 = nullptr;
    tk::Edit* Edit17 = nullptr;
    tk::Edit* Edit18 = nullptr;
    tk::Edit* Edit19 = nullptr;
    tk::Edit* Edit20 = nullptr;
    tk::Edit* Edit21 = nullptr;
    tk::RadioButton* RadioButton1 = nullptr; // "iba 1. pilier"
    tk::RadioButton* RadioButton2 = nullptr; // "1. pilier + 2. pilier"

    // The captions and units of the linked wage fields.
    tk::Label* Label11 = nullptr; // "hrubá mzda zamestnanca"
    tk::Label* Label33 = nullptr; // "Sk" of field 6
    tk::Label* Label35 = nullptr; // "príjem SZČO / s.r.o."
    tk::Label* Label34 = nullptr; // "Sk" of field 7
    tk::Label* Label63 = nullptr; // "Prepočítať"
    tk::Shape* ShapePrepocitat = nullptr;

    // Table icons of the indicators, and the two hidden pictures they copy.
    tk::Image* Image2 = nullptr; // indicator 1, field 8
    tk::Image* Image3 = nullptr; // indicator 2, field 9
    tk::Image* Image4 = nullptr; // indicator 3, field 10
    tk::Image* Image5 = nullptr; // indicator 4, beside field 7
    tk::Image* Image7 = nullptr; // indicator 5, field 11
    tk::Image* Image6 = nullptr; // the single-value picture
    tk::Image* Image1 = nullptr; // the periods-in-use picture

    // The number label ("1" to "23") of input n.
    tk::Label* NumberLabel(int number) const { return numberLabels_[number]; }

    // ---------------------------------------------------------------- handlers

    void FormCreate();
    void FormActivate();
    void ButtonUdajeClick();
    void ButtonPanelyClick();
    void ButtonCislaClick();
    void ButtonTabulkyClick();
    void ButtonGrafyClick();
    void ButtonVysvetlivkyClick();
    void ButtonPrijemClick();
    void Timer1Timer();

    // Typing into input field 1..21.
    void FieldChanged(int number);
    void Edit9Enter();
    void Edit9Exit();
    void Edit9KeyDown(int key);
    void Edit20Click();
    void Edit20Enter();
    void Edit20Exit();
    void Edit20KeyDown(int key);
    void RadioButton1Click();
    void RadioButton2Click();
    void Label63Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Image7Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // TInputView: the model tells what changed.
    void ShowFieldText(int number, const std::string& text) override;
    void ShowFieldShade(int number, TFieldShade shade) override;
    void ShowWageCaptionShade(int number, TFieldShade shade) override;
    void ShowIndicatorPeriods(int indicator, bool ownPeriods) override;
    void ShowSecondPillar(bool selected) override;

    void CreateTopRow();
    void CreateInputForm();
    void CreatePictures();
    tk::Edit* CreateField(tk::GroupBox* group, int number, const char* editName,
                          const char* numberLabelName, int left, int top, int width);
    tk::Label* CreateCaption(tk::GroupBox* group, const char* name, const char* caption, int left,
                             int top, int width);
    tk::Image* CreateIndicatorIcon(tk::GroupBox* group, int indicator, const char* name, int left,
                                   int top);

    tk::Form* ResultForm(TResultWindow window) const;
    void ToggleResultWindow(TResultWindow window, tk::Label* button);
    void SwitchLayout(bool fromPanely);
    void EnterOutputsTogether(bool fromPanely);
    void ReturnToInput();
    void FitTopRowToResultWindows();
    void TileResultWindows(bool withLegend);

    TInputModel& model_;
    TResultShared& shared_;
    TSharedResultWindows resultWindows_;
    std::array<tk::Label*, 24> numberLabels_{};
    std::array<tk::Edit*, kFieldCount + 1> fieldEdits_{};
    std::array<tk::Image*, kIndicatorCount + 1> indicatorIcons_{};

    // Top and left of the numbers, graphs and tables windows when the outputs-together
    // layout was entered; leaving it puts them back.
    int savedNumbersTop_ = 0;
    int savedNumbersLeft_ = 0;
    int savedGraphsTop_ = 0;
    int savedGraphsLeft_ = 0;
    int savedTablesTop_ = 0;
    int savedTablesLeft_ = 0;
};

} // namespace zev
