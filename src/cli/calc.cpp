#include "cli/calc.h"

#include "engine/engine.h"
#include "engine/failure.h"
#include "engine/numeric.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "results/result_model.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

namespace zev {

namespace {

constexpr const char* kUsage =
    "usage: zev-calc [--scenario FILE] [--field N=TEXT]... [--second-pillar] [--active-wage 6|7]\n"
    "                [--periods N=FROM:TO:VALUE[;FROM:TO:VALUE]...]...\n"
    "                [--current-prices] [--base-year YEAR] [--shares SOLE,COMPANY]\n"
    "                [--format text|json|csv] [--save-scenario FILE]\n";

struct UsageError {
    std::string message;
};

enum class Format { Text, Json, Csv };

struct Options {
    std::map<int, std::string> fields;               // typed texts by field number
    bool secondPillar = false;
    std::optional<int> activeWage;                   // 6 or 7
    std::map<int, std::vector<TPeriodRowTexts>> periods; // by indicator, confirmed in ascending order
    bool currentPrices = false;
    std::optional<std::int64_t> baseYear;
    std::optional<std::pair<int, int>> shares; // sole trader, company owner
    std::optional<std::string> scenario;       // read first
    std::optional<std::string> saveScenario;   // written last
    Format format = Format::Text;
};

std::optional<std::int64_t> ParseWhole(const std::string& text)
{
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

int ParseNumberIn(const std::string& text, int low, int high, const std::string& what)
{
    const auto value = ParseWhole(text);
    if (!value || *value < low || *value > high)
        throw UsageError{what + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ": '" + text + "'"};
    return static_cast<int>(*value);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

Options ParseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError{option + " needs a value"};
            return arguments[++i];
        };
        if (option == "--field") {
            const std::string& assignment = value();
            const auto eq = assignment.find('=');
            if (eq == std::string::npos) throw UsageError{"--field needs N=TEXT: '" + assignment + "'"};
            const int number = ParseNumberIn(assignment.substr(0, eq), 1, 21, "the field number");
            options.fields[number] = assignment.substr(eq + 1);
        } else if (option == "--second-pillar") {
            options.secondPillar = true;
        } else if (option == "--active-wage") {
            const std::string& text = value();
            if (text != "6" && text != "7") throw UsageError{"--active-wage is 6 or 7: '" + text + "'"};
            options.activeWage = text == "6" ? 6 : 7;
        } else if (option == "--periods") {
            const std::string& assignment = value();
            const auto eq = assignment.find('=');
            if (eq == std::string::npos)
                throw UsageError{"--periods needs N=FROM:TO:VALUE[;...]: '" + assignment + "'"};
            const int indicator = ParseNumberIn(assignment.substr(0, eq), 1, 5, "the indicator number");
            std::vector<TPeriodRowTexts> rows;
            for (const std::string& row : Split(assignment.substr(eq + 1), ';')) {
                const auto cells = Split(row, ':');
                if (cells.size() != 3)
                    throw UsageError{"a period has three cells FROM:TO:VALUE: '" + row + "'"};
                rows.push_back({cells[0], cells[1], cells[2]});
            }
            options.periods[indicator] = rows;
        } else if (option == "--current-prices") {
            options.currentPrices = true;
        } else if (option == "--base-year") {
            const std::string& text = value();
            options.baseYear = ParseWhole(text);
            if (!options.baseYear) throw UsageError{"--base-year needs a whole year: '" + text + "'"};
        } else if (option == "--shares") {
            const std::string& text = value();
            const auto parts = Split(text, ',');
            if (parts.size() != 2) throw UsageError{"--shares needs SOLE,COMPANY: '" + text + "'"};
            options.shares = std::pair{ParseNumberIn(parts[0], 0, 100, "a saving share"),
                                       ParseNumberIn(parts[1], 0, 100, "a saving share")};
        } else if (option == "--scenario") {
            options.scenario = value();
        } else if (option == "--save-scenario") {
            options.saveScenario = value();
        } else if (option == "--format") {
            const std::string& text = value();
            if (text == "text") options.format = Format::Text;
            else if (text == "json") options.format = Format::Json;
            else if (text == "csv") options.format = Format::Csv;
            else throw UsageError{"--format is text, json or csv: '" + text + "'"};
        } else {
            throw UsageError{"unknown option '" + option + "'"};
        }
    }
    return options;
}

TViewSettings SettingsOf(const TWindowControls& controls)
{
    TViewSettings settings;
    settings.BaseYear = controls.BaseYear;
    settings.InConstantPrices = controls.ConstantPrices;
    settings.SoleTraderShare = controls.SoleTraderShare;
    settings.CompanyOwnerShare = controls.CompanyOwnerShare;
    return settings;
}

// The program after start-up, driven the way the user would drive its windows: the input
// flow of the main window and the period editor, and the three result windows' state.
class HeadlessProgram final : public TResultWindows {
public:
    HeadlessProgram() { model_.StartUp(); }

