#include "flow/scenario.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "base/quoted_text.h"
#include "base/text_file.h"
#include "engine/json_reader.h"
#include "engine/rule_set.h"
#include "flow/typed_income.h"
#include "results/sweep_results.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace zev {

namespace {

// Written with the members in a fixed order; read into a map, whose lookups and inserts
// stay logarithmic however many members a hostile file holds.
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

constexpr std::array<const char*, kIndicatorCount> kIndicatorKeys = {
    "inflation", "wageGrowth", "investmentReturn", "incomeMultiple", "pensionFundReturn"};
constexpr std::array<const char*, 3> kWindowKeys = {"numbers", "graphs", "tables"};

// Anything larger than this is no scenario of ours.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{16} * 1024 * 1024;
// A scenario nests five levels deep and holds a few thousand values of its own besides a
// user's own rule set, which holds at most kMostRuleValues; members a newer version adds
// have room beside them. Beyond these bounds a file is refused while it is read, before it
// takes more time or memory.
constexpr std::size_t kDeepestNesting = 32;
constexpr std::size_t kMostValues = 2 * kMostRuleValues;
// The values a scenario writes besides its rules: the document, format, version, rules,
// the fields, activeWage, secondPillar, defaultPeriodsWritten, each indicator's periods
// (its object, inUse, the list of rows, each row a list of three), the three windows'
// controls, and the comparison's field and ranges.
constexpr std::size_t kMostOwnValues = [] {
    constexpr auto fields = static_cast<std::size_t>(kFieldCount);
    constexpr auto indicators = static_cast<std::size_t>(kIndicatorCount);
    constexpr auto rows = static_cast<std::size_t>(kCapacity);
    return 4 + (1 + fields) + 3 + 1 + indicators * (3 + rows * 4) + 1 + std::size_t{3} * 6 +
           (3 + (fields + 1) * 3);
}();
static_assert(kMostRuleValues + kMostOwnValues <= kMostValues,
              "a scenario must hold every rule set that a rule file may hold");

// "1 znak", "3 znaky", "9 znakov".
std::string CharacterCount(int n)
{
    const char* noun = n == 1 ? "znak" : n >= 2 && n <= 4 ? "znaky" : "znakov";
    return std::to_string(n) + " " + noun;
}

// Builds the document of a file as it is parsed, like the JSON library's own builder, but
// stops at the first value beyond the bounds above and keeps the reason in Slovak. Also
// turns the library's parse errors into reasons, a number beyond the double range among
// them.
class TBoundedBuilder {
public:
    explicit TBoundedBuilder(ReadJson& root) : root_(root) {}

    const std::string& Reason() const { return reason_; }

    bool null() { return Put(ReadJson(nullptr)) != nullptr; }
    bool boolean(bool value) { return Put(ReadJson(value)) != nullptr; }
    bool number_integer(ReadJson::number_integer_t value)
    {
        return Put(ReadJson(value)) != nullptr;
    }
    bool number_unsigned(ReadJson::number_unsigned_t value)
    {
        return Put(ReadJson(value)) != nullptr;
    }
    bool number_float(ReadJson::number_float_t value, const std::string& /*text*/)
    {
        return Put(ReadJson(value)) != nullptr;
    }
    bool string(std::string& value) { return Put(ReadJson(std::move(value))) != nullptr; }
    bool binary(ReadJson::binary_t& /*value*/) { return Stop("obsah nie je platný JSON"); }
    bool start_object(std::size_t /*elements*/) { return Open(ReadJson::object()); }
    bool key(std::string& name)
    {
        next_ = &(*open_.back())[std::move(name)];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*elements*/) { return Open(ReadJson::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error)
    {
        // 406: a number that does not fit a double (1e400, -1e400).
        if (error.id == 406)
            return Stop("číslo " + Quoted(token) + " (znak " + std::to_string(position) +
                        ") leží mimo rozsahu");
        return Stop("obsah nie je platný JSON (znak " + std::to_string(position) + ")");
    }

private:
    bool Stop(std::string reason)
    {
        reason_ = std::move(reason);
        return false;
    }

    // Where the value goes: the root, the end of the open list, or the member just named.
    ReadJson* Put(ReadJson value)
    {
        if (++values_ > kMostValues) {
            Stop("obsahuje viac ako " + GroupedCount(kMostValues) + " hodnôt");
            return nullptr;
        }
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        ReadJson& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *next_ = std::move(value);
        return next_;
    }

    bool Open(ReadJson empty)
    {
        if (open_.size() == kDeepestNesting)
            return Stop("položky sú vnorené hlbšie ako " + std::to_string(kDeepestNesting) +
                        " úrovní");
        ReadJson* container = Put(std::move(empty));
        if (container == nullptr)
            return false;
        open_.push_back(container);
        return true;
    }

    bool Close()
    {
        open_.pop_back();
        return true;
    }

    ReadJson& root_;
    std::vector<ReadJson*> open_; // the open objects and lists, innermost last
    ReadJson* next_ = nullptr;    // the member of the innermost object named last
    std::size_t values_ = 0;
    std::string reason_;
};

// The reasons a file is refused, in the user's words: the checks of every JSON file the
// programs read, and members read by their object and key. A refusal reads
// "Súbor NAME nie je scenár ZEV: <why>.".
class Refusal : public TJsonReader {
public:
    explicit Refusal(const std::string& fileName)
        : TJsonReader("Súbor " + fileName + " nie je scenár ZEV: "), fileName_(fileName)
    {
    }

