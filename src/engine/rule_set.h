#pragma once

// A rule set: the contribution and tax law that the simulation applies, as data. Each set
// is one JSON file ("format": "zev-rules"); the sets that ship with the program are
// compiled into it, and a user's own file in the same format is read by path. A file is
// checked whole: whatever is missing, mistyped or out of range is refused with a Slovak
// message that names the file and the member.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zev {

// What the law does with a contribution beyond taking its rate of a capped base. Most items
// need nothing more; the file names the role of the few that do.
enum class TContributionRole {
    None,
    // The old-age insurance: its base is the base of the pension (the wage points), the
    // second pillar takes its share of it, and under the first sets the other forms'
    // pensions are measured against its rates. Each payer has exactly one.
    Pension,
    // The health insurance: the employee's minimum premium and the premium of a company
    // owner without a salary are of this item.
    Health,
};

// The most contributions one payer pays under a set; a year's record holds the amount of
// each of them.
inline constexpr std::size_t kMostContributionItems = 12;

// Who pays a contribution. The company owner is the company's employee: on his salary he
// pays the employer's and the employee's shares, so his items follow from theirs.
enum class TPayer { Employer, Employee, SoleTrader, CompanyOwner };

// What an amount of the law is tied to: a fixed amount, or a multiple of the year's average
// wage A(k), or a multiple of the average wage two years earlier L(k).
enum class TWageBasis { Amount, AverageWage, LaggedWage };

struct TWageAmount {
    TWageBasis Basis = TWageBasis::Amount;
    double Value = 0; // the amount, or the multiple of the wage
    bool operator==(const TWageAmount&) const = default;
};

// The wages of a simulated year that amounts of the law are tied to.
struct TWages {
    double Average = 0; // A(k)
    double Lagged = 0;  // L(k)
};

// The amount in a year: the fixed amount, or the multiple times its wage. Inline: the
// simulation computes the caps of every item in every year.
inline double AmountIn(const TWageAmount& amount, const TWages& wages)
{
    switch (amount.Basis) {
    case TWageBasis::AverageWage:
        return amount.Value * wages.Average;
    case TWageBasis::LaggedWage:
        return amount.Value * wages.Lagged;
    case TWageBasis::Amount:
        break;
    }
    return amount.Value;
}

// One contribution of a payer. Item is the file's key of it ("oldAge", or a levy of the
// file's own), Name the Slovak name the file gives it: empty for an item of the first files
// that the file does not name (ContributionName gives theirs). Sets are copied for every
// calculation, so the known items carry no text of their own.
struct TContributionRule {
    TPayer Payer = TPayer::Employer;
    std::string Item;
    std::string Name;
    TContributionRole Role = TContributionRole::None;
    double Rate = 0; // a share of the base: 0.1 is 10 %
    // The most of the base that counts; none: all of it.
    std::optional<TWageAmount> Cap;
    // The sole trader's: his income less the deducted expenses is divided by BaseDivisor,
    // and the base counts at least MinimumBase.
    double BaseDivisor = 1;
    TWageAmount MinimumBase;
    bool operator==(const TContributionRule&) const = default;
};

// The items of the first rule files: their keys, their Slovak names, and the roles they
// have in a file that names no role.
struct TKnownItem {
    const char* Key;
    const char* Name;
    TContributionRole Role;
};
const TKnownItem* KnownItem(const std::string& key); // null for another key

// The name of an item as the page "Pravidlá" shows it.
std::string ContributionName(const TContributionRule& rule);

// A band of a tax: its rate applies up to UpTo (none: no limit).
struct TTaxBand {
    double Rate = 0;
    std::optional<double> UpTo;
    bool operator==(const TTaxBand&) const = default;
};

// The minimum corporate tax of a band of the yearly revenue: Amount a year in the set's
// currency, up to the revenue UpTo (none: no limit).
struct TMinimumTaxBand {
    double Amount = 0;
    std::optional<double> UpTo;
    bool operator==(const TMinimumTaxBand&) const = default;
};

