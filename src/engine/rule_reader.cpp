// The reader of the rule files, both versions of the format: checks every member, reads
// the set, derives what follows from it (rule_derivation.cpp) and refuses a set the
// calculation cannot take.

#include "engine/json_reader.h"
#include "engine/rule_derivation.h"
#include "engine/rule_set.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "base/quoted_text.h"
#include "base/text_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zev {

namespace {

using Json = nlohmann::json;
using detail::DeriveFieldDefaults;
using detail::DeriveFromContributions;
using detail::kDefaultFields;
using detail::kLongestDefault;
using detail::kPayers;
using detail::PayerKey;
using detail::SumOfRates;

// The highest sensible values of the members: rates are shares, multiples of a wage and
// amounts stay far below what a double holds exactly in whole units.
constexpr double kLargestMultiple = 1000;
// Even counted in hundredths, 1e12 comes to 1e14, well below the 2^53 (about 9e15) up to which a
// double holds whole numbers exactly.
constexpr double kLargestAmount = 1e12;

// The values "role" may take. Only version 2 accepts that member, so version 1 files do not use
// these keys directly; their items get a role from KnownItem instead.
const std::array<std::pair<const char*, TContributionRole>, 2> kRoles = {{
    {"pension", TContributionRole::Pension},
    {"health", TContributionRole::Health},
}};

// For messages. The "?" answers a role missing from kRoles, such as None; the caller in
// ReadContributions asks only after it has ruled None out.
const char* RoleKey(TContributionRole role)
{
    for (const auto& [key, value] : kRoles)
        if (value == role)
            return key;
    return "?";
}

// The members of a rule file: the checks of every JSON file the programs read, and the
// shapes of the rules, an amount of money or a multiple of a wage and the bands of a tax.
// A refusal reads "Súbor pravidiel NAME: <why>.".
class Reader : public TJsonReader {
public:
    explicit Reader(const std::string& fileName) : TJsonReader("Súbor pravidiel " + fileName + ": ")
    {
    }

    // {"amount": X}, {"averageWage": X} or {"laggedWage": X}.
    TWageAmount WageAmount(const Json& value, const std::string& path) const
    {
        // The size check comes first because the code below takes the one member through begin(),
        // which would not be valid on an empty object. It also refuses an object that gives two
        // bases at once.
        if (!value.is_object() || value.size() != 1)
            Fail("položka \"" + path +
                 "\" nie je objekt s jednou z položiek amount, averageWage, laggedWage");
        const auto member = value.items().begin();
        const std::string& key = member.key();
        const Json& number = member.value();
        TWageAmount amount;
        // The member's name picks both the basis and the limit: {"amount": 500} becomes Amount
        // with 500 and may reach 1e12, while {"averageWage": 7} becomes AverageWage with 7 and may
        // reach 1000. Zero passes here, because a minimum base may be 0; a caller that needs more
        // than 0, such as the one reading caps, checks that itself.
        if (key == "amount") {
            amount.Basis = TWageBasis::Amount;
            amount.Value = Number(number, Path(path, key), 0, kLargestAmount);
        } else if (key == "averageWage" || key == "laggedWage") {
            amount.Basis = key == "averageWage" ? TWageBasis::AverageWage : TWageBasis::LaggedWage;
            amount.Value = Number(number, Path(path, key), 0, kLargestMultiple);
        } else {
            Fail("neznáma položka " + Quoted(Path(path, key)) +
                 " (známe sú amount, averageWage, laggedWage)");
        }
        return amount;
    }

    // Bands in ascending order: each but the last with an upper limit (limitKey) above the one
    // before, the last without one (null). valueKey holds the rate, or the amount of a minimum
    // tax.
    std::vector<TTaxBand> Bands(const Json& value, const std::string& path, const char* valueKey,
                                const char* limitKey, double highestValue, double highestLimit,
                                bool mayBeEmpty) const
    {
        Array(value, path);
        // Income tax and corporate tax pass false for mayBeEmpty and need at least one band; the
        // minimum tax passes true, and an empty list then gives an empty vector.
        if (value.empty() && !mayBeEmpty)
            Fail("položka \"" + path + "\" nemá ani jedno pásmo");
        const char* limit = limitKey;
        std::vector<TTaxBand> bands;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string where = Index(path, i);
            const Json& band = value[i];
            // Both members must be known to exist before they are read below: operator[] on a
            // const Json has no defined result for a missing key. The same order, Object first and
            // then the members, holds throughout the readers here.
            Object(band, where, {valueKey, limitKey});
            TTaxBand b;
            b.Rate = Number(band[valueKey], Path(where, valueKey), 0, highestValue);
            // Written as i + 1 == size rather than i == size - 1, so nothing is subtracted from an
            // unsigned size.
            const bool last = i + 1 == value.size();
            // A missing limit and the last place must go together. Limits 100, 200, null pass;
            // 100, null, 200 fail at the second band, and 100, 200 fail at the last one.
            if (band[limitKey].is_null()) {
                if (!last)
                    Fail("pásmo \"" + where + "\" nie je posledné, musí mať hornú hranicu " +
                         limit);
            } else {
                if (last)
                    Fail("posledné pásmo \"" + where + "\" nemá hornú hranicu: " + limit +
                         " je null");
                b.UpTo = Positive(band[limitKey], Path(where, limitKey), highestLimit);
                // The limit of the previous band can be dereferenced because a band without one is
                // accepted only in the last place, so bands already stored have theirs. Equal
                // limits are refused too: after 100, another 100 would make a band of no width.
                if (!bands.empty() && !(*b.UpTo > *bands.back().UpTo))
                    Fail("pásma v položke \"" + path + "\" nie sú zoradené: hranica " + limit +
                         " musí rásť od pásma k pásmu");
            }
            bands.push_back(b);
        }
        // A non-empty result ends in exactly one open band, so a search upwards by limit finds a
        // band for every value.
        return bands;
    }
};

// The member names of a file's version: version 1 names numbers without their units,
// version 2 says the unit in the name (Share: a part of 1, Amount: money in the set's
// currency, SubsistenceMinimums, Points, Years) and cites a source in each group.
class Keys {
public:
    // One flag decides the names for the whole file, so a file cannot mix the names of the two
    // versions.
    explicit Keys(bool second) : second_(second) {}
    bool Second() const { return second_; }
    // Returns one of the two pointers as given, without a copy; the callers pass string literals,
    // which live as long as the program. It also picks between two wordings of a message, not only
    // between member names.
    const char* operator()(const char* first, const char* second) const
    {
        return second_ ? second : first;
    }
    // The keys of a group, with "source" in version 2.
    std::vector<const char*> Cited(std::vector<const char*> keys) const
    {
        // The list came in by value, so the caller's own list stays without "source". In version 1
        // the key is not added, and a "source" in the file then counts as an unknown member.
        if (second_)
            keys.push_back("source");
        return keys;
    }

private:
    bool second_;
};

// The sources of a version-2 file, and which of them the values cite: a value cites one
// ("source": "ID") or more (["ID", "ID"]); every source must be cited by some value.
class Citations {
public:
    // cited_ gets its size here, so the sources must be read in full before this object is made.
    // Read calls ReadSources first for that reason.
    Citations(const Reader& r, const Keys& k, const std::vector<TRuleSource>& sources)
        : r_(r), k_(k), sources_(sources), cited_(sources.size(), false)
    {
    }

