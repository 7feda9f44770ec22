/*
 * Builds the Slovak plain-text account of one rule set: what it models, at which rates and limits,
 * what it leaves out, and its sources. RulesDescription appends to a single string in reading
 * order, and the helpers before it turn rates, multiples, amounts and dates into text. The
 * optional parts of the set and its lists of bands decide which sentences appear, while the
 * explanations of the formulas are fixed wording. A change in how the model calculates therefore
 * has to be carried into these sentences by hand. Nothing is kept between calls.
 */
#include "views/rules_description.h"

#include "base/numeric.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zev {

// Writes a number with at most three decimals, a decimal comma and no trailing zeros: 2.145 gives
// "2,145", 0.5 gives "0,5" and 2 gives "2". It stands outside the unnamed namespace, unlike the
// other helpers, so that other source files can link to it.
std::string Multiple(double value)
{
    // The rounding also absorbs floating-point noise from callers that pass a product: 0.07 * 100
    // is slightly above 7 and still comes out as "7". std::to_string then writes six decimals, of
    // which the last three are zeros.
    std::string text = std::to_string(std::round(value * 1000.0) / 1000.0);
    // Stripping zeros stops at the decimal point, so the whole part keeps its own: "100.000000"
    // becomes "100." and then "100", and "0.000000" ends as "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    for (char& ch : text)
        if (ch == '.')
            ch = ',';
    return text;
}

