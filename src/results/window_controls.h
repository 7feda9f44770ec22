#pragma once

// A result window's controls as the user sets them, what they give its computation, and its
// base-year slider.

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

// The controls of one result window.
struct TWindowControls {
    bool ConstantPrices = true; // "v cenách roku", else "v bežných cenách"
    int BaseYear = kInitialBaseYearSlider.Position;
    int SoleTraderShare = kInitialShare;
    int CompanyOwnerShare = kInitialShare;
    bool MoveTogether = true; // "rovnako posúvať %"
    bool operator==(const TWindowControls&) const = default;
};

// The display settings that a result window's controls give its computation.
inline TViewSettings WindowSettings(const TWindowControls& controls)
{
    TViewSettings settings;
    settings.BaseYear = controls.BaseYear;
    settings.InConstantPrices = controls.ConstantPrices;
    settings.SoleTraderShare = controls.SoleTraderShare;
    settings.CompanyOwnerShare = controls.CompanyOwnerShare;
    return settings;
}

} // namespace zev