// Where values of a set were read: a short description in Slovak of what was read, and the
// pages (or the law) it was read in. Each value of a file names its source by Id.
struct TRuleSource {
    std::string Id;
    std::string Description;
    std::vector<std::string> References;
    bool operator==(const TRuleSource&) const = default;
};

// A source as the page "Pravidlá" and zev-calc --list-rules show it:
// "Description: reference ; reference".
std::string SourceText(const TRuleSource& source);

// The named values of the year a file gives, from which the defaults of the fields derive.
struct TLawValues {
    double AverageWage = 0;           // of the set's year: fields 6 and 13, and 7 from 6
    double SubsistenceMinimum = 0;    // field 14 = it x SubsistenceMultiple
    double MinimumWage = 0;           // field 19, the owner's salary
    double FlatRateExpensesShare = 0; // field 18, in per cent
    double ReplacementRate = 0;       // field 16
    bool operator==(const TLawValues&) const = default;
};

// The non-taxable part per year tapers above an annual tax base of FullUpTo x Z to
// max(0, Constant x Z - base / Divisor), Z the subsistence minimum.
struct TNonTaxableTaper {
    double FullUpTo = 0;
    double Constant = 0;
    double Divisor = 1;
    bool operator==(const TNonTaxableTaper&) const = default;
};

// The sole trader's reduced income tax: Rate of the whole monthly tax base while his yearly
// income is at most RevenueUpTo.
struct TReducedTax {
    double Rate = 0;
    double RevenueUpTo = 0;
    bool operator==(const TReducedTax&) const = default;
};

// The labour cost as a piecewise-linear function of the gross wage, derived from the
// employer's items: it bends where the gross wage reaches a cap. The groups are the
// employer's distinct caps, each with the sum of the rates that stop there, lowest
// multiple first within a wage basis.
struct TLabourCostGroup {
    TWageAmount Cap;
    double CappedRate = 0; // the rates that stop at this cap, summed
    double SlopeBelow = 0; // 1 + every rate still counting below this cap
};

// How the company's monthly revenue follows from the work of the year.
enum class TCompanyRevenue {
    // The income multiple times the labour cost of the year's average wage.
    AverageWageMultiple,
    // The labour cost of the employee's gross wage: the sole trader's income.
    LabourCostOfWage,
};

// The health premium of a company owner who pays himself no salary: he is insured as a
// self-payer, Rate of the minimum base.
struct TSelfPayerHealth {
    double Rate = 0;
    TWageAmount MinimumBase;
    bool operator==(const TSelfPayerHealth&) const = default;
};

// The minimum pension grows by PerYear subsistence minimums for each qualifying year from
// FromYear on (up to the next step's FromYear).
struct TMinimumPensionStep {
    int FromYear = 0;
    double PerYear = 0;
    bool operator==(const TMinimumPensionStep&) const = default;
};

// The first-pillar old-age pension computed from the person's own wage points: the point
// of a year is his pension base over the year's average wage (at most PointCap); the
// average point is adjusted (below 1: BelowOneAdds of the gap to 1 added; above ReducedFrom:
// ReducedShare of the part above it counts); the pension is the adjusted point x the
// insured years x the current pension value, which grows each year by ValueWageShare of the
// wage growth. No pension under MinimumInsuredYears; a saver's pension is cut by the fund's
// rate / SecondPillarCutBase of the part of the years he saved. After QualifyingYears years
// whose point reaches QualifyingPoint the pension is at least MinimumMultiple subsistence
// minimums, more by the steps.
struct TPensionRules {
    double PointCap = 3;
    double BelowOneAdds = 0;
    double ReducedFrom = 0;
    double ReducedShare = 1;
    double CurrentValue = 0;
    double ValueWageShare = 1;
    double MinimumInsuredYears = 0;
    double SecondPillarCutBase = 1;
    double QualifyingPoint = 0;
    int QualifyingYears = 0;
    double MinimumMultiple = 0;
    std::vector<TMinimumPensionStep> MinimumSteps;
    bool operator==(const TPensionRules&) const = default;
};