    // The source member of the object at where (nothing in version 1).
    void Cite(const Json& object, const std::string& where)
    {
        // Version 1 sources have no ids and its groups have no "source" member, so the lookup
        // below must not run for them.
        if (!k_.Second())
            return;
        const std::string path = Reader::Path(where, "source");
        // Relies on the caller having checked the object with "source" among its required members;
        // each call of Cite follows such a check.
        const Json& source = object["source"];
        if (source.is_string()) {
            Mark(source, path);
            return;
        }
        // An empty list is refused like a wrong type, since the value would otherwise cite
        // nothing. In a list, each element goes through Mark under its own index, so a message
        // points to the exact element.
        if (!source.is_array() || source.empty())
            r_.Fail("položka \"" + path + "\" nie je id zdroja ani zoznam id zdrojov");
        for (std::size_t i = 0; i < source.size(); ++i)
            Mark(source[i], Reader::Index(path, i));
    }

    // Makes sense only after the last reader that calls Cite. A call placed earlier would report
    // sources that a later group, such as the pension, still cites.
    void CheckAllCited() const
    {
        if (!k_.Second())
            return;
        for (std::size_t i = 0; i < sources_.size(); ++i)
            if (!cited_[i])
                r_.Fail("zdroj \"" + sources_[i].Id + "\" (" + Reader::Index("sources", i) +
                        ") neuvádza žiadna hodnota");
    }

private:
    void Mark(const Json& id, const std::string& path)
    {
        // A plain search through the ids, which ReadSources has made unique, so the first match is
        // the only one. Citing a source again just sets the same flag, so many values may share
        // one source.
        const std::string text = r_.Text(id, path);
        for (std::size_t i = 0; i < sources_.size(); ++i)
            if (sources_[i].Id == text) {
                cited_[i] = true;
                return;
            }
        r_.Fail("položka \"" + path + "\" uvádza neznámy zdroj " + Quoted(text));
    }

    // These three are references, not copies: the reader, the keys and the set's sources must
    // outlive this object, and the list of sources must not grow while it is in use, or cited_
    // would no longer match it.
    const Reader& r_;
    const Keys& k_;
    const std::vector<TRuleSource>& sources_;
    // Parallel to sources_: cited_[i] is true once some value has cited sources_[i].
    std::vector<bool> cited_;
};