    // A text, which may be empty: the fields' texts are.
    const std::string& String(const ReadJson& object, const char* key,
                              const std::string& where) const
    {
        return MaybeEmptyText(Member(object, key, where), Path(where, key));
    }

    bool Bool(const ReadJson& object, const char* key, const std::string& where) const
    {
        return TJsonReader::Bool(Member(object, key, where), Path(where, key));
    }

    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

// The document of the text, or a refusal: not JSON, a number beyond the double range,
// nested too deep or holding too many values.
ReadJson ParseBounded(const std::string& text, const Refusal& refuse)
{
    if (text.size() > kLargestFile)
        refuse.Fail("je priveľký");
    ReadJson root;
    TBoundedBuilder builder(root);
    if (!ReadJson::sax_parse(text, &builder))
        refuse.Fail(builder.Reason());
    return root;
}

// The field texts as the recalculation reads them: every field converts as a real number
// with a decimal comma, field 7 only where it drives field 6 (otherwise the recalculation
// writes it anew). No text is longer than kLongestFieldText. Returns why a text is not
// such, or nothing.
std::optional<std::string> UnreadableFieldText(const TScenario& scenario)
{
    for (const TFieldDescription& field : Fields()) {
        const std::string& text = scenario.Texts[static_cast<std::size_t>(field.Number)];
        const std::string number = std::to_string(field.Number);
        if (!FieldTextFits(text))
            return "text poľa " + number + " je dlhší ako " +
                   CharacterCount(static_cast<int>(kLongestFieldText));
        if (field.Number == field::OwnerIncome && scenario.ActiveWage != field::OwnerIncome)
            continue;
        try {
            TextToReal(text);
        } catch (const Failure&) {
            return "text poľa " + number + " " + Quoted(text) +
                   " nie je číslo, ktoré program prečíta (s desatinnou čiarkou, najviac "
                   "±1,7E308)";
        }
    }
    return std::nullopt;
}

void CheckFieldTexts(const TScenario& scenario, const Refusal& refuse)
{
    if (const auto why = UnreadableFieldText(scenario))
        refuse.Fail(*why);
}

} // namespace

bool FieldTextFits(const std::string& text)
{
    // Characters, as the fields count them: UTF-8 sequences, not bytes.
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n <= kLongestFieldText;
}

TScenario CaptureScenario(const TInputModel& model, const std::array<TWindowControls, 3>& windows)
{
    TScenario scenario;
    scenario.Rules = model.Engine().Rules;
    for (int number = 1; number <= kFieldCount; ++number)
        scenario.Texts[static_cast<std::size_t>(number)] = model.Text(number);
    scenario.ActiveWage = model.LinkingSource();
    scenario.SecondPillar = model.SecondPillar();
    const TEngineState& engine = model.Engine();
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        const TPeriodTable& table = engine.Table(indicator);
        const int rows = RowsInUse(table);
        auto& kept = scenario.Periods[static_cast<std::size_t>(indicator - 1)];
        kept.assign(table.begin(), table.begin() + rows);
        scenario.UsesPeriods[static_cast<std::size_t>(indicator - 1)] =
            engine.UsesPeriods[static_cast<std::size_t>(indicator - 1)];
    }
    scenario.DefaultPeriodsWritten = engine.DefaultPeriodsWritten;
    scenario.Windows = windows;
    return scenario;
}

void ApplyScenario(TInputModel& model, const TScenario& scenario)
{
    model.UseRules(scenario.Rules);
    for (int number = 1; number <= kFieldCount; ++number)
        model.Type(number, scenario.Texts[static_cast<std::size_t>(number)]);
    model.SelectSecondPillar(scenario.SecondPillar);
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        const auto i = static_cast<std::size_t>(indicator - 1);
        model.RestorePeriods(indicator, scenario.Periods[i], scenario.UsesPeriods[i]);
    }
    model.Engine().DefaultPeriodsWritten = scenario.DefaultPeriodsWritten;
    model.SetLinkingSource(scenario.ActiveWage);
}

