#pragma once

// The three result windows, as the recalculation, the stored results and the windows name
// them.

#include <array>

namespace zev {

enum class TResultWindow { Numbers, Graphs, Tables };

// The three, in the order in which a recalculation reaches them.
inline constexpr std::array<TResultWindow, 3> kResultWindows = {
    TResultWindow::Numbers, TResultWindow::Graphs, TResultWindow::Tables};

} // namespace zev