    TInputModel& Model() { return model_; }
    const TInputModel& Model() const { return model_; }
    void Recalc() { model_.Recalculate(*this); }

    // TResultWindows
    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override
    {
        sliders_[static_cast<int>(window)] = {minimum, maximum, position};
    }
    void CheckHandOff(const TResultHandOff& handOff, int baseYear) override
    {
        std::array<std::optional<TViewSettings>, 3> settings;
        for (TResultWindow window : kWindows) {
            TViewSettings own = DefaultSettings(window);
            own.BaseYear = baseYear;
            settings[static_cast<int>(window)] = own;
        }
        CheckReceptions(store_, view_, handOff, settings);
    }
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override
    {
        ReceiveHandOff(store_, view_, window, handOff, DefaultSettings(window),
                       DefaultSettings(TResultWindow::Numbers));
        handOff_ = handOff;
    }

    // The result windows' controls as a scenario left them.
    void SetControls(const std::array<TWindowControls, 3>& controls)
    {
        controls_ = controls;
        controlsKept_ = true;
    }

    // The result windows' controls set as the user would set them: the options act on
    // every window, the base-year sliders clamp to their ranges.
    std::array<TWindowControls, 3> Controls(const Options& options) const
    {
        std::array<TWindowControls, 3> controls = controls_;
        for (TResultWindow window : kWindows) {
            TWindowControls& c = controls[static_cast<int>(window)];
            const TSliderState& s = sliders_[static_cast<int>(window)];
            if (options.currentPrices) c.ConstantPrices = false;
            // Without a year given, the slider stays where the recalculation put it, or
            // where a scenario had it.
            const std::int64_t wanted = options.baseYear.value_or(controlsKept_ ? c.BaseYear : s.Position);
            c.BaseYear = static_cast<int>(std::clamp<std::int64_t>(wanted, s.Minimum, s.Maximum));
            if (options.shares) {
                c.SoleTraderShare = options.shares->first;
                c.CompanyOwnerShare = options.shares->second;
            }
        }
        return controls;
    }

    const TViewYears& ViewYears() const { return view_; }
    const ResultStore& Store() const { return store_; }
    ResultStore& Store() { return store_; }
    const TResultHandOff& LastHandOff() const { return handOff_; }

    static constexpr TResultWindow kWindows[] = {TResultWindow::Numbers, TResultWindow::Graphs,
                                                 TResultWindow::Tables};

private:
    // A window's controls as they stand: the base-year slider where the last recalculation
    // put it, the other controls as at start or as a scenario left them.
    TViewSettings DefaultSettings(TResultWindow window) const
    {
        TViewSettings settings = SettingsOf(controls_[static_cast<int>(window)]);
        settings.BaseYear = sliders_[static_cast<int>(window)].Position;
        return settings;
    }