// The letter ranges are spelled out, so the answer does not depend on the locale and a byte of an
// accented letter is refused. As only single-byte characters pass, 32 bytes are also 32
// characters. Used for the id of the set, of a source and of a contribution's item.
bool ValidId(const std::string& id)
{
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

// Tests the shape and the ranges of month and day, with 31 as the highest day of every month:
// 2025-13-01 fails, 2025-12-31 passes. The length is tested first because the fixed positions
// below are read without further checks.
bool ValidDate(const std::string& date)
{
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9')
            return false;
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    const int day = (date[8] - '0') * 10 + (date[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Fills set.Sources in the order of the file, which the indexes in later messages rely on. Version
// 1 gives plain texts, stored as descriptions with no id; version 2 gives objects with an id, a
// description and at least one reference.
void ReadSources(const Reader& r, const Keys& k, const Json& root, TRuleSet& set)
{
    const Json& sources = r.Array(root["sources"], "sources");
    if (sources.empty())
        r.Fail("položka \"sources\" neuvádza ani jeden zdroj");
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string where = Reader::Index("sources", i);
        TRuleSource source;
        if (!k.Second()) {
            source.Description = r.Text(sources[i], where);
            set.Sources.push_back(source);
            continue;
        }
        r.Object(sources[i], where, {"id", "description", "references"});
        source.Id = r.Text(sources[i]["id"], Reader::Path(where, "id"));
        if (!ValidId(source.Id))
            r.Fail("položka \"" + Reader::Path(where, "id") +
                   "\" smie mať najviac 32 znakov z písmen bez diakritiky, číslic a znakov - _ .");
        // Compares with the sources already stored, so a message names the second of two equal
        // ids. Uniqueness matters to Citations::Mark, which stops at the first match: a second
        // source with the same id could not be cited.
        for (const TRuleSource& before : set.Sources)
            if (before.Id == source.Id)
                r.Fail("položka \"" + Reader::Path(where, "id") + "\" opakuje id zdroja \"" +
                       source.Id + "\"");
        source.Description = r.Text(sources[i]["description"], Reader::Path(where, "description"));
        const std::string list = Reader::Path(where, "references");
        const Json& references = r.Array(sources[i]["references"], list);
        if (references.empty())
            r.Fail("položka \"" + list + "\" neuvádza ani jednu stránku");
        for (std::size_t j = 0; j < references.size(); ++j)
            source.References.push_back(r.Text(references[j], Reader::Index(list, j)));
        set.Sources.push_back(source);
    }
}

// Version 1: the default texts of the fields the set changes, given as texts.
void ReadFieldDefaults(const Reader& r, const Json& root, TRuleSet& set)
{
    // The members are named by the field numbers as text, "6", "7" and so on. names[i] belongs to
    // kDefaultFields[i], and the loop below uses that pairing for the path, the lookup and the
    // checks of single fields.
    const Json& defaults = root["fieldDefaults"];
    std::vector<std::string> names;
    names.reserve(kDefaultFields.size());
    for (const int number : kDefaultFields)
        names.push_back(std::to_string(number));
    // Only checks that this is an object. Missing fields are then found by the loop over names and
    // unknown ones by the loop at the end, which together leave exactly the fields of
    // kDefaultFields.
    r.AnyObject(defaults, "fieldDefaults");
    for (std::size_t i = 0; i < kDefaultFields.size(); ++i) {
        const std::string path = Reader::Path("fieldDefaults", names[i]);
        if (!defaults.contains(names[i]))
            r.Fail("chýba položka \"" + path + "\"");
        const std::string text = r.Text(defaults[names[i]], path);
        // The length is counted in bytes and tested before the text is parsed as a number.
        if (text.size() > kLongestDefault)
            r.Fail("položka \"" + path + "\" je dlhšia ako " + std::to_string(kLongestDefault) +
                   " znakov");
        // The number serves only the checks below. What the set keeps is the text as the file
        // gives it, so the field starts with the file's own way of writing the number.
        double value = 0;
        try {
            value = TextToReal(text);
        } catch (const Failure&) {
            r.Fail("položka \"" + path + "\" nie je číslo s desatinnou čiarkou");
        }
        // Every run divides by the average wage of field 13 and counts its years from the
        // year of field 12.
        if (kDefaultFields[i] == 13 && !(value > 0))
            r.Fail("položka \"" + path + "\" musí byť väčšia ako 0: priemernou mzdou sa delí " +
                   "v každom výpočte");
        // A year must be whole: 2025 equals its floor and passes, 2025,5 has the floor 2025 and is
        // refused. Written with a negation, the test would also refuse a value that is not a
        // number.
        if (kDefaultFields[i] == 12 &&
            !(value >= 1900 && value <= 2200 && value == std::floor(value)))
            r.Fail("položka \"" + path + "\" nie je rok od 1900 do 2200");
        set.FieldDefaults.emplace_back(kDefaultFields[i], text);
    }
    for (const auto& member : defaults.items())
        if (std::find(names.begin(), names.end(), member.key()) == names.end())
            r.Fail("neznáma položka " + Quoted(Reader::Path("fieldDefaults", member.key())) +
                   " (pravidlá dávajú predvolené texty polí 6, 7, 12, 13, 14, 16, 18, 19)");
}

// Version 1: the published average wages of the two years before, and the subsistence
// minimums of the non-taxable part.
void ReadFirstFormatWages(const Reader& r, const Json& root, TRuleSet& set)
{
    // Null means that the set has no such wages and leaves LaggedWages empty. Read and ReadCompany
    // later refuse a set that uses laggedWage without them.
    if (!root["laggedAverageWages"].is_null()) {
        const Json& lagged = r.Array(root["laggedAverageWages"], "laggedAverageWages");
        if (lagged.size() != 2)
            r.Fail("položka \"laggedAverageWages\" nemá práve dve mzdy (rok - 2 a rok - 1)");
        // The order matters and is the same in both versions: first the wage of two years before,
        // then that of the year before.
        set.LaggedWages =
            std::array{r.Positive(lagged[0], "laggedAverageWages[0]", kLargestAmount),
                       r.Positive(lagged[1], "laggedAverageWages[1]", kLargestAmount)};
    }
    set.SubsistenceMultiple =
        r.Positive(root["subsistenceMultiple"], "subsistenceMultiple", kLargestMultiple);
}

// Version 2: the named values of the year, each {"<unit>": number, "source": ...}.
void ReadValues(const Reader& r, Citations& cite, const Json& root, TRuleSet& set)
{
    const Json& values = root["values"];
    // The two earlier wages are optional members here, where version 1 has a required member that
    // may be null. That they come as a pair is checked further down.
    r.Object(values, "values",
             {"averageWage", "subsistenceMinimum", "nonTaxablePart", "minimumWage",
              "flatRateExpenses", "replacementRate"},
             {"averageWageTwoYearsBack", "averageWageOneYearBack"});
    // Reads one named value. The unit is itself the name of the member, so a value given in
    // another unit is refused by the Object check as a missing and an unknown member, not read as
    // if it had the right unit.
    const auto value = [&](const char* name, const char* unit, double low, double high) {
        const std::string where = Reader::Path("values", name);
        const Json& entry = values[name];
        r.Object(entry, where, {unit, "source"});
        cite.Cite(entry, where);
        return r.Number(entry[unit], Reader::Path(where, unit), low, high);
    };
    // For amounts that must be above 0. The bounds of Number include their ends, so 0 needs a
    // check of its own. The minimum wage is read through value instead and may be 0.
    const auto amount = [&](const char* name) {
        const double number = value(name, "amount", 0, kLargestAmount);
        if (!(number > 0))
            r.Fail("položka \"values." + std::string(name) + ".amount\" musí byť väčšia ako 0");
        return number;
    };
    TLawValues law;
    // Passes two checks: 0 is refused by amount, and 0.5, which amount lets through, by the test
    // for at least 1.
    law.AverageWage = amount("averageWage");
    // Fields 6 and 13 start at it, whole units or cents of it: every run divides by the
    // average wage of field 13, which must not start at 0.
    if (!(law.AverageWage >= 1))
        r.Fail("položka \"values.averageWage.amount\" musí byť aspoň 1: priemernou mzdou sa "
               "delí v každom výpočte");
    const bool twoBack = values.contains("averageWageTwoYearsBack");
    // Refuses the file when exactly one of the two is present; the message names the absent one.
    // With both absent LaggedWages stays empty, as after a null in version 1.
    if (twoBack != values.contains("averageWageOneYearBack"))
        r.Fail(std::string("chýba položka \"values.") +
               (twoBack ? "averageWageOneYearBack" : "averageWageTwoYearsBack") +
               "\": priemerné mzdy spred dvoch rokov a spred roka sa uvádzajú spolu");
    if (twoBack)
        set.LaggedWages =
            std::array{amount("averageWageTwoYearsBack"), amount("averageWageOneYearBack")};
    law.SubsistenceMinimum = amount("subsistenceMinimum");
    // The bounds here are wide; CheckSensible later narrows this multiple to 1 to 100 for both
    // versions, so a 0 read here does not reach the calculation.
    set.SubsistenceMultiple = value("nonTaxablePart", "subsistenceMinimums", 0, kLargestMultiple);
    law.MinimumWage = value("minimumWage", "amount", 0, kLargestAmount);
    law.FlatRateExpensesShare = value("flatRateExpenses", "share", 0, 1);
    law.ReplacementRate = value("replacementRate", "share", 0, 1);
    // Set in version 2 only. DeriveFieldDefaults, which Read calls for that version, makes the
    // default texts from these values.
    set.Values = law;
}

// The contributions of the three payers. An item is a key of the file's choice, named by
// "name" (the first files' items have their names); "role" says what the law does with it
// besides its rate. A file that names no role at all gives oldAge and health the roles they
// always had. Returns whether the file names roles.
bool ReadContributions(const Reader& r, const Keys& k, Citations& cite, const Json& root,
                       TRuleSet& set)
{
    const Json& list = r.Array(root["contributions"], "contributions");
    const char* rateKey = k("rate", "rateShare");
    std::vector<const char*> optionalKeys;
    // In version 1 the list stays empty, so "name" and "role" are refused as unknown, rolesNamed
    // stays false and the roles come from the known items.
    if (k.Second())
        optionalKeys = {"name", "role"};
    bool rolesNamed = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = Reader::Index("contributions", i);
        const Json& item = list[i];
        if (!item.is_object())
            r.Fail("položka \"" + where + "\" nie je objekt");
        // The payer is read before the members are checked, because it decides which members the
        // item must have. The check that would report a missing payer has therefore not run yet,
        // and null stands in for it so that the refusal names the path.
        const std::string payerKey =
            r.Text(item.contains("payer") ? item["payer"] : Json(), Reader::Path(where, "payer"));
        const auto payer = std::find_if(kPayers.begin(), kPayers.end(),
                                        [&](const auto& p) { return payerKey == p.first; });
        // CompanyOwner is not among these keys: his items are derived from those of the employer
        // and the employee once the file is read.
        if (payer == kPayers.end())
            r.Fail("položka \"" + Reader::Path(where, "payer") + "\" má neznámu hodnotu " +
                   Quoted(payerKey) + " (známe sú employer, employee, soleTrader)");
        // Only a sole trader's item has baseDivisor and minimumBase. For the other payers they
        // count as unknown members and are refused.
        const bool soleTrader = payer->second == TPayer::SoleTrader;
        if (soleTrader)
            r.Object(item, where,
                     k.Cited({"payer", "item", rateKey, "cap", "baseDivisor", "minimumBase"}),
                     optionalKeys);
        else
            r.Object(item, where, k.Cited({"payer", "item", rateKey, "cap"}), optionalKeys);
        cite.Cite(item, where);

        TContributionRule rule;
        rule.Payer = payer->second;
        const std::string itemPath = Reader::Path(where, "item");
        rule.Item = r.Text(item["item"], itemPath);
        // Null for an item the program does not know. Version 1 refuses such an item, while
        // version 2 takes it if its id is valid and the file gives it a name.
        const TKnownItem* known = KnownItem(rule.Item);
        if (known == nullptr && !k.Second())
            r.Fail("položka \"" + itemPath + "\" má neznámu hodnotu " + Quoted(rule.Item));
        if (!ValidId(rule.Item))
            r.Fail("položka \"" + itemPath +
                   "\" smie mať najviac 32 znakov z písmen bez diakritiky, číslic a znakov - _ .");
        // A known item may leave its name out, and rule.Name then keeps its initial value. A name
        // given in the file is stored for known items as well.
        if (item.contains("name"))
            rule.Name = r.Text(item["name"], Reader::Path(where, "name"));
        else if (known == nullptr)
            r.Fail("chýba položka \"" + Reader::Path(where, "name") + "\": odvod " +
                   Quoted(rule.Item) + " nie je medzi známymi odvodmi, jeho názov dáva súbor");
        if (item.contains("role")) {
            // One role anywhere in the list switches the whole file to named roles. Say one item
            // names pension and another, oldAge, names nothing: oldAge then stays without a role,
            // because the step after the loop is skipped.
            rolesNamed = true;
            const std::string rolePath = Reader::Path(where, "role");
            const std::string roleKey = r.Text(item["role"], rolePath);
            const auto role = std::find_if(kRoles.begin(), kRoles.end(),
                                           [&](const auto& p) { return roleKey == p.first; });
            if (role == kRoles.end())
                r.Fail("položka \"" + rolePath + "\" má neznámu hodnotu " + Quoted(roleKey) +
                       " (známe sú pension, health)");
            rule.Role = role->second;
        }
        // Compares only with items of the same payer: the employer and the employee may both have
        // oldAge, and both may have the pension role. Within one payer an item may occur once, and
        // so may each role other than None, which set.Find by payer and role relies on to give one
        // answer.
        for (const TContributionRule& before : set.Contributions) {
            if (before.Payer != rule.Payer)
                continue;
            if (before.Item == rule.Item) {
                std::string why = "položka \"" + where + "\" opakuje odvod ";
                why += rule.Item;
                why += " platiteľa ";
                why += payerKey;
                r.Fail(why);
            }
            if (rule.Role != TContributionRole::None && before.Role == rule.Role)
                r.Fail("položka \"" + Reader::Path(where, "role") + "\" opakuje úlohu " +
                       RoleKey(rule.Role) + " platiteľa " + payerKey +
                       ": každý platiteľ má najviac jeden taký odvod");
        }
        rule.Rate = r.Number(item[rateKey], Reader::Path(where, rateKey), 0, 1);
        // Null means no cap and leaves rule.Cap empty. A cap of 0 is refused, as it would leave
        // nothing to pay the contribution from.
        if (!item["cap"].is_null()) {
            rule.Cap = r.WageAmount(item["cap"], Reader::Path(where, "cap"));
            if (!(rule.Cap->Value > 0))
                r.Fail("položka \"" + Reader::Path(where, "cap") + "\" musí byť väčšia ako 0");
        }
        if (soleTrader) {
            // The divisor starts at 1, so dividing by it neither raises the base nor divides by
            // zero.
            rule.BaseDivisor =
                r.Number(item["baseDivisor"], Reader::Path(where, "baseDivisor"), 1, 100);
            rule.MinimumBase =
                r.WageAmount(item["minimumBase"], Reader::Path(where, "minimumBase"));
        }
        // Counts the payer's items before this one is added. When the count already equals
        // kMostContributionItems, this item would be one too many, which is why the message gives
        // its place as the limit plus one.
        const auto ofPayer = std::count_if(
            set.Contributions.begin(), set.Contributions.end(),
            [&](const TContributionRule& other) { return other.Payer == rule.Payer; });
        if (static_cast<std::size_t>(ofPayer) == kMostContributionItems) {
            std::string why = "položka \"" + where + "\" je ";
            why += std::to_string(kMostContributionItems + 1);
            why += ". odvod platiteľa ";
            why += payerKey;
            why += ", program počíta najviac " + std::to_string(kMostContributionItems) +
                   " odvodov jedného platiteľa";
            r.Fail(why);
        }
        set.Contributions.push_back(rule);
    }
    // Runs after the loop because only then is it certain that no item named a role. Items that
    // KnownItem does not find keep the role they have.
    if (!rolesNamed)
        for (TContributionRule& rule : set.Contributions)
            if (const TKnownItem* known = KnownItem(rule.Item))
                rule.Role = known->Role;
    // Read hands this on to DeriveFromContributions, whose treatment of the roles depends on where
    // they came from.
    return rolesNamed;
}

void ReadTaxes(const Reader& r, const Keys& k, Citations& cite, const Json& root, TRuleSet& set)
{
    const Json& incomeTax = root["incomeTax"];
    r.Object(incomeTax, "incomeTax", k.Cited({"bands", "nonTaxableTaper"}));
    cite.Cite(incomeTax, "incomeTax");
    const char* rateKey = k("rate", "rateShare");
    // The limits of these bands are multiples of the subsistence minimum, hence the bound
    // kLargestMultiple. The corporate bands below are limited by revenue in money and take
    // kLargestAmount.
    set.IncomeTaxBands = r.Bands(incomeTax["bands"], "incomeTax.bands", rateKey,
                                 k("upTo", "upToSubsistenceMinimums"), 1, kLargestMultiple, false);
    // Null leaves the set without a taper. The key must still be present, so a file says outright
    // that it has none.
    if (!incomeTax["nonTaxableTaper"].is_null()) {
        const Json& taper = incomeTax["nonTaxableTaper"];
        const std::string where = "incomeTax.nonTaxableTaper";
        const char* fullUpTo = k("fullUpTo", "fullUpToSubsistenceMinimums");
        const char* constant = k("constant", "constantSubsistenceMinimums");
        const char* divisor = k("divisor", "taxBaseDivisor");
        r.Object(taper, where, {fullUpTo, constant, divisor});
        // The values are listed in the order of the members of TNonTaxableTaper: full up to,
        // constant, divisor. The divisor is at least 1, so dividing by it cannot fail.
        set.NonTaxableTaper = TNonTaxableTaper{
            r.Number(taper[fullUpTo], Reader::Path(where, fullUpTo), 0, kLargestMultiple),
            r.Number(taper[constant], Reader::Path(where, constant), 0, kLargestMultiple),
            r.Number(taper[divisor], Reader::Path(where, divisor), 1, 100)};
    }

    const Json& soleTrader = root["soleTrader"];
    const char* expensesCap = k("flatRateExpensesCap", "flatRateExpensesCapAmount");
    const char* revenueUpTo = k("revenueUpTo", "revenueUpToAmount");
    r.Object(soleTrader, "soleTrader", k.Cited({expensesCap, "reducedTax"}));
    cite.Cite(soleTrader, "soleTrader");
    // Null means that no cap is set, which differs from 0: that is stored as a cap of zero.
    if (!soleTrader[expensesCap].is_null())
        set.FlatRateExpensesCap = r.Number(
            soleTrader[expensesCap], Reader::Path("soleTrader", expensesCap), 0, kLargestAmount);
    if (!soleTrader["reducedTax"].is_null()) {
        const Json& reduced = soleTrader["reducedTax"];
        const std::string where = "soleTrader.reducedTax";
        r.Object(reduced, where, {rateKey, revenueUpTo});
        set.SoleTraderReducedTax = TReducedTax{
            r.Number(reduced[rateKey], Reader::Path(where, rateKey), 0, 1),
            r.Number(reduced[revenueUpTo], Reader::Path(where, revenueUpTo), 0, kLargestAmount)};
    }

    const Json& corporate = root["corporateTax"];
    r.Object(corporate, "corporateTax", k.Cited({"bands", "minimumTax"}));
    cite.Cite(corporate, "corporateTax");
    const char* bandLimit = k("upTo", "revenueUpToAmount");
    set.CorporateTaxBands = r.Bands(corporate["bands"], "corporateTax.bands", rateKey, bandLimit, 1,
                                    kLargestAmount, false);
    // The minimum tax has the same shape as the tax bands, so it is read by the same function and
    // gets the same checks of order and limits. Its amounts arrive in the Rate member of TTaxBand
    // and are moved to TMinimumTaxBand here. An empty list means no minimum tax.
    for (const TTaxBand& band : r.Bands(corporate["minimumTax"], "corporateTax.minimumTax",
                                        "amount", bandLimit, kLargestAmount, kLargestAmount, true))
        set.MinimumTaxBands.push_back(TMinimumTaxBand{band.Rate, band.UpTo});

    // In version 1 the dividend tax is a bare number at the top level. Version 2 wraps it in an
    // object so that it can cite a source.
    if (k.Second()) {
        const Json& dividend = root["dividendTax"];
        r.Object(dividend, "dividendTax", {"rateShare", "source"});
        cite.Cite(dividend, "dividendTax");
        set.DividendTaxRate = r.Number(dividend["rateShare"], "dividendTax.rateShare", 0, 1);
    } else {
        set.DividendTaxRate = r.Number(root["dividendTax"], "dividendTax", 0, 1);
    }

    const Json& pillar = root["secondPillar"];
    const char* fundRate = k("fundRate", "fundRateShare");
    const char* oldAgeRate = k("oldAgeRate", "oldAgeRateShare");
    r.Object(pillar, "secondPillar", k.Cited({fundRate, oldAgeRate}));
    cite.Cite(pillar, "secondPillar");
    // Read before the fund rate because it is the upper bound of that rate: with an old-age rate
    // of 0.18, the fund rate may be from 0 to 0.18. It must be above 0, and CheckSensible raises
    // that to at least 0.01.
    set.SecondPillarOldAgeRate =
        r.Positive(pillar[oldAgeRate], Reader::Path("secondPillar", oldAgeRate), 1);
    set.SecondPillarFundRate = r.Number(pillar[fundRate], Reader::Path("secondPillar", fundRate), 0,
                                        set.SecondPillarOldAgeRate);
}

// The company's revenue and the owner's health premium without a salary. A file without
// "company" keeps the rule of the first sets: the revenue is the income multiple times the
// labour cost of the average wage, and an owner without a salary pays no premium.
void ReadCompany(const Reader& r, const Keys& k, Citations& cite, const Json& root, TRuleSet& set)
{
    // Returning here leaves CompanyRevenue and OwnerHealthWithoutSalary at their initial values.
    if (!root.contains("company"))
        return;
    const Json& company = root["company"];
    r.Object(company, "company", k.Cited({"revenue", "ownerHealthWithoutSalary"}));
    cite.Cite(company, "company");
    const std::string revenue = r.Text(company["revenue"], "company.revenue");
    if (revenue == "labourCostOfWage")
        set.CompanyRevenue = TCompanyRevenue::LabourCostOfWage;
    else if (revenue == "averageWageMultiple")
        set.CompanyRevenue = TCompanyRevenue::AverageWageMultiple;
    else
        r.Fail("položka \"company.revenue\" má neznámu hodnotu (známe sú labourCostOfWage, "
               "averageWageMultiple)");
    // Null is allowed and means no premium without a salary; the revenue read above still applies.
    const Json& health = company["ownerHealthWithoutSalary"];
    if (health.is_null())
        return;
    const std::string where = "company.ownerHealthWithoutSalary";
    const char* rateKey = k("rate", "rateShare");
    r.Object(health, where, {rateKey, "minimumBase"});
    TSelfPayerHealth selfPayer;
    selfPayer.Rate = r.Number(health[rateKey], Reader::Path(where, rateKey), 0, 1);
    selfPayer.MinimumBase = r.WageAmount(health["minimumBase"], Reader::Path(where, "minimumBase"));
    // Needs its own check, because the one in Read looks only at the contributions. It relies on
    // LaggedWages having been read already, which Read does before it calls this function.
    if (selfPayer.MinimumBase.Basis == TWageBasis::LaggedWage && !set.LaggedWages)
        r.Fail("položka \"" + Reader::Path(where, "minimumBase") + "\" používa laggedWage, ale " +
               k("položka \"laggedAverageWages\" je null",
                 "chýba položka \"values.averageWageTwoYearsBack\""));
    // Stored only once the rate and the base have both been read and checked.
    set.OwnerHealthWithoutSalary = selfPayer;
}

// The pension by wage points; a file without "pension" keeps the pension of the first sets.
void ReadPension(const Reader& r, const Keys& k, Citations& cite, const Json& root, TRuleSet& set)
{
    // A null counts the same as a missing member here, unlike "company", which must be an object
    // once it is present.
    if (!root.contains("pension") || root["pension"].is_null())
        return;
    const Json& pension = root["pension"];
    const char* pointCap = k("pointCap", "pointCapPoints");
    const char* currentValue = "currentValue";
    const char* wageShare = k("currentValueWageGrowthShare", "wageGrowthShare");
    // In version 1 the cut is a number directly in "pension", so cut and cutBase are the same
    // name. In version 2 cut names an inner object and cutBase the share inside it.
    const char* cutBase = k("secondPillarCutBase", "baseShare");
    const char* cut = k("secondPillarCutBase", "secondPillarCut");
    std::vector<const char*> keys = {pointCap,     "averagePointAdjustment",
                                     currentValue, "minimumInsuredYears",
                                     cut,          "minimumPension"};
    // Version 1 has this share next to the value. In version 2 it is inside the currentValue
    // object and is checked there, so it must not be demanded at this level.
    if (!k.Second())
        keys.push_back(wageShare);
    r.Object(pension, "pension", k.Cited(keys));
    cite.Cite(pension, "pension");
    TPensionRules rules;
    // Read first because it bounds two values below: the point from which the reduction starts and
    // the qualifying point may not exceed it.
    rules.PointCap = r.Positive(pension[pointCap], Reader::Path("pension", pointCap), 100);
    const Json& adjustment = pension["averagePointAdjustment"];
    const std::string a = "pension.averagePointAdjustment";
    const char* belowOne = k("belowOneAdds", "belowOneAddsShareOfGap");
    const char* reducedFrom = k("reducedFrom", "reducedFromPoints");
    r.Object(adjustment, a, {belowOne, reducedFrom, "reducedShare"});
    rules.BelowOneAdds = r.Number(adjustment[belowOne], Reader::Path(a, belowOne), 0, 1);
    // Starts at 1, so the range that gets an addition (below one point) and the range that is
    // reduced do not overlap.
    rules.ReducedFrom =
        r.Number(adjustment[reducedFrom], Reader::Path(a, reducedFrom), 1, rules.PointCap);
    rules.ReducedShare =
        r.Number(adjustment["reducedShare"], Reader::Path(a, "reducedShare"), 0, 1);

    // Version 2 keeps the value with its growth, and the saver's cut, each with its source.
    const Json* value = &pension;
    // The paths start out as for version 1, where both values are direct members of "pension". For
    // version 2 the block below moves the pointers and the paths together, and the reading after
    // it is shared. If a pointer and its path were changed apart, messages would name the wrong
    // member.
    std::string valueWhere = "pension";
    const char* valueKey = currentValue;
    const Json* cutObject = &pension;
    std::string cutWhere = "pension";
    if (k.Second()) {
        value = &pension[currentValue];
        valueWhere = "pension.currentValue";
        valueKey = "amount";
        r.Object(*value, valueWhere, {"amount", "wageGrowthShare", "source"});
        cite.Cite(*value, valueWhere);
        cutObject = &pension[cut];
        cutWhere = "pension.secondPillarCut";
        r.Object(*cutObject, cutWhere, {"baseShare", "source"});
        cite.Cite(*cutObject, cutWhere);
    }
    // With version 1 this reads pension.currentValue, with version 2 pension.currentValue.amount.
    rules.CurrentValue =
        r.Positive((*value)[valueKey], Reader::Path(valueWhere, valueKey), kLargestAmount);
    rules.ValueWageShare = r.Number((*value)[wageShare], Reader::Path(valueWhere, wageShare), 0, 2);
    rules.MinimumInsuredYears =
        r.Number(pension["minimumInsuredYears"], "pension.minimumInsuredYears", 0, 100);
    const std::string cutPath = Reader::Path(cutWhere, cutBase);
    rules.SecondPillarCutBase = r.Positive((*cutObject)[cutBase], cutPath, 1);
    // Needs the fund rate already in the set, so ReadTaxes must run before ReadPension. A cut base
    // of 0.18 accepts fund rates up to 0.18; with a larger one, the fund rate divided by this base
    // would come out above the whole.
    if (set.SecondPillarFundRate > rules.SecondPillarCutBase)
        r.Fail("položka \"" + cutPath + "\" je menšia ako secondPillar." +
               k("fundRate", "fundRateShare"));

    const Json& minimum = pension["minimumPension"];
    const std::string m = "pension.minimumPension";
    const char* qualifyingPoint = k("qualifyingPoint", "qualifyingPoints");
    const char* multiple = k("subsistenceMultiple", "subsistenceMinimums");
    const char* add = k("add", "addSubsistenceMinimums");
    r.Object(minimum, m, k.Cited({qualifyingPoint, "qualifyingYears", multiple, "perYear"}));
    cite.Cite(minimum, m);
    rules.QualifyingPoint =
        r.Number(minimum[qualifyingPoint], Reader::Path(m, qualifyingPoint), 0, rules.PointCap);
    rules.QualifyingYears = static_cast<int>(
        r.Integer(minimum["qualifyingYears"], Reader::Path(m, "qualifyingYears"), 1, 100));
    rules.MinimumMultiple =
        r.Number(minimum[multiple], Reader::Path(m, multiple), 0, kLargestMultiple);
    const std::string list = Reader::Path(m, "perYear");
    const Json& steps = r.Array(minimum["perYear"], list);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string where = Reader::Index(list, i);
        r.Object(steps[i], where, {"fromYear", add});
        TMinimumPensionStep step;
        // A step starts after the qualifying years at the earliest: with 30 qualifying years the
        // lowest fromYear is 31. QualifyingYears must therefore be read before the steps.
        step.FromYear = static_cast<int>(r.Integer(
            steps[i]["fromYear"], Reader::Path(where, "fromYear"), rules.QualifyingYears + 1, 200));
        step.PerYear = r.Number(steps[i][add], Reader::Path(where, add), 0, kLargestMultiple);
        // Strictly rising, so no two steps start in the same year and the last stored step is the
        // only one to compare with. An empty list of steps is accepted.
        if (!rules.MinimumSteps.empty() && !(step.FromYear > rules.MinimumSteps.back().FromYear))
            r.Fail("kroky v položke \"" + list + "\" nie sú zoradené: fromYear musí rásť");
        rules.MinimumSteps.push_back(step);
    }
    // Set only at the end, so set.Pension holds either rules that passed the checks above or
    // nothing.
    set.Pension = rules;
}

// Declared ahead because Read calls it, while its definition stands below with its helpers.
void CheckSensible(const Reader& r, const Keys& k, const TRuleSet& set);

// Runs the readers in an order that later ones depend on: the version before the keys, the sources
// before the citations, the wages before the checks of laggedWage, and the second pillar before
// the pension. The derivations come last, on a set whose members have been read.
TRuleSet Read(const Reader& r, const Json& root)
{
    // Only makes sure the root is an object. The full list of members depends on the version,
    // which has to be read first.
    r.AnyObject(root, "");
    // A version outside the range from kFirstRulesFormat to kRulesFormat is refused by the bounds.
    // Within it, the comparison picks the second set of names only for kRulesFormat.
    const Keys k(r.Integer(r.Member(root, "version", ""), "version", kFirstRulesFormat,
                           kRulesFormat) == kRulesFormat);
    if (k.Second())
        r.Object(root, "",
                 {"format", "version", "id", "name", "year", "currency", "currencyDecimals",
                  "lawDate", "sources", "values", "contributions", "minimumHealthPremium",
                  "incomeTax", "soleTrader", "corporateTax", "dividendTax", "secondPillar"},
                 {"company", "default", "pension", "subsistenceGrowth"});
    else
        r.Object(root, "",
                 {"format", "version", "id", "name", "year", "currency", "lawDate", "sources",
                  "fieldDefaults", "laggedAverageWages", "subsistenceMultiple", "contributions",
                  "minimumHealthPremium", "incomeTax", "soleTrader", "corporateTax", "dividendTax",
                  "secondPillar"},
                 {"company", "currencyDecimals", "default", "pension", "subsistenceGrowth"});
    if (r.Text(root["format"], "format") != "zev-rules")
        r.Fail("položka \"format\" nie je \"zev-rules\"");

    TRuleSet set;
    set.FormatVersion = k.Second() ? kRulesFormat : kFirstRulesFormat;
    set.Id = r.Text(root["id"], "id");
    if (!ValidId(set.Id))
        r.Fail("položka \"id\" smie mať najviac 32 znakov z písmen bez diakritiky, číslic a "
               "znakov - _ .");
    set.Name = r.Text(root["name"], "name");
    if (root.contains("default"))
        set.Default = r.Bool(root["default"], "default");
    set.Year = static_cast<int>(r.Integer(root["year"], "year", 1900, 2200));
    set.Currency = r.Text(root["currency"], "currency");
    if (set.Currency.size() > 8)
        r.Fail("položka \"currency\" je dlhšia ako 8 bajtov");
    // Version 2 requires this member, so the test matters for version 1, where it is optional and
    // the initial value stays when it is missing.
    if (root.contains("currencyDecimals"))
        set.CurrencyDecimals =
            static_cast<int>(r.Integer(root["currencyDecimals"], "currencyDecimals", 0, 2));
    set.LawDate = r.Text(root["lawDate"], "lawDate");
    if (!ValidDate(set.LawDate))
        r.Fail("položka \"lawDate\" nie je dátum v tvare RRRR-MM-DD");
    ReadSources(r, k, root, set);
    // Made only now, after set.Sources is complete. From here on nothing may be added to that
    // list.
    Citations cite(r, k, set.Sources);

    if (k.Second()) {
        ReadValues(r, cite, root, set);
    } else {
        ReadFieldDefaults(r, root, set);
        ReadFirstFormatWages(r, root, set);
    }

    const bool rolesNamed = ReadContributions(r, k, cite, root, set);
    set.MinimumHealthPremium = r.Bool(root["minimumHealthPremium"], "minimumHealthPremium");
    // Looks at caps and minimum bases, the two places where a contribution can use a multiple of a
    // wage. The cap is tested for presence first because it is optional.
    const bool usesLagged = std::any_of(
        set.Contributions.begin(), set.Contributions.end(), [](const TContributionRule& rule) {
            return (rule.Cap && rule.Cap->Basis == TWageBasis::LaggedWage) ||
                   rule.MinimumBase.Basis == TWageBasis::LaggedWage;
        });
    if (usesLagged && !set.LaggedWages)
        r.Fail(std::string("odvody používajú laggedWage, ale ") +
               k("položka \"laggedAverageWages\" je null",
                 "chýba položka \"values.averageWageTwoYearsBack\""));

    ReadTaxes(r, k, cite, root, set);
    ReadCompany(r, k, cite, root, set);
    ReadPension(r, k, cite, root, set);
    // Without this member, or with "wageGrowth", the flag keeps its initial value; only
    // "inflation" sets it. Another text is refused, not taken for the default.
    if (root.contains("subsistenceGrowth")) {
        const std::string growth = r.Text(root["subsistenceGrowth"], "subsistenceGrowth");
        if (growth == "inflation")
            set.SubsistenceGrowsWithPrices = true;
        else if (growth != "wageGrowth")
            r.Fail("položka \"subsistenceGrowth\" má neznámu hodnotu (známe sú inflation, "
                   "wageGrowth)");
    }
    // Stands after the pension, the last group that cites a source.
    cite.CheckAllCited();

    // The derivation comes before CheckSensible because the check of the rates also covers the
    // company owner, whose items arise here. The default texts of version 2 come last, from a set
    // that has passed the checks.
    DeriveFromContributions(r, set, rolesNamed);
    CheckSensible(r, k, set);
    if (k.Second())
        DeriveFieldDefaults(r, set);
    return set;
}

// The longest name and source of a set, in characters.
constexpr std::size_t kLongestName = 60;
// Limits each description and each single reference, not their total length.
constexpr std::size_t kLongestSource = 1000;

// A text shown to the user: at most longest characters, no control characters and no
// invisible characters that turn or hide text.
void CheckShownText(const Reader& r, const std::string& text, const std::string& path,
                    std::size_t longest)
{
    // Tested before the length, so a text with both faults is reported for the hidden characters.
    // The length is counted in characters, not bytes: "č" takes two bytes in UTF-8 and counts as
    // one.
    if (HasHiddenCharacters(text))
        r.Fail("položka \"" + path + "\" obsahuje riadiace alebo neviditeľné znaky");
    if (Utf8Length(text) > longest)
        r.Fail("položka \"" + path + "\" je dlhšia ako " + std::to_string(longest) + " znakov");
}

// The length of the blank that starts at text[i] (a space, a no-break space, a typographic
// or an ideographic space), 0 for another character.
std::size_t BlankAt(const std::string& text, std::size_t i)
{
    // Gives 0 beyond the end, so a text that stops in the middle of a sequence is not read past
    // its end and matches no blank. The cast keeps bytes above 0x7F positive, without which the
    // comparisons with 0xC2 or 0xE2 could fail.
    const auto byte = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if (byte(0) == ' ')
        return 1;
    if (byte(0) == 0xC2 && byte(1) == 0xA0)
        return 2;
    const bool typographic = byte(0) == 0xE2 && byte(1) == 0x80 && byte(2) >= 0x80 &&
                             (byte(2) <= 0x8A || byte(2) == 0xAF); // U+2000-200A, U+202F
    const bool other = (byte(0) == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) || // U+205F
                       (byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80);   // U+3000
    // These characters take three bytes in UTF-8, the no-break space two and the plain space one;
    // the caller moves on by that length.
    return typographic || other ? 3 : 0;
}

// The set's name is shown in a box of its own width with the mark of an own set after it:
// no blanks before or after it, nor two in a row, which could push the mark out of sight.
void CheckNameBlanks(const Reader& r, const std::string& name)
{
    // Treating the start as a blank lets one test cover two cases. " A" stops at the first
    // character; "A  B" stops at the second blank, as the first has set blankBefore.
    bool blankBefore = true; // the start counts as a blank
    bool blank = false;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = BlankAt(name, i);
        blank = length > 0;
        if (blank && blankBefore)
            break;
        blankBefore = blank;
        // Other characters are passed byte by byte. This is enough because the later bytes of a
        // UTF-8 character are 0x80 to 0xBF, and no blank starts with such a byte.
        i += blank ? length : 1;
    }
    // True in two cases: the loop broke off at a blank after a blank, or it ran to the end and the
    // last character was a blank, as in "A ". An empty name never enters the loop and passes this
    // check.
    if (blank)
        r.Fail("položka \"name\" má medzeru na začiatku, na konci alebo dve medzery za sebou");
}

