#pragma once

// The geometry of the main window's outputs-together layout ("Výstupy spolu"): the main
// window shrinks to its top row, as wide as the numbers and tables windows side by side;
// under it the numbers window, the graphs window under that, the tables window to the
// right of both and the legend to the right of the graphs window. Pure arithmetic on the
// windows' outer sizes; the main window moves the windows.

namespace zev {

// Where a window's top left corner goes.
struct TWindowCorner {
    int Left = 0;
    int Top = 0;
};

struct TTiledCorners {
    TWindowCorner Numbers;
    TWindowCorner Graphs;
    TWindowCorner Tables;
    TWindowCorner Legend;
};

// The places of the result windows and the legend under the main window, which stands at
// (left, top) and is `height` tall outside; a window that does not exist counts with
// height and width 0.
TTiledCorners TileResultWindows(int left, int top, int height, int numbersHeight, int graphsWidth);

// The width of the main window and its top row in the layout: the numbers and tables
// windows side by side (0 when neither exists: the width then stays).
int OutputsTogetherWidth(int numbersWidth, int tablesWidth);

// The main window's client height in the layout: only the top row shows.
int OutputsTogetherClientHeight(int topRowHeight);

} // namespace zev
