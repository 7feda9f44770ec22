#include "flow/scenario.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/text_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace zev {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, kIndicatorCount> kIndicatorKeys = {
    "inflation", "wageGrowth", "investmentReturn", "incomeMultiple", "pensionFundReturn"};
constexpr std::array<const char*, 3> kWindowKeys = {"numbers", "graphs", "tables"};

// Anything larger than this is no scenario of ours.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{16} * 1024 * 1024;

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// Characters, as the fields count them: UTF-8 sequences, not bytes.
std::size_t Characters(const std::string& text)
{
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// The reasons a file is refused, in the user's words.
class Refusal {
public:
    explicit Refusal(std::string fileName) : fileName_(std::move(fileName)) {}

    [[noreturn]] void Fail(const std::string& why) const
    {
        throw Failure("Súbor " + fileName_ + " nie je scenár ZEV: " + why + ".");
    }

    const Json& Member(const Json& object, const char* key, const std::string& where) const
    {
        if (!object.is_object())
            Fail("položka \"" + where + "\" nie je objekt");
        const auto found = object.find(key);
        if (found == object.end())
            Fail("chýba položka \"" + Path(where, key) + "\"");
        return *found;
    }

    std::string String(const Json& object, const char* key, const std::string& where) const
    {
        const Json& value = Member(object, key, where);
        if (!value.is_string())
            Fail("položka \"" + Path(where, key) + "\" nie je text");
        return value.get<std::string>();
    }

    bool Bool(const Json& object, const char* key, const std::string& where) const
    {
        const Json& value = Member(object, key, where);
        if (!value.is_boolean())
            Fail("položka \"" + Path(where, key) + "\" nie je true ani false");
        return value.get<bool>();
    }

    std::int64_t Integer(const Json& value, const std::string& path, std::int64_t low,
                         std::int64_t high) const
    {
        if (!value.is_number_integer())
            Fail("položka \"" + path + "\" nie je celé číslo");
        const std::int64_t n = value.is_number_unsigned() &&
                                       value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                                   ? high + 1
                                   : value.get<std::int64_t>();
        if (n < low || n > high)
            Fail("položka \"" + path + "\" leží mimo rozsahu " + std::to_string(low) + " až " +
                 std::to_string(high));
        return n;
    }

    static std::string Path(const std::string& where, const std::string& key)
    {
        return where.empty() ? key : where + "." + key;
    }

private:
    std::string fileName_;
};

} // namespace

TViewSettings WindowSettings(const TWindowControls& controls)
{
    TViewSettings settings;
    settings.BaseYear = controls.BaseYear;
    settings.InConstantPrices = controls.ConstantPrices;
    settings.SoleTraderShare = controls.SoleTraderShare;
    settings.CompanyOwnerShare = controls.CompanyOwnerShare;
    return settings;
}

TScenario CaptureScenario(const TInputModel& model, const std::array<TWindowControls, 3>& windows)
{
    TScenario scenario;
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
    return root.dump(2) + "\n";
}

TScenario ScenarioFromJson(const std::string& text, const std::string& fileName)
{
    const Refusal refuse(fileName);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        refuse.Fail("obsah nie je platný JSON (znak " + std::to_string(e.byte) + ")");
    }
    if (!root.is_object())
        refuse.Fail("obsah nie je objekt JSON");
    const std::string format = refuse.String(root, "format", "");
    if (format != kScenarioFormat)
        refuse.Fail("formát je \"" + format + "\" namiesto \"" + kScenarioFormat + "\"");
    const std::int64_t version = refuse.Integer(refuse.Member(root, "version", ""), "version", 1,
                                                std::numeric_limits<std::int32_t>::max());
    if (version > kScenarioVersion)
        refuse.Fail("je uložený novšou verziou programu (verzia " + std::to_string(version) +
                    ", tento program pozná verziu " + std::to_string(kScenarioVersion) + ")");

    TScenario scenario;
    const Json& fields = refuse.Member(root, "fields", "");
    for (const TFieldSpec& field : Fields()) {
        const std::string key = std::to_string(field.Number);
        const std::string value = refuse.String(fields, key.c_str(), "fields");
        if (Characters(value) > static_cast<std::size_t>(field.MaxLength))
            refuse.Fail("text poľa " + key + " je dlhší ako " + std::to_string(field.MaxLength) +
                        " znakov");
        scenario.Texts[static_cast<std::size_t>(field.Number)] = value;
    }
    const std::int64_t active =
        refuse.Integer(refuse.Member(root, "activeWage", ""), "activeWage", 0, 7);
    if (active != 0 && active != 6 && active != 7)
        refuse.Fail("položka \"activeWage\" je 6, 7 alebo 0");
    scenario.ActiveWage = static_cast<int>(active);
    scenario.SecondPillar = refuse.Bool(root, "secondPillar", "");

    const Json& periods = refuse.Member(root, "periods", "");
    constexpr auto kYearLow = std::numeric_limits<std::int32_t>::min();
    constexpr auto kYearHigh = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < kIndicatorCount; ++i) {
        const std::string where = std::string("periods.") + kIndicatorKeys[i];
        const Json& table = refuse.Member(periods, kIndicatorKeys[i], "periods");
        scenario.UsesPeriods[i] = refuse.Bool(table, "inUse", where);
        const Json& rows = refuse.Member(table, "rows", where);
        if (!rows.is_array())
            refuse.Fail("položka \"" + where + ".rows\" nie je zoznam");
        if (rows.size() > static_cast<std::size_t>(kCapacity))
            refuse.Fail("tabuľka \"" + std::string(kIndicatorKeys[i]) + "\" má viac ako " +
                        std::to_string(kCapacity) + " období");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string at = where + ".rows[" + std::to_string(r) + "]";
            const Json& row = rows[r];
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

    const Json& windows = refuse.Member(root, "windows", "");
    for (std::size_t w = 0; w < 3; ++w) {
        const std::string where = std::string("windows.") + kWindowKeys[w];
        const Json& controls = refuse.Member(windows, kWindowKeys[w], "windows");
        TWindowControls& c = scenario.Windows[w];
        const std::string prices = refuse.String(controls, "prices", where);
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
    return scenario;
}

TScenario LoadScenarioFile(const std::string& path)
{
    const std::string name = FileNameOf(path);
    return ScenarioFromJson(
        LoadTextFile(path, kLargestFile, "Súbor " + name + " nie je scenár ZEV: je priveľký."),
        name);
}

void SaveScenarioFile(const std::string& path, const TScenario& scenario)
{
    SaveTextFile(path, ScenarioToJson(scenario));
}

} // namespace zev
