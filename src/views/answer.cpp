#include "views/answer.h"

#include "base/numeric.h"
#include "views/shown_figures.h"

#include <array>
#include <cmath>

namespace zev {

namespace {

// The short names of the forms in running text.
constexpr std::array<const char*, 3> kShortNames = {"zamestnanec", "živnostník", "s.r.o."};

std::string Name(TLegalForm form)
{
    return kShortNames[static_cast<std::size_t>(form)];
}

// A name at the start of a sentence: "Živnostník", "Zamestnanec", but "s.r.o." as written.
constexpr std::array<const char*, 3> kCapitalNames = {"Zamestnanec", "Živnostník", "s.r.o."};

std::string CapitalName(TLegalForm form)
{
    return kCapitalNames[static_cast<std::size_t>(form)];
}

std::string Best(TLegalForm form)
{
    return form == TLegalForm::CompanyOwner ? "najlepšia" : "najlepší";
}

// A lead below this share of the total compared with is "takmer rovnako": within the
// model's uncertainty, no verdict.
constexpr double kNearlyEqualShare = 0.02;

// "+16 %": a lead of at least kNearlyEqualShare as a share of the amount compared with, in
// whole per cent.
std::string PercentText(double difference, double base)
{
    const double percent = difference / std::fabs(base) * 100.0;
    return (percent > 0 ? "+" : "") + std::to_string(RoundToInt64(percent)) + " %";
}

// "0,6 %", "menej ako 0,1 %": a small positive lead as a share of the amount compared with,
// in tenths of a per cent; a lead that would round to 0,0 % is not written as none.
std::string SmallPercentText(double difference, double base)
{
    const std::int64_t tenths = RoundToInt64(difference / std::fabs(base) * 1000.0);
    if (tenths < 1)
        return "menej ako 0,1 %";
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
}

} // namespace

TSweepRange AnswerRange(std::int64_t entered)
{
    const TSweepRange bounds = DefaultIncomeRange(entered);
    return RangeOfAbout(bounds.From, bounds.To, kAnswerSweepPoints);
}

std::string AnswerText(const TSweepPoint& entered, TTotalsBox box, const TIncomeSweep* sweep,
                       const std::string& currency)
{
    if (entered.Failed)
        return kNoAnswerText;
    const std::size_t b = static_cast<std::size_t>(box);
    const std::array<double, 3>& whole = entered.WholeLife[b];
    const auto of = [&](TLegalForm form) { return whole[static_cast<std::size_t>(form)]; };

    TTotals totals{};
    totals[static_cast<std::size_t>(TLifePhase::WholeLife)] = whole;
    const TLegalForm best = ChooseBest(totals).Best;
    // The form compared with: the employee, or for the employee the better of the others.
    TLegalForm other = TLegalForm::Employee;
    if (best == TLegalForm::Employee)
        other = of(TLegalForm::CompanyOwner) >= of(TLegalForm::SoleTrader)
                    ? TLegalForm::CompanyOwner
                    : TLegalForm::SoleTrader;
    const double difference = of(best) - of(other);

    std::string text = "Pri príjme " + MoneyInText(static_cast<double>(entered.Income), currency) +
                       " mesačne, " +
                       (box == TTotalsBox::Spent ? kSpentBoxWords : kSavingBoxWords) + ", ";
    if (RoundHalfEven(difference) == 0.0) {
        text += "vychádzajú najlepšie rovnako " + Name(best) + " a " + Name(other) +
                ": za celý život " + MoneyInText(of(best), currency) + ".";
    } else if (of(other) != 0.0 && difference < kNearlyEqualShare * std::fabs(of(other))) {
        text += "vychádza takmer rovnako " + Name(best) + " ako " + Name(other) + ": o " +
                SmallPercentText(difference, of(other)) + " lepšie, za celý život o " +
                MoneyInText(difference, currency) + " viac.";
    } else {
        text += "vychádza najlepšie " + Name(best) + ": za celý život o " +
                MoneyInText(difference, currency) + " viac ako " + Name(other);
        if (of(other) != 0.0)
            text += " (" + PercentText(difference, of(other)) + ")";
        text += ".";
    }

    if (sweep == nullptr)
        return text;
    const std::vector<TBreakEven>& changes = sweep->BreakEvens[b];
    const TBreakEven* next = nullptr;
    for (const TBreakEven& change : changes) {
        if (change.Income > entered.Income) {
            next = &change;
            break;
        }
    }
    if (next != nullptr) {
        text += " " + CapitalName(next->To) + " je " + Best(next->To) + " od " +
                MoneyInText(static_cast<double>(next->Income), currency) + ".";
    } else if (!sweep->Points.empty() && !sweep->Points.back().Failed &&
               sweep->Points.back().Income > entered.Income) {
        // No change above the entered income up to the end of the range.
        text += " Pri vyšších príjmoch až do " +
                MoneyInText(static_cast<double>(sweep->Points.back().Income), currency) +
                " sa to nemení.";
    }
    return text;
}

std::array<double, 3> FirstMonthIncomes(const std::array<double, 3>& firstYear)
{
    return {firstYear[0] / 12.0, firstYear[1] / 12.0, firstYear[2] / 12.0};
}

std::string FirstMonthText(const std::array<double, 3>& firstYear, const std::string& currency,
                           int decimals)
{
    const std::array<double, 3> month = FirstMonthIncomes(firstYear);
    std::string text = "V prvom roku mesačne, pred odložením časti zárobku:";
    for (std::size_t f = 0; f < 3; ++f)
        text += std::string(f > 0 ? "," : "") + " " + kShortNames[f] + " " +
                MoneyInText(month[f], currency, decimals);
    return text + ".";
}

std::string OtherBoxText(const TTotals& spent, const TTotals& saving, TTotalsBox box)
{
    const TLegalForm spentBest = ChooseBest(spent).Best;
    const TLegalForm savingBest = ChooseBest(saving).Best;
    if (spentBest == savingBest)
        return {};
    const bool otherIsSaving = box == TTotalsBox::Spent;
    const TLegalForm other = otherIsSaving ? savingBest : spentBest;
    std::string words = otherIsSaving ? kSavingBoxWords : kSpentBoxWords;
    words[0] = 'A'; // "ak" at the start of the sentence
    // "s.r.o." ends the sentence with its own full stop.
    const std::string name = Name(other);
    return words + ", vychádza najlepšie " + name + (name.back() == '.' ? "" : ".");
}

std::string StartHintText(bool rulesFieldEmpty)
{
    std::string text = "Zadajte svoje údaje a stlačte „Prepočítať“: tu sa ukáže, ktorá forma "
                       "vám vychádza najlepšie.";
    if (rulesFieldEmpty)
        text += " Prázdne pole 16 vyplní prepočítanie podľa zvolených pravidiel.";
    return text;
}

bool IsStartHintText(const std::string& text)
{
    return text == StartHintText(false) || text == StartHintText(true);
}

std::string KeepAmountsTogether(const std::string& text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string kept;
    kept.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool joins =
            text[i] == ' ' && i > 0 && isDigit(text[i - 1]) && i + 1 < text.size() &&
            (isDigit(text[i + 1]) || text[i + 1] == '%' || text.compare(i + 1, 3, "\u20AC") == 0 ||
             text.compare(i + 1, 2, "Sk") == 0);
        if (joins)
            kept += "\u00A0";
        else
            kept += text[i];
    }
    return kept;
}

} // namespace zev