std::string ScenarioToJson(const TScenario& scenario)
{
    Json root;
    root["format"] = kScenarioFormat;
    root["version"] = kScenarioVersion;
    // A shipped set by its id, a user's own whole, so that the file opens anywhere.
    const TRuleSet* shipped = FindShippedRuleSet(scenario.Rules.Id);
    if (shipped != nullptr && *shipped == scenario.Rules)
        root["rules"] = scenario.Rules.Id;
    else
        root["rules"] = Json::parse(scenario.Rules.Text);
    Json fields = Json::object();
    for (int number = 1; number <= kFieldCount; ++number)
        fields[std::to_string(number)] = scenario.Texts[static_cast<std::size_t>(number)];
    root["fields"] = fields;
    root["activeWage"] = scenario.ActiveWage;
    root["secondPillar"] = scenario.SecondPillar;
    Json periods = Json::object();
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        const auto i = static_cast<std::size_t>(indicator - 1);
        Json rows = Json::array();
        for (const TPeriod& row : scenario.Periods[i])
            rows.push_back(Json::array({row.FromYear, row.ToYear, row.Value}));
        periods[kIndicatorKeys[i]] = Json{{"inUse", scenario.UsesPeriods[i]}, {"rows", rows}};
    }
    root["periods"] = periods;
    root["defaultPeriodsWritten"] = scenario.DefaultPeriodsWritten;
    Json windows = Json::object();
    for (std::size_t w = 0; w < 3; ++w) {
        const TWindowControls& c = scenario.Windows[w];
        windows[kWindowKeys[w]] = Json{{"prices", c.ConstantPrices ? "constant" : "current"},
                                       {"baseYear", c.BaseYear},
                                       {"soleTraderShare", c.SoleTraderShare},
                                       {"companyOwnerShare", c.CompanyOwnerShare},
                                       {"moveTogether", c.MoveTogether}};
    }
    root["windows"] = windows;
    if (!(scenario.Sweep == TSweepChoice{})) {
        Json ranges = Json::object();
        for (const auto& [number, range] : scenario.Sweep.Ranges)
            ranges[std::to_string(number)] = Json::array({range[0], range[1]});
        root["sweep"] = Json{{"field", scenario.Sweep.Field}, {"ranges", ranges}};
    }
    return root.dump(2) + "\n";
}