// The versions of the rule files: 1 names numbers without their units and gives the field
// defaults as texts; 2 says the unit of every number in its member's name, names the law's
// values the field defaults derive from, and cites a source for each value or group.
inline constexpr int kFirstRulesFormat = 1;
inline constexpr int kRulesFormat = 2;

struct TRuleSet {
    // Identity.
    std::string Id;                   // a short name without blanks
    std::string Name;                 // the one-line name shown to the user
    bool Default = false;             // a shipped set's "default": the rules of a new calculation
    int FormatVersion = kRulesFormat; // the version of the file it was read from
    int Year = 0;                     // the year whose law it is
    std::string Currency;             // the currency of every amount, as shown after it
    std::string LawDate;              // the day the law was read as valid, YYYY-MM-DD
    // Where its values were read (a file of the first format: its texts as descriptions).
    std::vector<TRuleSource> Sources;
    // The values of the year (none in a file of the first format, which gives the field
    // defaults as texts), and the default texts of the fields the set changes, by field
    // number: derived from the values.
    std::optional<TLawValues> Values;
    std::vector<std::pair<int, std::string>> FieldDefaults;

    // The published average monthly wages of the year - 2 and the year - 1: L(1) and L(2).
    std::optional<std::array<double, 2>> LaggedWages;
    // The non-taxable part per year is this many subsistence minimums: Z = field 14 / it.
    double SubsistenceMultiple = 1;

    // Every contribution, the employer's, the employee's and the sole trader's; the
    // employer's are added to the gross wage in this order.
    std::vector<TContributionRule> Contributions;
    // The employee's health contribution is at least (his rate + the employer's) x Z less
    // the employer's share.
    bool MinimumHealthPremium = false;

    // Income tax of a person: marginal bands, UpTo an annual multiple of Z.
    std::vector<TTaxBand> IncomeTaxBands;
    std::optional<TNonTaxableTaper> NonTaxableTaper;

    // The sole trader: the booked expenses count up to this much per year (none: all).
    std::optional<double> FlatRateExpensesCap;
    std::optional<TReducedTax> SoleTraderReducedTax;

    // Corporate tax: the rate of the band of the yearly revenue (UpTo a yearly revenue),
    // applied to the whole tax base, and at least the minimum tax of the revenue's band.
    std::vector<TTaxBand> CorporateTaxBands;
    std::vector<TMinimumTaxBand> MinimumTaxBands;
    double DividendTaxRate = 0;

    // The company's revenue, and the owner's health premium without a salary (none: he
    // pays none).
    TCompanyRevenue CompanyRevenue = TCompanyRevenue::AverageWageMultiple;
    std::optional<TSelfPayerHealth> OwnerHealthWithoutSalary;

    // The pension by wage points (none: the replacement rate of field 16 and the pensions
    // of the other forms in proportion to their old-age contributions, as in the first
    // sets); the subsistence minimum (and the non-taxable part) grows with prices, not with
    // wages.
    std::optional<TPensionRules> Pension;
    bool SubsistenceGrowsWithPrices = false;

    // The decimals of an amount in the currency as a linked wage field writes it: 0 for
    // whole units, 2 for cents.
    int CurrencyDecimals = 0;

    // The second pillar's share of the old-age contribution: FundRate / OldAgeRate.
    double SecondPillarFundRate = 0;
    double SecondPillarOldAgeRate = 1;

    // The JSON text the set was read from, and the same in one canonical form (members
    // sorted, no blanks): two sets are the same when their canonical texts are.
    std::string Text;
    std::string Canonical;

    // Derived when the set is read: the company owner's items (both shares), and the
    // labour cost's bends. The caps of the employer all share one wage basis.
    std::vector<TContributionRule> OwnerContributions;
    std::vector<TLabourCostGroup> LabourCostGroups;
    double LabourCostTopSlope = 1;   // 1 + the rates that no cap stops
    double LabourCostFirstLimit = 0; // the labour cost at the lowest cap, in its wage
    bool operator==(const TRuleSet& other) const { return Canonical == other.Canonical; }

