#pragma once

// What a result window's controls give its computation, and its base-year slider.

namespace zev {

// The display settings of one result window: base-year slider position, "v cenách roku"
// selected, the two saving-share slider positions (percent).
struct TViewSettings {
    int BaseYear = 2008;
    bool InConstantPrices = true;
    double SoleTraderShare = 50;
    double CompanyOwnerShare = 50;
};

// A slider's range and position.
struct TSliderState {
    int Minimum = 0;
    int Maximum = 0;
    int Position = 0;
};

// Every result window's base-year slider before the first recalculation, and its two
// saving shares at start.
inline constexpr TSliderState kInitialBaseYearSlider{-5, 2008, 2008};
inline constexpr int kInitialShare = 50;

} // namespace zev