// The path of a payer's contribution with the role (for messages).
std::string ItemPath(const TRuleSet& set, TPayer payer, TContributionRole role)
{
    // Gives the first match. Without one, the answer is the path of the whole list, so a message
    // still names a place in the file.
    for (std::size_t i = 0; i < set.Contributions.size(); ++i)
        if (set.Contributions[i].Payer == payer && set.Contributions[i].Role == role)
            return Reader::Index("contributions", i);
    return "contributions";
}

// What the member-by-member reading lets through but the calculation cannot take or the
// law cannot reach: texts the windows show, the divisors and multiples the simulation
// divides by or multiplies with, and the sums of the rates of one payer.
void CheckSensible(const Reader& r, const Keys& k, const TRuleSet& set)
{
    CheckShownText(r, set.Name, "name", kLongestName);
    CheckNameBlanks(r, set.Name);
    CheckShownText(r, set.Currency, "currency", kLongestName);
    for (std::size_t i = 0; i < set.Sources.size(); ++i) {
        const std::string where = Reader::Index("sources", i);
        const TRuleSource& source = set.Sources[i];
        // Version 1 sources are plain texts, so the path ends at the index; in version 2 the text
        // is one level deeper.
        CheckShownText(r, source.Description, k.Second() ? where + ".description" : where,
                       kLongestSource);
        for (std::size_t j = 0; j < source.References.size(); ++j)
            CheckShownText(r, source.References[j], Reader::Index(where + ".references", j),
                           kLongestSource);
    }

    for (std::size_t i = 0; i < set.Contributions.size(); ++i)
        CheckShownText(r, set.Contributions[i].Name, Reader::Index("contributions", i) + ".name",
                       kLongestName);

    // Z = field 14 / subsistenceMultiple: the law's multiples are about 20.
    const auto outside = [&](const std::string& path, const char* low, const char* high) {
        r.Fail("položka \"" + path + "\" leží mimo rozsahu " + low + " až " + high);
    };
    // Both ends are allowed, and the negated form would also refuse a value that is not a number.
    // The readers accept up to 1000, so this is where a multiple such as 150 is refused.
    if (!(set.SubsistenceMultiple >= 1 && set.SubsistenceMultiple <= 100))
        outside(k("subsistenceMultiple", "values.nonTaxablePart.subsistenceMinimums"), "1", "100");
    // The second pillar's share divides by the old-age rate.
    if (!(set.SecondPillarOldAgeRate >= 0.01))
        outside(k("secondPillar.oldAgeRate", "secondPillar.oldAgeRateShare"), "0,01", "1");
    // A sole trader's minimum base is a part of a wage, never more than the whole.
    for (std::size_t i = 0; i < set.Contributions.size(); ++i) {
        const TWageAmount& minimum = set.Contributions[i].MinimumBase;
        // An amount of money is exempt, since 1 would mean one unit of currency there and not one
        // whole wage.
        if (minimum.Basis != TWageBasis::Amount && minimum.Value > 1)
            outside(Reader::Index("contributions", i) + ".minimumBase." +
                        (minimum.Basis == TWageBasis::AverageWage ? "averageWage" : "laggedWage"),
                    "0", "1");
    }

    // The other forms' pensions are measured against the employee's old-age contribution,
    // the employer's and the employee's shares together.
    const TContributionRule* employerOldAge =
        set.Find(TPayer::Employer, TContributionRole::Pension);
    const TContributionRule* employeeOldAge =
        set.Find(TPayer::Employee, TContributionRole::Pension);
    // Runs only when both payers have an item with the pension role; a missing one is not reported
    // here. The rates are added by SumOfRates, not with a plain +, so that a sum of exactly 0.01
    // is not lost to rounding: 0.004 and 0.006 pass.
    if (employerOldAge != nullptr && employeeOldAge != nullptr &&
        !(SumOfRates({employerOldAge->Rate, employeeOldAge->Rate}, false) >= 0.01))
        r.Fail("sadzby starobného poistenia (oldAge) zamestnávateľa (" +
               ItemPath(set, TPayer::Employer, TContributionRole::Pension) + ") a zamestnanca (" +
               ItemPath(set, TPayer::Employee, TContributionRole::Pension) +
               ") dávajú spolu menej ako 0,01; z nich sa počíta dôchodok");

    // What a payer pays of one base stays below the base: the company owner pays the
    // employer's and the employee's shares of his salary.
    for (const TPayer payer :
         {TPayer::Employer, TPayer::Employee, TPayer::SoleTrader, TPayer::CompanyOwner}) {
        std::vector<double> rates;
        // RulesOf picks the items of one payer. The company owner is included, which works only
        // because his items have been derived before this check.
        for (const TContributionRule& rule : set.RulesOf(payer))
            rates.push_back(rule.Rate);
        const double sum = SumOfRates(rates, false);
        // A sum of exactly 1 is refused too. Rates of 0.6 and 0.3 give 0.9 and pass; 0.6 and 0.4
        // give 1 and fail. PayerKey is not asked for the company owner, who has no key in the file
        // and gets a wording of his own.
        if (!(sum < 1))
            r.Fail(std::string("sadzby odvodov ") +
                   (payer == TPayer::CompanyOwner
                        ? "platiteľov employer a employee (majiteľ s.r.o. platí oba podiely)"
                        : std::string("platiteľa ") + PayerKey(payer)) +
                   " dávajú spolu " + RealToText(sum) + ", spolu musia byť menej ako 1");
    }
}

