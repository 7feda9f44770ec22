#include "ui/outputs_together_layout.h"

namespace zev {

namespace {

// The window's outer height, measured with a frame of 22 caption and border pixels above
// and 3 below, is the top row's height plus 16 (47 + 16 = 63); the client below the real
// frame is that less the measured frame.
constexpr int kTopRowExtra = 16;
constexpr int kMeasuredFrameHeight = 606 - 581;

} // namespace

TTiledCorners TileResultWindows(int left, int top, int height, int numbersHeight, int graphsWidth)
{
    const int under = top + height;
    TTiledCorners corners;
    corners.Numbers = {left, under};
    corners.Graphs = {left, under + numbersHeight};
    corners.Tables = {left + graphsWidth, under};
    corners.Legend = {left + graphsWidth, under + numbersHeight};
    return corners;
}

int OutputsTogetherWidth(int numbersWidth, int tablesWidth)
{
    return numbersWidth + tablesWidth;
}

int OutputsTogetherClientHeight(int topRowHeight)
{
    return topRowHeight + kTopRowExtra - kMeasuredFrameHeight;
}

} // namespace zev
