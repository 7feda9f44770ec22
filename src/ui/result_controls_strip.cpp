/*
 * Turns one window's layout into live controls and returns pointers to them for the shared result
 * logic. The small helpers each make one kind of control from a place, and
 * BuildResultControlsStrip calls them in the order that sets stacking and focus. No handler runs
 * here, so each slider's label gets its starting text from the same constant as the slider's
 * position. The accessible names come last because they are read back from captions of controls
 * that must already exist.
 */
#include "ui/result_controls_strip.h"

#include "base/palette.h"
#include "results/window_controls.h"
#include "toolkit/window_parts.h"

#include <string>

namespace zev {

namespace {

constexpr const char* kSharesCaption = "koľko % zárobku navyše oproti zamestnancovi si odkladá:";

tk::Label* MakeStripLabel(QWidget* window, const TStripPlace& place, const std::string& caption,
                          bool smallFont)
{
    tk::Label* label = tk::MakeLabel(window, place.Name, place.Left, place.Top, place.Width,
                                     place.Height, caption);
    if (smallFont)
        label->SetFont(tk::WindowFont("Verdana", 7));
    return label;
}

// place.Height goes unread, since MakePriceBasisButton sets the height itself: a layout that asks
// for 20 still gets 17.
tk::RadioButton* MakeStripRadio(QWidget* window, const TStripPlace& place,
                                const std::string& caption, bool checked, bool smallFont)
{
    tk::RadioButton* radio = MakePriceBasisButton(window, place.Name, place.Left, place.Top,
                                                  place.Width, caption, checked);
    if (smallFont)
        radio->SetFont(tk::WindowFont("Verdana", 7));
    return radio;
}

// The order here is min, max, position, while the slider's own SetParams takes the position first.
// All are ints, so a swapped pair would still compile.
tk::ScrollBar* MakeStripSlider(QWidget* window, const TStripPlace& place, int min, int max,
                               int position)
{
    return MakeResultSlider(window, place.Name, place.Left, place.Top, place.Width, place.Height,
                            min, max, position);
}

tk::Shape* MakeStripLine(QWidget* window, const TStripPlace& place)
{
    return tk::MakeLine(window, place.Name, place.Left, place.Top, place.Width, place.Height,
                        tk::clBlack);
}

// A radio button's caption without the blanks it has for its place.
std::string TrimmedCaption(const tk::RadioButton* radio)
{
    // Only trailing spaces go, so "v cenách roku  " gives "v cenách roku"; a caption of nothing
    // but spaces ends up empty.
    std::string caption = radio->Caption();
    while (!caption.empty() && caption.back() == ' ')
        caption.pop_back();
    return caption;
}

} // namespace

TResultControlsStrip BuildResultControlsStrip(QWidget* window,
                                              const TResultControlsStripLayout& layout)
{
    const bool small = layout.SmallFont;
    TResultControlsStrip s;
    // Starts checked, which fits the base-year slider being left enabled below: the click handlers
    // connected later switch that slider on for this choice and off for the other.
    s.ConstantPrices =
        MakeStripRadio(window, layout.ConstantPrices, layout.ConstantPricesCaption, true, small);
    // Exactly one of the two tests of CurrentPricesAfterBaseYear calls this, so the button is made
    // once, either before or after the base year's controls.
    const auto makeCurrentPrices = [&] {
        s.CurrentPrices =
            MakeStripRadio(window, layout.CurrentPrices, "v bežných cenách", false, small);
    };
    if (!layout.CurrentPricesAfterBaseYear)
        makeCurrentPrices();
    s.BaseYearLabel = MakeStripLabel(window, layout.BaseYearLabel,
                                     std::to_string(kInitialBaseYearSlider.Position), small);
    s.BaseYear = MakeStripSlider(window, layout.BaseYear, kInitialBaseYearSlider.Minimum,
                                 kInitialBaseYearSlider.Maximum, kInitialBaseYearSlider.Position);
    if (layout.CurrentPricesAfterBaseYear)
        makeCurrentPrices();

    // Without a frame name both pointers stay null. The cursor is more than looks:
    // OpenOtherResultWindow shows the other window only while this button has the HandPoint
    // cursor, which ResultWindowActivated sets once that window has received results.
    if (const TStripButtonLayout& open = layout.OpenOther; open.FrameName != nullptr) {
        const TStripPlace& b = open.Button;
        s.OpenOtherFrame =
            tk::MakeButtonFrame(window, open.FrameName, b.Left, b.Top, b.Width, b.Height);
        s.OpenOther = tk::MakeLabelButton(window, b.Name, b.Left, b.Top, b.Width, b.Height,
                                          open.Caption, kResultWindowClosed,
                                          tk::WindowFont("Tahoma", 8, tk::clWhite), open.Cursor);
    }

    s.SeparatorBeforeShares = MakeStripLine(window, layout.SeparatorBeforeShares);
    s.SharesCaption = MakeStripLabel(window, layout.SharesCaption, kSharesCaption, small);
    if (layout.SharesCaptionWraps)
        s.SharesCaption->SetWordWrap(true);
    const std::string share = std::to_string(kInitialShare);
    s.SoleTraderCaption = MakeStripLabel(window, layout.SoleTraderCaption, "živnostník", small);
    s.SoleTraderShare = MakeStripSlider(window, layout.SoleTraderShare, 0, 100, kInitialShare);
    s.SoleTraderLabel = MakeStripLabel(window, layout.SoleTraderLabel, share, small);
    s.SoleTraderPercent = MakeStripLabel(window, layout.SoleTraderPercent, "%", small);
    s.CompanyOwnerCaption = MakeStripLabel(window, layout.CompanyOwnerCaption, "s.r.o.", small);
    s.CompanyOwnerShare = MakeStripSlider(window, layout.CompanyOwnerShare, 0, 100, kInitialShare);
    s.CompanyOwnerLabel = MakeStripLabel(window, layout.CompanyOwnerLabel, share, small);
    s.CompanyOwnerPercent = MakeStripLabel(window, layout.CompanyOwnerPercent, "%", small);
    if (layout.SeparatorAfterShares.Name != nullptr)
        s.SeparatorAfterShares = MakeStripLine(window, layout.SeparatorAfterShares);

    const TStripPlace& box = layout.MoveTogether;
    // SmallFont is not passed on, because this box is in Verdana 7 in every layout.
    s.MoveTogether = MakeMoveTogetherBox(window, box.Left, box.Top, box.Width, box.Height,
                                         layout.MoveTogetherWraps, layout.MoveTogetherTabStop);

    // Screen readers call the sliders by what they set.
    s.BaseYear->SetAccessibleName(TrimmedCaption(s.ConstantPrices));
    // The caption "živnostník" alone would not say what is being set, so the shared question goes
    // in front of it.
    s.SoleTraderShare->SetAccessibleName(s.SharesCaption->Caption() + " " +
                                         s.SoleTraderCaption->Caption());
    s.CompanyOwnerShare->SetAccessibleName(s.SharesCaption->Caption() + " " +
                                           s.CompanyOwnerCaption->Caption());
    // ConnectResultControls keeps references into the window's controls, so the window must hold
    // this struct at one address while handlers can run.
    return s;
}

} // namespace zev