    // The contribution of a payer with this role, or with this key, if the set has one (null
    // otherwise). The company owner's is the sum of the employer's and the employee's
    // shares, on the employer's cap.
    const TContributionRule* Find(TPayer payer, TContributionRole role) const;
    const TContributionRule* FindItem(TPayer payer, const std::string& item) const;
    // The items of a payer in the order of the set (the company owner's in the employer's):
    // a year's record holds their amounts in this order.
    std::vector<TContributionRule> RulesOf(TPayer payer) const;
    // The place of a payer's item with the role in that order; his number of items when he
    // has none.
    std::size_t PlaceOf(TPayer payer, TContributionRole role) const;
    // The second pillar's share of the old-age contribution.
    double SecondPillarShare() const;
};

// The wages of working year k (from 1) whose average wage is averageWage, with the average
// wage of k - 2 (only used from k = 3 on).
TWages WagesOfYear(const TRuleSet& rules, int k, double averageWage, double averageWageTwoBefore);

// The rates of a set's personal income tax in per cent, lowest to highest, when it has
// more than one band ("19–35"); empty for a single rate.
std::string IncomeTaxRatesText(const TRuleSet& rules);

// A rule file, or a set inside a scenario, larger than this is no rule set.
inline constexpr std::uintmax_t kLargestRuleFile = std::uintmax_t{1024} * 1024;

// The most values (numbers, texts, lists and objects, the whole set's object among them) a
// set may hold. A set of the user's is carried whole inside a scenario, which holds at most
// twice as many values together with its own: a set that is read can always be saved in a
// scenario that opens again.
inline constexpr std::size_t kMostRuleValues = 50000;

// Reads a set from its JSON text (either version), checking it whole. fileName names it in
// messages: "Súbor pravidiel NAME: <why>." No other exception leaves it.
TRuleSet RuleSetFromJson(const std::string& text, const std::string& fileName);

// The sets that ship with the program: every file of data/rules, the one that says
// "default": true first, the others in the order of their file names.
const std::vector<TRuleSet>& ShippedRuleSets();
const TRuleSet& DefaultRuleSet();

// A shipped set by its id, or a user's own file by its path (any argument that is no
// shipped id), read by ReadOwnRuleFile. Fails with a Slovak message when neither.
TRuleSet LoadRuleSet(const std::string& idOrPath);

// Reads a user's own rule file by its path and checks it whole: the one reading of a file
// for zev-calc --rules and --check-rules and for the user's rule folders, so that each
// says the same of a file. A file is refused, with the Slovak message naming the file and
// the member, when the set is bad or its id is a shipped set's; a set that is read is
// marked as the user's own (MarkOwnRuleSet).
TRuleSet ReadOwnRuleFile(const std::string& path);

// Marks a user's own set (a file's or a scenario's): kOwnSetMark is added to its name, so
// that wherever sets are offered or named (the choice of rules, the program's title, the
// page "Pravidlá") no own set can pass for a shipped one, whatever its name looks like.
inline constexpr const char* kOwnSetMark = " — vlastný súbor";
void MarkOwnRuleSet(TRuleSet& set);

// A user's rule file that the program does not use: its folder and the reason.
struct TRefusedRuleFile {
    std::string Folder;
    std::string Message;
};

// The rule sets a program offers: the shipped ones, then the user's own files (*.json in
// each of the folders in turn, each folder's by name; a missing folder or "" is none),
// read by ReadOwnRuleFile and so marked as own; a set already offered is not offered twice.
// A file that is refused is left out and added to `refused`, and so is a file whose id an
// own set offered before it has: one id, one set.
std::vector<TRuleSet> OfferedRuleSets(const std::vector<std::string>& folders,
                                      std::vector<TRefusedRuleFile>& refused);

// The name of a file in messages: the last part of its path.
std::string FileNameOf(const std::string& path);

// The shipped set with this id, if there is one.
const TRuleSet* FindShippedRuleSet(const std::string& id);

} // namespace zev