namespace {

TScenario CheckedScenario(const std::string& text, const Refusal& refuse)
{
    const ReadJson root = ParseBounded(text, refuse);
    refuse.AnyObject(root, "");
    const std::string& format = refuse.String(root, "format", "");
    if (format != kScenarioFormat)
        refuse.Fail("formát je " + Quoted(format) + " namiesto \"" + kScenarioFormat + "\"");
    const std::int64_t version = refuse.Integer(refuse.Member(root, "version", ""), "version", 1,
                                                std::numeric_limits<std::int32_t>::max());
    if (version > kScenarioVersion)
        refuse.Fail("je uložený novšou verziou programu (verzia " + std::to_string(version) +
                    ", tento program pozná verziu " + std::to_string(kScenarioVersion) + ")");

    TScenario scenario;
    if (version < 2) {
        scenario.Rules = *FindShippedRuleSet(kFirstVersionRules);
    } else {
        const ReadJson& rules = refuse.Member(root, "rules", "");
        if (rules.is_string()) {
            const TRuleSet* shipped = FindShippedRuleSet(rules.get<std::string>());
            if (shipped == nullptr)
                refuse.Fail("pravidlá " + Quoted(rules.get<std::string>()) +
                            " nie sú medzi pravidlami tohto programu");
            scenario.Rules = *shipped;
        } else if (rules.is_object()) {
            // A user's own set, checked as a rule file is.
            scenario.Rules = RuleSetFromJson(rules.dump(), refuse.FileName() + ", položka rules");
            const TRuleSet* shipped = FindShippedRuleSet(scenario.Rules.Id);
            if (shipped == nullptr)
                MarkOwnRuleSet(scenario.Rules);
            if (shipped != nullptr && !(*shipped == scenario.Rules))
                refuse.Fail("vlastné pravidlá v položke \"rules\" majú id \"" + scenario.Rules.Id +
                            "\" dodaných pravidiel");
        } else {
            refuse.Fail("položka \"rules\" nie je id pravidiel ani pravidlá");
        }
    }
    const ReadJson& fields = refuse.Member(root, "fields", "");
    for (const TFieldDescription& field : Fields()) {
        const std::string key = std::to_string(field.Number);
        scenario.Texts[static_cast<std::size_t>(field.Number)] =
            refuse.String(fields, key.c_str(), "fields");
    }
    const std::int64_t active =
        refuse.Integer(refuse.Member(root, "activeWage", ""), "activeWage", 0, 7);
    if (active != 0 && active != field::GrossWage && active != field::OwnerIncome)
        refuse.Fail("položka \"activeWage\" je 6, 7 alebo 0");
    scenario.ActiveWage = static_cast<int>(active);
    CheckFieldTexts(scenario, refuse);
    scenario.SecondPillar = refuse.Bool(root, "secondPillar", "");

    const ReadJson& periods = refuse.Member(root, "periods", "");
    constexpr auto kYearLow = std::numeric_limits<std::int32_t>::min();
    constexpr auto kYearHigh = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < kIndicatorCount; ++i) {
        const std::string where = std::string("periods.") + kIndicatorKeys[i];
        const ReadJson& table = refuse.Member(periods, kIndicatorKeys[i], "periods");
        scenario.UsesPeriods[i] = refuse.Bool(table, "inUse", where);
        const ReadJson& rows = refuse.Array(refuse.Member(table, "rows", where), where + ".rows");
        if (rows.size() > static_cast<std::size_t>(kCapacity))
            refuse.Fail("tabuľka \"" + std::string(kIndicatorKeys[i]) + "\" má viac ako " +
                        std::to_string(kCapacity) + " období");
        // The editor keeps at least one row in a table it confirms.
        if (scenario.UsesPeriods[i] && rows.empty())
            refuse.Fail("tabuľka \"" + std::string(kIndicatorKeys[i]) +
                        "\" sa používa, ale nemá žiadne obdobie");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string at = where + ".rows[" + std::to_string(r) + "]";
            const ReadJson& row = rows[r];
            if (!row.is_array() || row.size() != 3)
                refuse.Fail("položka \"" + at + "\" nie je [od, do, hodnota]");
            TPeriod period;
            period.FromYear =
                static_cast<std::int32_t>(refuse.Integer(row[0], at + "[0]", kYearLow, kYearHigh));
            period.ToYear =
                static_cast<std::int32_t>(refuse.Integer(row[1], at + "[1]", kYearLow, kYearHigh));
            if (!row[2].is_number() || !std::isfinite(row[2].get<double>()))
                refuse.Fail("položka \"" + at + "[2]\" nie je číslo");
            period.Value = row[2].get<double>();
            // A period ending in year 0 would end the table early; the editor never keeps one.
            if (period.ToYear == 0)
                refuse.Fail("obdobie \"" + at + "\" končí rokom 0");
            scenario.Periods[i].push_back(period);
        }
    }
    scenario.DefaultPeriodsWritten = refuse.Bool(root, "defaultPeriodsWritten", "");

    const ReadJson& windows = refuse.Member(root, "windows", "");
    for (std::size_t w = 0; w < 3; ++w) {
        const std::string where = std::string("windows.") + kWindowKeys[w];
        const ReadJson& controls = refuse.Member(windows, kWindowKeys[w], "windows");
        TWindowControls& c = scenario.Windows[w];
        const std::string& prices = refuse.String(controls, "prices", where);
        if (prices != "constant" && prices != "current")
            refuse.Fail("položka \"" + where + ".prices\" je \"constant\" alebo \"current\"");
        c.ConstantPrices = prices == "constant";
        c.BaseYear = static_cast<int>(refuse.Integer(refuse.Member(controls, "baseYear", where),
                                                     where + ".baseYear", kYearLow, kYearHigh));
        c.SoleTraderShare = static_cast<int>(refuse.Integer(
            refuse.Member(controls, "soleTraderShare", where), where + ".soleTraderShare", 0, 100));
        c.CompanyOwnerShare =
            static_cast<int>(refuse.Integer(refuse.Member(controls, "companyOwnerShare", where),
                                            where + ".companyOwnerShare", 0, 100));
        c.MoveTogether = refuse.Bool(controls, "moveTogether", where);
    }
    // The comparison's choice, in files since it could be chosen; older files have none.
    if (const auto sweep = root.find("sweep"); sweep != root.end()) {
        const auto number = [&](std::int64_t n, const std::string& at) {
            if (n != 0 && !IsSweepField(static_cast<int>(n)))
                refuse.Fail("položka \"" + at + "\" je 0 alebo číslo poľa 1 až 11 či 17 až 21");
            return static_cast<int>(n);
        };
        scenario.Sweep.Field = number(
            refuse.Integer(refuse.Member(*sweep, "field", "sweep"), "sweep.field", 0, kFieldCount),
            "sweep.field");
        const ReadJson& ranges =
            refuse.AnyObject(refuse.Member(*sweep, "ranges", "sweep"), "sweep.ranges");
        for (const auto& [key, range] : ranges.items()) {
            const std::string at = "sweep.ranges." + key;
            const std::optional<std::int64_t> n = ParseWholeNumber(key);
            if (!n || *n < 0 || *n > kFieldCount || std::to_string(*n) != key)
                refuse.Fail("položka \"" + at + "\" nie je číslo poľa");
            if (!range.is_array() || range.size() != 2 || !range[0].is_string() ||
                !range[1].is_string() || !FieldTextFits(range[0].get<std::string>()) ||
                !FieldTextFits(range[1].get<std::string>()))
                refuse.Fail("položka \"" + at + "\" nie je [od, do]");
            const std::array<std::string, 2> texts = {range[0].get<std::string>(),
                                                      range[1].get<std::string>()};
            const int swept = number(*n, at);
            // Only a range the window takes: it keeps no other.
            try {
                ReadTypedRange(texts, swept, scenario.Rules.Currency);
            } catch (const Failure& failure) {
                std::string why = failure.what();
                if (!why.empty() && why.back() == '.')
                    why.pop_back();
                std::string message = "položka \"";
                message += at;
                message += "\" nie je rozsah, ktorý porovnanie prijme (";
                message += why;
                message += ")";
                refuse.Fail(message);
            }
            scenario.Sweep.Ranges[swept] = texts;
        }
    }
    return scenario;
}

} // namespace

