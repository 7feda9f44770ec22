#pragma once

// What the tests of the sweeps (the comparison across incomes and along another field)
// share: a scenario as the user makes it, confirmed own periods, and a real written so
// that it converts back to the same double.

#include "engine/engine_state.h"
#include "engine/period_confirmation.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "results/window_controls.h"

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zev::testing {

// A model after start-up, changed by `edit` the way the user would change it, captured
// with the given result-window controls.
inline TScenario ScenarioOf(const std::function<void(TInputModel&)>& edit,
                            const std::array<TWindowControls, 3>& windows = {})
{
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    model.StartUp();
    edit(model);
    return CaptureScenario(model, windows);
}

// The rows of an indicator's own periods, confirmed in its period editor.
inline void Confirm(TInputModel& model, int indicator, std::vector<TPeriodRowTexts> rows)
{
    model.OpenEditor(indicator);
    model.ConfirmEditor(indicator, rows);
}

// A real as a text of the period editor that converts back to the same double: 17
// significant digits, decimal comma.
inline std::string ExactText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    std::string text = buffer;
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

} // namespace zev::testing