    TEngineState engine_;
    TInputModel model_{engine_};
    std::array<TSliderState, 3> sliders_{kInitialBaseYearSlider, kInitialBaseYearSlider, kInitialBaseYearSlider};
    std::array<TWindowControls, 3> controls_{};
    bool controlsKept_ = false; // the controls come from a scenario
    ResultStore store_;
    TViewYears view_;
    TResultHandOff handOff_;
};

// ---------------------------------------------------------------- output

constexpr std::array<const char*, 3> kPhaseNames = {"WorkingLife", "Retirement", "WholeLife"};
constexpr std::array<const char*, 3> kFormNames = {"Employee", "SoleTrader", "CompanyOwner"};

std::string Number(double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::general, 17);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// JSON has no infinity and no NaN: an amount that is not finite (only possible in an entry
// that no window shows) is written as null.
std::string JsonNumber(double value) { return std::isfinite(value) ? Number(value) : "null"; }

template <std::size_t N>
std::string JsonArray(const std::array<double, N>& values)
{
    std::string out = "[";
    for (std::size_t i = 0; i < N; ++i) out += (i ? "," : "") + JsonNumber(values[i]);
    return out + "]";
}

std::string JsonTotals(const TTotals& totals)
{
    std::string out = "{";
    for (int p = 0; p < 3; ++p) {
        out += std::string(p ? "," : "") + "\"" + kPhaseNames[p] + "\":{";
        for (int f = 0; f < 3; ++f)
            out += std::string(f ? "," : "") + "\"" + kFormNames[f] + "\":" + JsonNumber(totals[p][f]);
        out += "}";
    }
    return out + "}";
}

std::string JsonBox(const TTotals& totals)
{
    const TBoxTexts box = BoxTexts(totals);
    std::string out = "{\"texts\":{";
    for (int p = 0; p < 3; ++p) {
        out += std::string(p ? "," : "") + "\"" + kPhaseNames[p] + "\":{";
        for (int f = 0; f < 3; ++f)
            out += std::string(f ? "," : "") + "\"" + kFormNames[f] + "\":" + JsonString(box.Values[p][f]);
        out += "}";
    }
    out += "},\"best\":\"" + std::string(kFormNames[static_cast<int>(box.Best.Best)]) + "\",\"differences\":{";
    for (int p = 0; p < 3; ++p) {
        out += std::string(p ? "," : "") + "\"" + kPhaseNames[p] + "\":{\"text\":" + JsonString(box.Differences[p]) +
               ",\"color\":" + std::to_string(box.Best.Colors[p]) + "}";
    }
    return out + "}}";
}

int ShownRows(const ResultStore& store) { return StoreWorkYears(store) + StoreRetirementYears(store); }

void PrintJson(const HeadlessProgram& program, std::ostream& out)
{
    const ResultStore& store = program.Store();
    const TResultHandOff& h = program.LastHandOff();
    const TInputModel& model = program.Model();
    out << "{\"fields\":{\"6\":" << JsonString(model.Text(6)) << ",\"7\":" << JsonString(model.Text(7)) << "}"
        << ",\"workYears\":" << JsonNumber(h.WorkYears) << ",\"retirementYears\":" << JsonNumber(h.RetirementYears)
        << ",\"startYear\":" << JsonNumber(h.StartYear) << ",\"handOff\":{"
        << "\"EmployeeWorkIncome\":" << JsonArray(h.EmployeeWorkIncome)
        << ",\"EmployeePension\":" << JsonArray(h.EmployeePension)
        << ",\"SoleTraderWorkIncome\":" << JsonArray(h.SoleTraderWorkIncome)
        << ",\"SoleTraderPension\":" << JsonArray(h.SoleTraderPension)
        << ",\"CompanyOwnerWorkIncome\":" << JsonArray(h.CompanyOwnerWorkIncome)
        << ",\"CompanyOwnerPension\":" << JsonArray(h.CompanyOwnerPension) << "}"
        << ",\"spentTotals\":" << JsonTotals(store.SpentTotals)
        << ",\"savingTotals\":" << JsonTotals(store.SavingTotals) << ",\"rows\":[";
    const int start = static_cast<int>(RoundHalfEven(store.StartYear));
    for (int r = 0; r < ShownRows(store); ++r) {
        out << (r ? "," : "") << "{\"year\":" << (static_cast<std::int64_t>(start) + r)
            << ",\"employee\":" << JsonNumber(ShownIncome(store, TLegalForm::Employee, r))
            << ",\"soleTrader\":" << JsonNumber(ShownIncome(store, TLegalForm::SoleTrader, r))
            << ",\"companyOwner\":" << JsonNumber(ShownIncome(store, TLegalForm::CompanyOwner, r)) << "}";
    }
    out << "],\"numbers\":{\"spent\":" << JsonBox(store.SpentTotals)
        << ",\"saving\":" << JsonBox(store.SavingTotals) << "}}\n";
}

void PrintCsv(const HeadlessProgram& program, std::ostream& out)
{
    const ResultStore& store = program.Store();
    const std::int64_t start = static_cast<std::int64_t>(RoundHalfEven(store.StartYear));
    out << "year,employee,soleTrader,companyOwner\n";
    for (int r = 0; r < ShownRows(store); ++r) {
        out << start + r << ',' << Number(ShownIncome(store, TLegalForm::Employee, r)) << ','
            << Number(ShownIncome(store, TLegalForm::SoleTrader, r)) << ','
            << Number(ShownIncome(store, TLegalForm::CompanyOwner, r)) << '\n';
    }
}

// Pads a UTF-8 text with spaces to a width counted in characters.
std::string Padded(const std::string& text, std::size_t width, bool right)
{
    std::size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    const std::string fill(characters < width ? width - characters : 0, ' ');
    return right ? fill + text : text + fill;
}

void PrintBox(const std::string& title, const TTotals& totals, std::ostream& out)
{
    const TBoxTexts box = BoxTexts(totals);
    out << title << '\n' << Padded("", 20, false);
    for (int f = 0; f < 3; ++f) {
        const bool marked = f == static_cast<int>(box.Best.Best);
        out << Padded(std::string(marked ? "*" : "") + kFormTitles[f], 24, true);
    }
    out << Padded(kBestExtraTitle, 22, true) << '\n';
    for (int p = 0; p < 3; ++p) {
        out << Padded(kPhaseTitles[p], 20, false);
        for (int f = 0; f < 3; ++f) out << Padded(box.Values[p][f], 24, true);
        out << Padded(box.Differences[p], 22, true) << '\n';
    }
    out << "(* najlepšia forma)\n\n";
}

void PrintText(const HeadlessProgram& program, std::ostream& out)
{
    const ResultStore& store = program.Store();
    PrintBox(kSpentBoxTitle, store.SpentTotals, out);
    PrintBox(kSavingBoxTitle, store.SavingTotals, out);
    out << Padded(kTableHeaders[0], 6, false);
    for (int c = 1; c < 4; ++c) out << Padded(kTableHeaders[c], 18, true);
    out << '\n';
    for (const TTableRowTexts& row : TableRowTexts(store, program.ViewYears())) {
        out << Padded(row[0], 6, false);
        for (int c = 1; c < 4; ++c) out << Padded(row[c], 18, true);
        out << '\n';
    }
}

} // namespace

