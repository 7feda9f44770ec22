#pragma once

// A result window's controls as the user sets them, which its computation takes, and its
// base-year slider.

namespace zev {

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

// The controls of one result window, as the user sets them: the price basis, the base-year
// slider, the two saving-share sliders (percent) and whether they move together. The
// window's computation takes them whole; whether the shares move together only concerns
// the sliders.
struct TWindowControls {
    bool ConstantPrices = true; // "v cenách roku", else "v bežných cenách"
    int BaseYear = kInitialBaseYearSlider.Position;
    int SoleTraderShare = kInitialShare;
    int CompanyOwnerShare = kInitialShare;
    bool MoveTogether = true; // "rovnako posúvať %"
    bool operator==(const TWindowControls&) const = default;
};

} // namespace zev