// The values of a document: each number, text, true, false, null, list and object.
std::size_t ValueCount(const Json& value)
{
    // Starts at 1 for the value itself, so an empty list still counts. {"a": [1, 2]} gives 4: the
    // object, the list and two numbers. Member names are not counted.
    std::size_t count = 1;
    if (value.is_structured())
        for (const Json& element : value)
            count += ValueCount(element);
    return count;
}

// A set of more values than kMostRuleValues is refused, naming the member that holds the
// most of them. Counted once the set is read: the members are known and nest a few levels
// deep.
void CheckValueCount(const Reader& r, const Json& root)
{
    // The total includes the root object, so it is one more than the sum of the counts of its
    // members. Exactly kMostRuleValues values are still accepted.
    const std::size_t total = ValueCount(root);
    if (total <= kMostRuleValues)
        return;
    std::string largest;
    std::size_t most = 0;
    for (const auto& member : root.items()) {
        const std::size_t count = ValueCount(member.value());
        // With equal counts the first member stays, and nlohmann::json keeps the members of an
        // object sorted by key, so the same set gives the same message whatever the order in its
        // text.
        if (count > most) {
            most = count;
            largest = member.key();
        }
    }
    r.Fail("pravidlá majú " + GroupedCount(total) + " hodnôt, z toho položka \"" + largest + "\" " +
           GroupedCount(most) + "; smú mať najviac " + GroupedCount(kMostRuleValues) +
           " hodnôt, aby sa dali uložiť aj v scenári");
}

} // namespace