namespace {

// A rate as a percentage with at most two decimals and a decimal comma: 0.134 "13,4 %".
std::string Percent(double rate)
{
    // Works in whole hundredths of a per cent, so 0.134 becomes 1340. Rounding comes before the
    // split because the cast below truncates: a product a hair under 2900 would otherwise print as
    // 28,99 instead of 29.
    const double hundredths = std::round(rate * 10000.0);
    std::string text = IntegerToText(static_cast<std::int64_t>(hundredths / 100.0));
    // What is left after the whole per cents: 1340 leaves 40 and 579 leaves 79. A rest of 0 prints
    // no decimals.
    const auto rest = static_cast<std::int64_t>(std::fabs(std::fmod(hundredths, 100.0)));
    if (rest != 0) {
        // A rest below ten needs its leading zero: 905 is 9 and 5, which must read "9,05" and not
        // "9,5".
        text += ',' + std::string(rest < 10 ? "0" : "") + std::to_string(rest);
        // One removal is enough, since a non-zero rest below 100 ends in at most one zero: "13,40"
        // becomes "13,4".
        if (text.back() == '0')
            text.pop_back();
    }
    return text + " %";
}

std::string Amount(double amount, const TRuleSet& rules)
{
    return MoneyInText(amount, rules.Currency);
}

// Puts a limit or base into words by its basis: a fixed amount appears as money in the set's
// currency, the other two as a multiple of a wage, for example "7 × priemerná mzda roka" for a
// value of 7.
std::string WageAmountText(const TWageAmount& amount, const TRuleSet& rules)
{
    switch (amount.Basis) {
    case TWageBasis::Amount:
        return Amount(amount.Value, rules);
    case TWageBasis::AverageWage:
        return Multiple(amount.Value) + " × priemerná mzda roka";
    case TWageBasis::LaggedWage:
        return Multiple(amount.Value) + " × priemerná mzda spred dvoch rokov";
    }
    // Reached when Basis holds none of the values handled above. A new basis needs its own case,
    // or the sentence that uses it ends without an amount.
    return {};
}

// Appends one payer's block to text: a heading with the summed rate, then a line per contribution
// with its rate and its cap, or the words for no cap. A payer without contributions adds nothing,
// not even the heading.
void DescribeContributions(std::string& text, const TRuleSet& rules, TPayer payer,
                           const char* title)
{
    const std::vector<TContributionRule> items = rules.RulesOf(payer);
    if (items.empty())
        return;
    // The unrounded rates are summed and the sum is rounded once by Percent, so the heading can
    // differ in the last digit from the sum of the rates printed below it.
    double total = 0;
    for (const TContributionRule& item : items)
        total += item.Rate;
    text += std::string("- ") + title + " (spolu " + Percent(total) + "):\n";
    for (const TContributionRule& item : items) {
        text += "    " + ContributionName(item) + " " + Percent(item.Rate);
        text += item.Cap ? ", strop základu " + WageAmountText(*item.Cap, rules) : ", bez stropu";
        // The divisor and the minimum base are printed for the sole trader alone; values set on
        // another payer's rule do not show here. A divisor of 1 and a minimum base of 0 change
        // nothing, so they are left out.
        if (payer == TPayer::SoleTrader) {
            if (item.BaseDivisor != 1.0)
                text += ", základ = (príjem - výdavky) / " + Multiple(item.BaseDivisor);
            if (item.MinimumBase.Value > 0)
                text += ", najmenší základ " + WageAmountText(item.MinimumBase, rules);
        }
        text += "\n";
    }
}

// The sole trader's and the company's limits and minimum tax are fixed amounts of the law,
// not shares of a wage: they stay the same in every year while the incomes grow, so that an
// income that passes one of them makes a form's line drop in a later year. Empty for a set
// without such amounts.
std::string FixedAmountsNote(const TRuleSet& rules)
{
    std::vector<std::string> amounts;
    // Duplicates are found by the printed text, not by the number, so a limit shared by two rules,
    // or two amounts that print alike, is named once. The order of first appearance is kept.
    const auto add = [&](double amount) {
        const std::string text = Amount(amount, rules);
        if (std::find(amounts.begin(), amounts.end(), text) == amounts.end())
            amounts.push_back(text);
    };
    if (rules.FlatRateExpensesCap)
        add(*rules.FlatRateExpensesCap);
    if (rules.SoleTraderReducedTax)
        add(rules.SoleTraderReducedTax->RevenueUpTo);
    // A band without an upper limit is the open top one and has no amount to name, so a company
    // tax with one open band adds nothing to the list.
    for (const TTaxBand& band : rules.CorporateTaxBands)
        if (band.UpTo)
            add(*band.UpTo);
    // Minimum tax bands alone are enough for the note: their amounts are not listed, but the
    // sentence refers to them in words.
    if (amounts.empty() && rules.MinimumTaxBands.empty())
        return {};
    std::string list;
    for (const std::string& amount : amounts)
        list += (list.empty() ? "" : ", ") + amount;
    std::string text = "\nHranice ";
    if (!list.empty())
        text += list + " ";
    // The wording depends on whether amounts were listed. After a list it continues with "a sumy
    // daňovej licencie"; without one, the minimum tax becomes the subject itself, as in "Hranice
    // daňovej licencie a jej sumy sú pevné sumy zákona".
    if (!rules.MinimumTaxBands.empty())
        text += list.empty() ? "daňovej licencie a jej sumy " : "a sumy daňovej licencie ";
    text += "sú pevné sumy zákona: v modeli zostávajú v každom roku rovnaké, kým príjmy rastú "
            "so mzdami (pole 9). Keď príjem niektorú hranicu prekročí, platí vyššia daň alebo "
            "sa uzná menej výdavkov, a preto čiara formy v grafe v niektorom neskoršom roku "
            "klesne.\n";
    return text;
}

// Going through std::stoi drops the leading zeros: "2026-01-05" gives "5. 1. 2026". Text of
// another length is returned unchanged, but ten characters must have digits in the month and day
// places, because std::stoi throws otherwise.
std::string DayText(const std::string& isoDate)
{
    // YYYY-MM-DD as the Slovak day "D. M. YYYY".
    if (isoDate.size() != 10)
        return isoDate;
    const int day = std::stoi(isoDate.substr(8, 2));
    const int month = std::stoi(isoDate.substr(5, 2));
    return std::to_string(day) + ". " + std::to_string(month) + ". " + isoDate.substr(0, 4);
}

} // namespace