int RunCalc(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    Options options;
    try {
        options = ParseOptions(arguments);
    } catch (const UsageError& e) {
        err << "zev-calc: " << e.message << '\n' << kUsage;
        return 2;
    }

    try {
        // The heap: the program's state is large.
        auto owned = std::make_unique<HeadlessProgram>();
        HeadlessProgram& program = *owned;
        TInputModel& model = program.Model();
        if (options.scenario) {
            const TScenario scenario = LoadScenarioFile(*options.scenario);
            ApplyScenario(model, scenario);
            program.SetControls(scenario.Windows);
        }
        for (const auto& [number, text] : options.fields) model.Type(number, text);
        if (options.secondPillar) model.SelectSecondPillar(true);
        // The wage field typed in last drives the other: the focus was in it last.
        const bool field6Given = options.fields.count(6) > 0;
        const bool field7Given = options.fields.count(7) > 0;
        if (options.activeWage) model.EnterWageField(*options.activeWage);
        else if (field7Given && !field6Given) model.EnterWageField(7);
        else if (field6Given || !options.scenario) model.EnterWageField(6);
        for (auto [indicator, rows] : options.periods) {
            model.OpenEditor(indicator);
            model.ConfirmEditor(indicator, rows);
        }
        program.Recalc();

        // The result windows' controls set as given: each window computes and shows its
        // figures with its own, and zev-calc fails where one of the windows would, whatever
        // it prints. What is printed is what the numbers window computes.
        const std::array<TWindowControls, 3> controls = program.Controls(options);
        const TViewSettings numbers = SettingsOf(controls[static_cast<int>(TResultWindow::Numbers)]);
        for (TResultWindow window : HeadlessProgram::kWindows)
            CheckWindowFigures(program.Store(), program.ViewYears(), window,
                               SettingsOf(controls[static_cast<int>(window)]), numbers);
        PocitajPrijmy(program.Store(), numbers, numbers);
        if (options.saveScenario) SaveScenarioFile(*options.saveScenario, CaptureScenario(model, controls));

        std::ostringstream text;
        switch (options.format) {
        case Format::Json: PrintJson(program, text); break;
        case Format::Csv: PrintCsv(program, text); break;
        case Format::Text: PrintText(program, text); break;
        }
        out << text.str();
        return 0;
    } catch (const Failure& failure) {
        err << failure.what() << '\n';
        if (options.format == Format::Json) out << "{\"error\":" << JsonString(failure.what()) << "}\n";
        return 1;
    }
}

} // namespace zev