// Turns a text into a set or refuses it with a message that names the file. The size is tested
// before parsing, so an oversized text costs no parsing. The function returns only from inside the
// try block; the other ways out go through Fail, which must therefore throw.
TRuleSet RuleSetFromJson(const std::string& text, const std::string& fileName)
{
    const Reader reader(fileName);
    // The same bound as a file's, for a set that comes inside a scenario.
    if (text.size() > kLargestRuleFile)
        reader.Fail("pravidlá majú viac ako 1 MB");
    try {
        Json root;
        try {
            // The parser also refuses text that is not valid UTF-8, so the later checks that step
            // through bytes can rely on well-formed characters.
            root = Json::parse(text);
        } catch (const Json::parse_error& e) {
            reader.Fail("nie je to platný text JSON v kódovaní UTF-8 (chyba na bajte " +
                        std::to_string(e.byte) + ")");
        } catch (const Json::out_of_range& e) {
            // A number beyond what a double holds ("number overflow parsing '1e400'").
            const std::string what = e.what();
            const auto first = what.find('\'');
            const auto last = what.rfind('\'');
            // Takes the text between the first and the last quotation mark: from "parsing '1e400'"
            // it keeps 1e400. With no mark both searches give npos, and with a single one the same
            // position, so first < last is false and "?" is used.
            const std::string number =
                first < last ? what.substr(first + 1, last - first - 1) : std::string("?");
            reader.Fail("číslo " + EscapedText(number) + " je príliš veľké");
        }
        // The count of values comes after the reading, so an unknown or malformed member is
        // reported by its name before the size of the set is.
        TRuleSet set = Read(reader, root);
        CheckValueCount(reader, root);
        set.Text = text;
        // Two forms are kept: Text is the input byte for byte, while Canonical is written anew
        // with no spaces and with sorted keys. Files that differ only in layout or in the order of
        // members thus get the same Canonical.
        set.Canonical = root.dump();
        return set;
    } catch (const Failure&) {
        // Must stand before the handler for std::exception. Handlers are tried in order, and a
        // refusal that already names its member should pass unchanged, not be wrapped in the
        // general message below.
        throw;
    } catch (const std::exception& e) {
        // For what the checks did not foresee, such as a type error of the JSON library or a
        // failed allocation; the caller then gets the same kind of refusal as for a bad file.
        reader.Fail(std::string("nedá sa prečítať (") + e.what() + ")");
    }
}

} // namespace zev