std::string RulesDescription(const TRuleSet& rules)
{
    std::string text;
    text += rules.Name + " (" + rules.Id + "): zákony roku " + std::to_string(rules.Year) +
            " v znení platnom k " + DayText(rules.LawDate) + ". Sumy sú v mene " + rules.Currency +
            ".\n\n";
    text += "Všetky čísla sú odhady modelu, nie daňové poradenstvo.\n\n";

    // The fields the set gives defaults for (field 7 follows field 6).
    std::string fields;
    // The numbers are listed in the iteration order of FieldDefaults and are not sorted here.
    for (const auto& entry : rules.FieldDefaults)
        if (entry.first != 7)
            fields += (fields.empty() ? "" : ", ") + std::to_string(entry.first);
    text += "Pravidlá si vyberiete v hlavnom okne v poli „pravidlá“ nad „Prepočítať“; "
            "program si ich zapamätá a pri ďalšom spustení sa otvorí v nich. Predvolené "
            "hodnoty polí " +
            fields +
            " dávajú pravidlá: pri výbere iných pravidiel dostane ich predvolenú hodnotu každé z "
            "týchto polí, ktoré ešte má predvolenú hodnotu doterajších pravidiel. Pole s inou "
            "hodnotou si ju ponechá a je písané kurzívou, kým sa jeho hodnota líši od "
            "predvolenej hodnoty zvolených pravidiel.\n\n";

    text += "ČO PRAVIDLÁ MODELUJÚ\n\n";
    text += "Odvody (sadzba zo základu, strop vymeriavacieho základu):\n";
    DescribeContributions(text, rules, TPayer::Employer, "zamestnávateľ");
    DescribeContributions(text, rules, TPayer::Employee, "zamestnanec");
    DescribeContributions(text, rules, TPayer::SoleTrader, "živnostník");
    // The company owner has no payer block of his own. This sentence refers to the employer's and
    // employee's blocks above, so it has to come after them.
    text += "- majiteľ s.r.o. je zamestnancom svojej spoločnosti: zo svojej mzdy (pole 19) platí "
            "odvody zamestnávateľa aj zamestnanca.\n";
    if (rules.MinimumHealthPremium)
        text += "- zdravotný odvod zamestnanca (aj majiteľa s.r.o. zo mzdy) je najmenej (jeho "
                "sadzba + sadzba zamestnávateľa) × životné minimum mínus podiel "
                "zamestnávateľa.\n";
    if (rules.OwnerHealthWithoutSalary)
        text += "- majiteľ s.r.o. bez mzdy (pole 19 je 0) je samoplatiteľ zdravotného poistenia: "
                "platí " +
                Percent(rules.OwnerHealthWithoutSalary->Rate) + " z minimálneho základu " +
                WageAmountText(rules.OwnerHealthWithoutSalary->MinimumBase, rules) +
                "; sociálne poistenie neplatí, a preto mu za roky bez mzdy nevzniká dôchodok z "
                "1. piliera.\n";
    else
        text += "- majiteľ s.r.o. bez mzdy (pole 19 je 0) neplatí odvody ani zdravotné poistenie "
                "a za roky bez mzdy mu nevzniká dôchodok z 1. piliera.\n";

    // Income tax limits are held as multiples of the yearly subsistence minimum, not as money, so
    // they go through Multiple. The company's revenue limits further down are amounts and go
    // through Amount.
    const auto subsistence = [](double multiple) {
        return Multiple(multiple) + " životného minima ročne";
    };
    text += "\nDaň z príjmu fyzickej osoby: ";
    // Each band gives its rate and upper limit; a later band without a limit reads "nad tým" and
    // so relies on the band before it. Rates 0.19 up to 100 and 0.25 without a limit give "19 % do
    // 100 životného minima ročne, 25 % nad tým". A single band without a limit shows just its
    // rate.
    for (std::size_t i = 0; i < rules.IncomeTaxBands.size(); ++i) {
        const TTaxBand& band = rules.IncomeTaxBands[i];
        text += (i > 0 ? ", " : "") + Percent(band.Rate);
        if (band.UpTo)
            text += " do " + subsistence(*band.UpTo);
        else if (i > 0)
            text += " nad tým";
    }
    text += ".\n";
    text += "Nezdaniteľná časť základu dane je pole 14, t. j. " +
            Multiple(rules.SubsistenceMultiple) + " životného minima ročne";
    if (rules.NonTaxableTaper)
        text += "; pri základe nad " + subsistence(rules.NonTaxableTaper->FullUpTo) + " klesá na " +
                Multiple(rules.NonTaxableTaper->Constant) + " × životné minimum - základ / " +
                Multiple(rules.NonTaxableTaper->Divisor) + " (najmenej 0)";
    text += ".\n";

    text += "\nŽivnostník: výdavky evidované v účtovníctve (pole 18) sa uznajú ";
    text += rules.FlatRateExpensesCap
                ? "najviac do " + Amount(*rules.FlatRateExpensesCap, rules) + " ročne"
                : "v plnej výške";
    text += ".";
    if (rules.SoleTraderReducedTax)
        text += " Znížená sadzba dane " + Percent(rules.SoleTraderReducedTax->Rate) +
                " platí, kým jeho príjem je najviac " +
                Amount(rules.SoleTraderReducedTax->RevenueUpTo, rules) + " ročne.";
    text += "\n";

    text += "\nDaň s.r.o.: ";
    for (std::size_t i = 0; i < rules.CorporateTaxBands.size(); ++i) {
        const TTaxBand& band = rules.CorporateTaxBands[i];
        text += (i > 0 ? ", " : "") + Percent(band.Rate);
        if (band.UpTo)
            text += " pri výnosoch do " + Amount(*band.UpTo, rules) + " ročne";
        else if (i > 0)
            text += " nad tým";
    }
    text += " (sadzba pásma výnosov platí na celý základ dane).";
    // Any value other than LabourCostOfWage gets the second sentence, so a further way of setting
    // the company's revenue would need its own text here.
    text += rules.CompanyRevenue == TCompanyRevenue::LabourCostOfWage
                ? " Výnosy s.r.o. sú cena práce hrubej mzdy zamestnanca, teda príjem živnostníka."
                : " Výnosy s.r.o. sú násobok (pole 6 / pole 13) ceny práce priemernej mzdy.";
    if (!rules.MinimumTaxBands.empty()) {
        text += " Daňová licencia (minimálna daň): ";
        for (std::size_t i = 0; i < rules.MinimumTaxBands.size(); ++i) {
            const TMinimumTaxBand& band = rules.MinimumTaxBands[i];
            text += (i > 0 ? ", " : "") + Amount(band.Amount, rules);
            if (band.UpTo)
                text += " pri výnosoch do " + Amount(*band.UpTo, rules);
            else if (i > 0)
                text += " nad tým";
        }
        text += ".";
    }
    text += "\nDaň z dividend: " + Percent(rules.DividendTaxRate) +
            " z dividendy, ktorá je základ dane s.r.o. mínus daň s.r.o. (výdavky evidované v "
            "účtovníctve, pole 21, ju znižujú).\n";
    text += FixedAmountsNote(rules);
    // The first two rates are multiplied by 100 and written by Multiple because the word "percent"
    // follows once for both: 0.04 and 0.18 read "4 z 18 percent".
    text += "\n2. pilier: " + Multiple(rules.SecondPillarFundRate * 100.0) + " z " +
            Multiple(rules.SecondPillarOldAgeRate * 100.0) + " percent starobného poistenia (" +
            Percent(rules.SecondPillarShare()) + " odvodu) ide na osobný dôchodkový účet.\n";

    // A set with pension rules gets the whole formula in words. The list of omissions below tests
    // the same member, so the two places must stay in agreement: without these rules it says
    // instead that the pension comes from the replacement rate in field 16.
    if (rules.Pension) {
        const TPensionRules& pension = *rules.Pension;
        text += "\nDôchodok z 1. piliera počíta každej forme z jej vlastných osobných mzdových "
                "bodov: bod roka je vymeriavací základ starobného poistenia (mzda zamestnanca do "
                "stropu, vymeriavací základ živnostníka, mzda majiteľa s.r.o.) / priemerná mzda "
                "roka, najviac " +
                Multiple(pension.PointCap) +
                "; odpracované roky (pole 5) sa počítajú s bodom zamestnanca prvého roka. "
                "Priemerný bod pod 1 sa zvýši o " +
                Percent(pension.BelowOneAdds) + " rozdielu do 1, nad " +
                Multiple(pension.ReducedFrom) + " sa počíta " + Percent(pension.ReducedShare) +
                " časti nad touto hranicou. Dôchodok = upravený priemerný bod × roky poistenia × "
                "aktuálna dôchodková hodnota (" +
                RealToText(pension.CurrentValue) + " v prvom roku, každý rok rastie o " +
                Percent(pension.ValueWageShare) + " rastu miezd), ak je rokov poistenia aspoň " +
                Multiple(pension.MinimumInsuredYears) + ". Sporiteľovi 2. piliera sa krátí o " +
                Multiple(rules.SecondPillarFundRate * 100) + " / " +
                Multiple(pension.SecondPillarCutBase * 100) +
                " dôchodku za roky sporenia. Dôchodky sa každý rok (aj v roku priznania) zvyšujú o "
                "infláciu (pole 8). Po " +
                std::to_string(pension.QualifyingYears) + " rokoch s bodom aspoň " +
                Multiple(pension.QualifyingPoint) +
                " je dôchodok (1. a 2. pilier spolu) aspoň minimálny dôchodok: " +
                Multiple(pension.MinimumMultiple * 100) + " % životného minima";
        // Each step adds to the minimum pension's percentage from its year on. PerYear is a
        // fraction, so 0.02 prints as "+2" percentage points a year.
        for (const TMinimumPensionStep& step : pension.MinimumSteps)
            text += ", od " + std::to_string(step.FromYear) + ". roka +" +
                    Multiple(step.PerYear * 100) + " percentuálneho bodu za rok";
        text += ". Životné minimum a s ním nezdaniteľná časť a hranice pásiem dane rastú s "
                "infláciou. Majiteľ s.r.o. bez mzdy nemá za tie roky body ani roky poistenia. "
                "Každá forma má vlastný účet 2. piliera zo svojho vymeriavacieho základu.\n";
    }

    // These omissions are fixed text, printed for every rule set whatever it contains. If the
    // model starts to cover one of them, its line has to be removed or made conditional, as the
    // pension item below is.
    text += "\nČO PRAVIDLÁ NEZAHŔŇAJÚ\n\n"
            "- daňový bonus na dieťa;\n"
            "- osobitný vymeriavací základ živnostníkov s nízkym príjmom (mikroodvody) od roku "
            "2026 a oslobodenie začínajúcich živnostníkov od sociálneho poistenia;\n"
            "- transakčnú daň;\n"
            "- odpočítateľnú položku zdravotného poistenia pri nízkych mzdách;\n"
            "- náhradu príjmu pri dočasnej pracovnej neschopnosti, ktorú platí zamestnávateľ;\n";
    text += rules.Pension
                ? "- zaokrúhľovanie dôchodku na 10 centov, 13. dôchodok (rovnaký pre každú formu), "
                  "dôchodkový vek podľa roku narodenia, predčasný dôchodok, obdobia starostlivosti "
                  "o dieťa a spôsoby výplaty z 2. piliera (model ho vypláca rovnomerne počas "
                  "rokov poberania dôchodku);\n"
                : "- podrobnosti dôchodkového vzorca: dôchodok počíta model z miery náhrady príjmu "
                  "(pole 16);\n";
    text += "- zaokrúhľovanie odvodov a daní na centy, preto sa sumy od výplatnej pásky líšia o "
            "niekoľko centov.\n";

    text += "\nDÁTUM A ZDROJE\n\nZákony v znení platnom k " + DayText(rules.LawDate) + ".\n";
    // Sources follow the order of the set; with none, the section still gives the date of the law.
    for (const TRuleSource& source : rules.Sources)
        text += "- " + SourceText(source) + "\n";
    text += "\nVšetky čísla sú odhady modelu, nie daňové poradenstvo.";
    return text;
}

} // namespace zev
