#pragma once

// The two pictures of the indicator icons beside fields 6 and 8 to 11, which the icons
// copy: a single value for all years, or values by periods in use.

#include "toolkit/image.h"

namespace zev {

// The size of an indicator icon and of its pictures.
inline constexpr int kIndicatorIconWidth = 16;
inline constexpr int kIndicatorIconHeight = 15;

// Draws the two 16 x 15 pictures on the face colour of the form: a card with a blue title
// strip holding a single "1" (one value for all years), and the same card ruled into a
// small table (values by periods).
void DrawSingleValuePicture(tk::Image& image);
void DrawPeriodsInUsePicture(tk::Image& image);

} // namespace zev
