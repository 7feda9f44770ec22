#pragma once

// The checks of what the three result windows show: whether a window would refuse its
// figures (an amount beyond the money text, a graph that cannot be drawn), learnt before
// any window is touched. The program's windows check a recalculation's receptions with
// them; the windows of a run without a display check every figure they would show.

#include "engine/hand_off.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"

#include <array>
#include <optional>

namespace zev {

// Draws the graph of the view on a canvas that keeps nothing: fails exactly where the
// graphs window's drawing would.
void CheckGraphFigures(const ResultStore& store, const TViewYears& view);

// The figures one window shows after a computation, checked: the numbers window's box
// texts, the graph, the tables window's rows.
void CheckShownFigures(const ResultStore& store, const TViewYears& view, TResultWindow window);

// The reception of a hand-off by the numbers, graphs and tables windows in turn, on copies
// of the store and of the renderers' years, with the settings each window will have once
// its base-year slider is reset (by TResultWindow; a window without settings does not
// exist and receives nothing; the totals follow the numbers window's settings, or the
// receiving window's without it). Fails with the first failure that one of the real
// receptions would meet; nothing given is touched.
void CheckReceptions(const ResultStore& store, const TViewYears& view,
                     const TResultHandOff& handOff,
                     const std::array<std::optional<TWindowControls>, 3>& settings,
                     TResultsCache& cache);

} // namespace zev