TScenario ScenarioFromJson(const std::string& text, const std::string& fileName)
{
    const Refusal refuse(fileName);
    // Nothing but a Failure leaves the reader: whatever else a file brings about is a
    // refusal too.
    try {
        return CheckedScenario(text, refuse);
    } catch (const Failure&) {
        throw;
    } catch (const std::bad_alloc&) {
        refuse.Fail("na jeho prečítanie nestačí pamäť");
    } catch (const std::exception&) {
        refuse.Fail("jeho obsah sa nepodarilo prečítať");
    }
}

TScenario LoadScenarioFile(const std::string& path)
{
    const std::string name = FileNameOf(path);
    std::string text;
    try {
        text =
            LoadTextFile(path, kLargestFile, "Súbor " + name + " nie je scenár ZEV: je priveľký.");
    } catch (const Failure&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw Failure("Súbor " + name +
                      " sa nepodarilo prečítať: na jeho prečítanie nestačí pamäť.");
    } catch (const std::exception&) {
        throw Failure("Súbor " + name + " sa nepodarilo prečítať.");
    }
    return ScenarioFromJson(text, name);
}

void SaveScenarioFile(const std::string& path, const TScenario& scenario)
{
    // A JSON text holds UTF-8 only; zev-calc's --field may have brought other bytes.
    for (const TFieldDescription& field : Fields()) {
        const std::string& text = scenario.Texts[static_cast<std::size_t>(field.Number)];
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0)
                throw Failure("Súbor " + FileNameOf(path) + " sa nepodarilo uložiť: text poľa " +
                              std::to_string(field.Number) + " nie je platný text v UTF-8.");
            i += length;
        }
    }
    // What is saved opens again: a text the file check would refuse is not written.
    if (const auto why = UnreadableFieldText(scenario))
        throw Failure("Súbor " + FileNameOf(path) + " sa nepodarilo uložiť: " + *why +
                      ". Opravte pole a uložte znova.");
    SaveTextFile(path, ScenarioToJson(scenario));
}

} // namespace zev
