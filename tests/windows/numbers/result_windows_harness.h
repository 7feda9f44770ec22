#pragma once

// The result windows as the program holds them, for the window tests: the shared state,
// the windows (with their renderings counted), stand-ins for the main window's buttons and
// for the seams of windows not under test, and a recalculation host that drives the real
// engine and hands its results to the windows, as the main window does.
//
// Each window under test is described by a WindowProbe (its id, its display controls, its
// render counter), so that the checks written over "every window" take a further window:
// create it in the host between the numbers and the tables window (the program's order),
// add its receiver, its probe and its id in kWindowsUnderTest.

#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "calc_json.h"
#include "counting_window.h"
#include "engine/engine_state.h"
#include "engine/hand_off.h"
#include "engine/labour_cost.h"
#include "engine/parameters.h"
#include "engine/types.h"
#include "flow/recalculation.h"
#include "results/result_window.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"
#include "ui/numbers_window.h"
#include "ui/result_window_controls.h"
#include "ui/tables_window.h"

namespace zev::test {

using CountingNumbers = Counting<NumbersWindow>;
using CountingTables = Counting<TablesWindow>;

// The result windows the host creates, in the program's order.
inline constexpr TResultWindow kWindowsUnderTest[] = {TResultWindow::Numbers,
                                                      TResultWindow::Tables};

// One result window under test, by role.
struct WindowProbe {
    TResultWindow id;
    const char* name;
    TResultView* view;
    int* renders;

    TResultViewControls& Controls() const { return view->Controls(); }
};

// The main window's side: its start-up, its field texts and a recalculation that resets
// the base-year sliders and hands the results to the windows that exist.
class ResultWindowsHost final : public TRecalcHost {
public:
    ResultWindowsHost() : mainForm("Main", tk::BorderStyle::Single)
    {
        // The main window's start-up: field 6 takes field 13's text, the parameters are
        // read once, field 7 gets the labour cost of that wage.
        texts.Texts[6] = texts.Texts[13];
        ReadParameters(engine, texts);
        texts.Texts[7] = WageFieldText(
            GrossToLabourCost(TextToReal(texts.Texts[13]), engine.Parameters.AverageWage), 0);

        const char* names[] = {"NumbersButton", "GraphsButton", "TablesButton"};
        for (int i = 0; i < 3; ++i) {
            mainButtons[i] = new tk::Label(&mainForm, names[i]);
            mainButtons[i]->SetColor(kResultWindowClosed);
            shared.MainButtons[i] = mainButtons[i];
        }

        // Created in the program's order: numbers, then tables (the graphs window joins
        // between them).
        numbers = std::make_unique<CountingNumbers>(shared);
        tables = std::make_unique<CountingTables>(shared);
        receivers[static_cast<int>(TResultWindow::Numbers)] = [this](const TResultHandOff& h) {
            numbers->ReceiveResults(h);
        };
        receivers[static_cast<int>(TResultWindow::Tables)] = [this](const TResultHandOff& h) {
            tables->ReceiveResults(h);
        };
    }

    std::vector<WindowProbe> Probes()
    {
        return {{TResultWindow::Numbers, "numbers", numbers.get(), &numbers->renders},
                {TResultWindow::Tables, "tables", tables.get(), &tables->renders}};
    }

    void ResetRenders()
    {
        for (const WindowProbe& probe : Probes())
            *probe.renders = 0;
    }

    // Typing into a field of the main window (no flags involved for the fields the tests
    // type into).
    void Type(int number, const std::string& text) { texts.Texts[number] = text; }

    void Recalc() { Recalculate(engine, *this); }

    // The receptions of a hand-off made by hand, in the recalculation's order.
    void HandOffToAll(const TResultHandOff& handOff)
    {
        for (int w = 0; w < 3; ++w)
            if (receivers[w])
                receivers[w](handOff);
    }

    // TInputForm / TRecalcHost
    std::string FieldText(int number) const override { return texts.FieldText(number); }
    bool SecondPillarChecked() const override { return texts.SecondPillar; }
    bool WageFieldIsBlack(int number) const override { return number == 6; }
    void WriteWageField(int number, const std::string& text) override
    {
        texts.Texts[number] = text;
    }
    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override
    {
        if (TResultView* view = shared.Views[static_cast<int>(window)])
            view->Controls().BaseYear->SetParams(position, minimum, maximum);
    }
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override
    {
        if (auto& receive = receivers[static_cast<int>(window)])
            receive(handOff);
    }

    TEngineState engine;
    TFieldTexts texts;
    TResultShared shared;
    tk::Form mainForm;
    std::array<tk::Label*, 3> mainButtons{};
    std::unique_ptr<CountingNumbers> numbers;
    std::unique_ptr<CountingTables> tables;
    std::array<std::function<void(const TResultHandOff&)>, 3> receivers;
};

// A hand-off made by hand: W working years and R retirement years from the start year,
// every working year with the same three incomes and every retirement year with the same
// three pensions (employee, sole trader, company owner); no inflation and no investment
// return (all table rows empty).
inline TResultHandOff HandOffByHand(int workYears, int retirementYears, int startYear,
                                    std::array<double, 3> income, std::array<double, 3> pension)
{
    TResultHandOff h;
    for (int i = 0; i < kCapacity; ++i) {
        h.EmployeeWorkIncome[i] = income[0];
        h.SoleTraderWorkIncome[i] = income[1];
        h.CompanyOwnerWorkIncome[i] = income[2];
        h.EmployeePension[i] = pension[0];
        h.SoleTraderPension[i] = pension[1];
        h.CompanyOwnerPension[i] = pension[2];
    }
    h.WorkYears = workYears;
    h.RetirementYears = retirementYears;
    h.StartYear = startYear;
    return h;
}

} // namespace zev::test
