#include "cli/calc.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/hand_off.h"
#include "engine/period_confirmation.h"
#include "engine/recalculation.h"
#include "engine/rule_set.h"
#include "flow/headless_windows.h"
#include "flow/income_sweep.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "results/result_model.h"
#include "views/answer.h"
#include "views/income_graph.h"
#include "views/shown_figures.h"
#include "views/table_export.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <zev_version.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace zev {

namespace {

constexpr const char* kUsage =
    "usage: zev-calc [--scenario FILE] [--field N=TEXT]... [--second-pillar] [--active-wage 6|7]\n"
    "                [--periods N=FROM:TO:VALUE[;FROM:TO:VALUE]...]...\n"
    "                [--current-prices] [--base-year YEAR] [--shares SOLE,COMPANY]\n"
    "                [--format text|json|csv] [--save-scenario FILE] [--sweep FROM:TO:STEP]\n"
    "                [--rules ID|FILE] [--list-rules]\n";

struct UsageError {
    std::string message;
};

enum class Format { Text, Json, Csv };

struct Options {
    std::map<int, std::string> fields; // typed texts by field number
    bool secondPillar = false;
    std::optional<int> activeWage; // 6 or 7
    std::map<int, std::vector<TPeriodRowTexts>>
        periods;                             // by indicator, confirmed in ascending order
    TControlOptions controls;                // --current-prices, --base-year, --shares
    std::optional<std::string> scenario;     // read first
    std::optional<std::string> saveScenario; // written last
    std::optional<TSweepRange> sweep;        // the comparison across incomes instead of one run
    std::optional<std::string> rules;        // a shipped rule set's id or a rule file
    bool listRules = false;
    Format format = Format::Text;
};

int ParseNumberIn(const std::string& text, int low, int high, const std::string& what)
{
    const auto value = ParseWholeNumber(text);
    if (!value || *value < low || *value > high)
        throw UsageError{what + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ": " + QuotedOptionText(text)};
    return static_cast<int>(*value);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// What a help or version request prints, instead of running.
struct InfoRequest {
    std::string text;
};

Options ParseOptions(const std::vector<std::string>& arguments)
{
    CLI::App app{"Runs one whole recalculation of ZEV and one computation of its result windows, "
                 "without a display, and prints the results: the totals and the year table as "
                 "the numbers window computes them with its controls.",
                 "zev-calc"};
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("--help", "Print this help and exit");
    app.set_version_flag("--version", std::string("zev-calc ") + kVersion,
                         "Print the version and exit");
    std::vector<std::string> fields;
    std::vector<std::string> periods;
    std::optional<std::string> activeWage;
    std::optional<std::string> baseYear;
    std::optional<std::string> shares;
    std::string format = "text";
    Options options;
    app.add_option("--scenario", options.scenario, "Start from a scenario file")->type_name("FILE");
    app.add_option("--field", fields,
                   "Type TEXT into input field N (1 to 21), with a decimal comma")
        ->type_name("N=TEXT")
        ->take_all();
    app.add_flag("--second-pillar", options.secondPillar,
                 "\"1. pilier + 2. pilier\" instead of \"iba 1. pilier\"");
    app.add_option("--active-wage", activeWage, "The wage field typed in last: 6 or 7")
        ->type_name("6|7");
    app.add_option("--periods", periods,
                   "Own periods of indicator N (1 to 5), as rows of the period editor")
        ->type_name("N=FROM:TO:VALUE[;FROM:TO:VALUE]...")
        ->take_all();
    app.add_flag("--current-prices", options.controls.CurrentPrices,
                 "\"v bežných cenách\" instead of \"v cenách roku\"");
    app.add_option("--base-year", baseYear,
                   "The base year of constant prices in every result window (default: the "
                   "current year, or a scenario's while the other options leave its input as "
                   "it is)")
        ->type_name("YEAR");
    app.add_option("--shares", shares,
                   "The saving shares of the sole trader and the company owner, 0 to 100")
        ->type_name("SOLE,COMPANY");
    app.add_option("--format", format, "text (default), json or csv")->type_name("text|json|csv");
    app.add_option("--save-scenario", options.saveScenario,
                   "Write the state after all options to a scenario file")
        ->type_name("FILE");
    std::optional<std::string> sweep;
    app.add_option(
           "--sweep", sweep,
           "Compare the whole-life totals over the monthly incomes FROM, FROM + STEP, ... TO "
           "(whole koruna, at most 10000 points) of the wage field that drives the other")
        ->type_name("FROM:TO:STEP");

    app.add_option("--rules", options.rules,
                   "The law of the calculation: a shipped rule set's id (default: the first "
                   "that --list-rules lists) or a rule file")
        ->type_name("ID|FILE");
    app.add_flag("--list-rules", options.listRules, "List the shipped rule sets and exit");

    // CLI11 reads the arguments from the back.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        throw InfoRequest{app.help()};
    } catch (const CLI::CallForVersion&) {
        throw InfoRequest{std::string("zev-calc ") + kVersion + "\n"};
    } catch (const CLI::ParseError& e) {
        // CLI11 quotes whole arguments: a long one is cut.
        std::string message = e.what();
        constexpr std::size_t kMost = 300;
        if (message.size() > kMost) {
            std::size_t cut = kMost;
            while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80)
                --cut;
            message = message.substr(0, cut) + "...";
        }
        throw UsageError{message};
    }

    for (const std::string& assignment : fields) {
        const auto eq = assignment.find('=');
        if (eq == std::string::npos)
            throw UsageError{"--field needs N=TEXT: " + QuotedOptionText(assignment)};
        const int number = ParseNumberIn(assignment.substr(0, eq), 1, 21, "the field number");
        options.fields[number] = assignment.substr(eq + 1);
        // Longer texts would be saved in a scenario that no program opens.
        if (!FieldTextFits(options.fields[number]))
            throw UsageError{"--field " + std::to_string(number) + ": the text is longer than " +
                             std::to_string(kLongestFieldText) + " characters"};
    }
    if (activeWage) {
        if (*activeWage != "6" && *activeWage != "7")
            throw UsageError{"--active-wage is 6 or 7: " + QuotedOptionText(*activeWage)};
        options.activeWage = *activeWage == "6" ? 6 : 7;
    }
    for (const std::string& assignment : periods) {
        const auto eq = assignment.find('=');
        if (eq == std::string::npos)
            throw UsageError{"--periods needs N=FROM:TO:VALUE[;...]: " +
                             QuotedOptionText(assignment)};
        const int indicator = ParseNumberIn(assignment.substr(0, eq), 1, 5, "the indicator number");
        std::vector<TPeriodRowTexts> rows;
        for (const std::string& row : Split(assignment.substr(eq + 1), ';')) {
            const auto cells = Split(row, ':');
            if (cells.size() != 3)
                throw UsageError{"a period has three cells FROM:TO:VALUE: " +
                                 QuotedOptionText(row)};
            rows.push_back({cells[0], cells[1], cells[2]});
        }
        options.periods[indicator] = rows;
    }
    if (baseYear) {
        options.controls.BaseYear = ParseWholeNumber(*baseYear);
        if (!options.controls.BaseYear)
            throw UsageError{"--base-year needs a whole year: " + QuotedOptionText(*baseYear)};
    }
    if (shares) {
        const auto parts = Split(*shares, ',');
        if (parts.size() != 2)
            throw UsageError{"--shares needs SOLE,COMPANY: " + QuotedOptionText(*shares)};
        options.controls.Shares = std::pair{ParseNumberIn(parts[0], 0, 100, "a saving share"),
                                            ParseNumberIn(parts[1], 0, 100, "a saving share")};
    }
    if (sweep) {
        try {
            options.sweep = ParseSweepRange(*sweep);
        } catch (const TSweepRangeError& e) {
            throw UsageError{e.what()};
        }
    }
    if (format == "text")
        options.format = Format::Text;
    else if (format == "json")
        options.format = Format::Json;
    else if (format == "csv")
        options.format = Format::Csv;
    else
        throw UsageError{"--format is text, json or csv: " + QuotedOptionText(format)};
    return options;
}

// ---------------------------------------------------------------- output

// A money text of the result windows ("1 000  Sk") in the currency of the rules.
std::string InCurrency(const std::string& text, const TRuleSet& rules)
{
    const std::string shown = " Sk";
    if (text.size() < shown.size() ||
        text.compare(text.size() - shown.size(), shown.size(), shown) != 0)
        return text;
    return text.substr(0, text.size() - 2) + rules.Currency;
}

// The CSV header's column of an amount: the plain name under the default rules, with the
// currency under any other.
std::string CsvAmountColumn(const std::string& name, const TRuleSet& rules)
{
    return rules == DefaultRuleSet() ? name : name + " [" + rules.Currency + "]";
}

// What the JSON output says of the rules.
nlohmann::ordered_json JsonRules(const TRuleSet& rules)
{
    return nlohmann::ordered_json{
        {"id", rules.Id}, {"name", rules.Name}, {"currency", rules.Currency}};
}

constexpr std::array<const char*, 3> kPhaseNames = {"WorkingLife", "Retirement", "WholeLife"};
constexpr std::array<const char*, 3> kFormNames = {"Employee", "SoleTrader", "CompanyOwner"};

std::string Number(double value)
{
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

using Json = nlohmann::ordered_json;

// A number of the output: whole values as integers, and, since JSON has no infinity and no
// NaN, an amount that is not finite (only possible in an entry that no window shows) as
// null.
Json JsonNumber(double value)
{
    if (!std::isfinite(value))
        return nullptr;
    if (value == std::trunc(value) && std::fabs(value) < 0x1p53)
        return static_cast<std::int64_t>(value);
    return value;
}

template <std::size_t N>
Json JsonArray(const std::array<double, N>& values)
{
    Json array = Json::array();
    for (const double value : values)
        array.push_back(JsonNumber(value));
    return array;
}

Json JsonTotals(const TTotals& totals)
{
    Json object = Json::object();
    for (int p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            object[kPhaseNames[p]][kFormNames[f]] = JsonNumber(totals[p][f]);
    return object;
}

Json JsonBox(const TTotals& totals, const TRuleSet& rules)
{
    const TBoxTexts box = BoxTexts(totals);
    Json object = Json::object();
    for (int p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            object["texts"][kPhaseNames[p]][kFormNames[f]] = InCurrency(box.Values[p][f], rules);
    object["best"] = kFormNames[static_cast<int>(box.Best.Best)];
    for (int p = 0; p < 3; ++p)
        object["differences"][kPhaseNames[p]] =
            Json{{"text", InCurrency(box.Differences[p], rules)}, {"color", box.Best.Colors[p]}};
    return object;
}

// Compact, with a text that is no valid UTF-8 (a typed field) mended rather than refused.
std::string JsonText(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The one-line answer of each box (spent, saving).
using TAnswers = std::array<std::string, 2>;

// The answers of a single run: the totals of the run at the entered income, and the next
// changes of the best form from a sweep round that income, as the comparison window
// sweeps by default, with the same controls.
TAnswers SingleRunAnswers(const THeadlessProgram& program,
                          const std::array<TWindowControls, 3>& controls);

int ShownRows(const ResultStore& store)
{
    return StoreWorkYears(store) + StoreRetirementYears(store);
}

void PrintJson(const THeadlessProgram& program, const TAnswers& answers, std::ostream& out)
{
    const ResultStore& store = program.Windows().Store();
    const TResultHandOff& h = program.Windows().LastHandOff();
    const TInputModel& model = program.Model();
    const TRuleSet& rules = model.Engine().Rules;
    Json json;
    json["fields"] = Json{{"6", model.Text(6)}, {"7", model.Text(7)}};
    json["workYears"] = JsonNumber(h.WorkYears);
    json["retirementYears"] = JsonNumber(h.RetirementYears);
    json["startYear"] = JsonNumber(h.StartYear);
    json["handOff"] = Json{{"EmployeeWorkIncome", JsonArray(h.EmployeeWorkIncome)},
                           {"EmployeePension", JsonArray(h.EmployeePension)},
                           {"SoleTraderWorkIncome", JsonArray(h.SoleTraderWorkIncome)},
                           {"SoleTraderPension", JsonArray(h.SoleTraderPension)},
                           {"CompanyOwnerWorkIncome", JsonArray(h.CompanyOwnerWorkIncome)},
                           {"CompanyOwnerPension", JsonArray(h.CompanyOwnerPension)}};
    json["spentTotals"] = JsonTotals(store.SpentTotals);
    json["savingTotals"] = JsonTotals(store.SavingTotals);
    Json rows = Json::array();
    const std::int64_t start = RoundToInt64(store.StartYear);
    for (int r = 0; r < ShownRows(store); ++r) {
        rows.push_back(
            Json{{"year", start + r},
                 {"employee", JsonNumber(ShownIncome(store, TLegalForm::Employee, r))},
                 {"soleTrader", JsonNumber(ShownIncome(store, TLegalForm::SoleTrader, r))},
                 {"companyOwner", JsonNumber(ShownIncome(store, TLegalForm::CompanyOwner, r))}});
    }
    json["rows"] = rows;
    json["numbers"] = Json{{"spent", JsonBox(store.SpentTotals, rules)},
                           {"saving", JsonBox(store.SavingTotals, rules)}};
    json["answer"] = Json{{"spent", answers[0]}, {"saving", answers[1]}};
    json["rules"] = JsonRules(rules);
    out << JsonText(json);
}

// zev-calc's CSV: commas between the cells, LF after each row.
void PrintCsvRows(const TTextRows& rows, std::ostream& out)
{
    out << CsvText(rows, ',', "\n");
}

void PrintCsv(const THeadlessProgram& program, std::ostream& out)
{
    const ResultStore& store = program.Windows().Store();
    const std::int64_t start = static_cast<std::int64_t>(RoundHalfEven(store.StartYear));
    const TRuleSet& rules = program.Model().Engine().Rules;
    TTextRows rows = {{"year", CsvAmountColumn("employee", rules),
                       CsvAmountColumn("soleTrader", rules),
                       CsvAmountColumn("companyOwner", rules)}};
    for (int r = 0; r < ShownRows(store); ++r) {
        rows.push_back({std::to_string(start + r),
                        Number(ShownIncome(store, TLegalForm::Employee, r)),
                        Number(ShownIncome(store, TLegalForm::SoleTrader, r)),
                        Number(ShownIncome(store, TLegalForm::CompanyOwner, r))});
    }
    PrintCsvRows(rows, out);
}

// Pads a UTF-8 text with spaces to a width counted in characters.
std::string Padded(const std::string& text, std::size_t width, bool right)
{
    std::size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    const std::string fill(characters < width ? width - characters : 0, ' ');
    return right ? fill + text : text + fill;
}

void PrintBox(const std::string& title, const TTotals& totals, const TRuleSet& rules,
              std::ostream& out)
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
        for (int f = 0; f < 3; ++f)
            out << Padded(InCurrency(box.Values[p][f], rules), 24, true);
        out << Padded(InCurrency(box.Differences[p], rules), 22, true) << '\n';
    }
    out << "(* najlepšia forma)\n\n";
}

void PrintText(const THeadlessProgram& program, const TAnswers& answers, std::ostream& out)
{
    const ResultStore& store = program.Windows().Store();
    const TRuleSet& rules = program.Model().Engine().Rules;
    PrintBox(kSpentBoxTitle, store.SpentTotals, rules, out);
    PrintBox(kSavingBoxTitle, store.SavingTotals, rules, out);
    out << answers[0] << '\n' << answers[1] << "\n\n";
    out << Padded(kTableHeaders[0], 6, false);
    for (int c = 1; c < 4; ++c)
        out << Padded(kTableHeaders[c], 18, true);
    out << '\n';
    for (const TTableRowTexts& row : TableRowTexts(store, program.Windows().ViewYears())) {
        out << Padded(row[0], 6, false);
        for (int c = 1; c < 4; ++c)
            out << Padded(InCurrency(row[c], rules), 18, true);
        out << '\n';
    }
}

// ---------------------------------------------------------------- the comparison across incomes

// The windows' controls that every income of a sweep starts from. No recalculation has run
// yet, so the base-year sliders still have their range of the start: a year is not kept
// within it here but by each income's own recalculation. Without a year given, or a
// scenario's that the options left in force, each slider stands at the current year, as a
// single run leaves it. A scenario's base years are its own while the options leave its
// input as it was: not kept within the sliders of the start either.
std::array<TWindowControls, 3>
SweepControls(const THeadlessProgram& program, const Options& options, bool inputChanged,
              const std::optional<std::array<TWindowControls, 3>>& scenarioWindows)
{
    std::array<TWindowControls, 3> controls = program.Controls(options.controls, inputChanged);
    if (scenarioWindows && !options.controls.BaseYear && !inputChanged)
        for (std::size_t w = 0; w < controls.size(); ++w)
            controls[w].BaseYear = (*scenarioWindows)[w].BaseYear;
    std::optional<std::int64_t> year = options.controls.BaseYear;
    if (!year && (!options.scenario || inputChanged)) {
        try {
            year = RoundToYear(TextToReal(program.Model().Text(12)));
        } catch (const Failure&) {
            // Every income's recalculation fails on the field with its own message.
        }
    }
    if (year) {
        for (TWindowControls& c : controls)
            c.BaseYear = static_cast<int>(
                std::clamp<std::int64_t>(*year, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
    }
    return controls;
}

// A sweep runs its incomes on both cores; the results do not depend on it.
constexpr int kSweepWorkers = 2;

constexpr std::array<const char*, 2> kBoxNames = {"spent", "saving"};

const char* FormName(TLegalForm form)
{
    return kFormNames[static_cast<std::size_t>(form)];
}

void PrintSweepJson(const TIncomeSweep& sweep, const TRuleSet& rules, std::ostream& out)
{
    Json points = Json::array();
    for (const TSweepPoint& point : sweep.Points) {
        Json p;
        p["income"] = point.Income;
        if (point.Failed) {
            p["error"] = point.Message;
        } else {
            for (std::size_t box = 0; box < 2; ++box)
                for (std::size_t form = 0; form < 3; ++form)
                    p[kBoxNames[box]][kFormNames[form]] = JsonNumber(point.WholeLife[box][form]);
            for (std::size_t box = 0; box < 2; ++box)
                p["best"][kBoxNames[box]] = FormName(point.Best[box]);
        }
        points.push_back(p);
    }
    Json breakEven = Json::object();
    for (std::size_t box = 0; box < 2; ++box) {
        Json changes = Json::array();
        for (const TBreakEven& change : sweep.BreakEvens[box])
            changes.push_back(Json{{"income", change.Income},
                                   {"from", FormName(change.From)},
                                   {"to", FormName(change.To)}});
        breakEven[kBoxNames[box]] = changes;
    }
    out << JsonText(Json{{"field", sweep.Field},
                         {"points", points},
                         {"breakEven", breakEven},
                         {"rules", JsonRules(rules)}});
}

void PrintSweepCsv(const TIncomeSweep& sweep, const TRuleSet& rules, std::ostream& out)
{
    TTextRows rows(1);
    std::vector<std::string>& header = rows.front();
    header.push_back(CsvAmountColumn("income", rules));
    for (const char* box : kBoxNames) {
        for (const char* form : kFormNames)
            header.push_back(CsvAmountColumn(std::string(box) + form, rules));
        header.push_back(std::string(box) + "Best");
    }
    header.emplace_back("error");
    for (const TSweepPoint& point : sweep.Points) {
        std::vector<std::string> row = {std::to_string(point.Income)};
        for (std::size_t box = 0; box < 2; ++box) {
            for (std::size_t form = 0; form < 3; ++form)
                row.push_back(point.Failed ? std::string() : Number(point.WholeLife[box][form]));
            row.emplace_back(point.Failed ? "" : FormName(point.Best[box]));
        }
        row.push_back(point.Failed ? point.Message : std::string());
        rows.push_back(std::move(row));
    }
    PrintCsvRows(rows, out);
}

void PrintSweepText(const TIncomeSweep& sweep, const TRuleSet& rules, std::ostream& out)
{
    out << "mesačný príjem v poli " << sweep.Field << ", celoživotné súčty\n";
    if (sweep.FirstYearWage)
        out << kFirstYearWageNote << '\n';
    out << '\n';
    const std::array<const char*, 2> titles = {kSpentBoxTitle, kSavingBoxTitle};
    for (std::size_t box = 0; box < 2; ++box) {
        out << titles[box] << '\n' << Padded("príjem", 14, true);
        for (const char* form : kFormTitles)
            out << Padded(form, 24, true);
        out << "  najlepšia forma\n";
        for (const TSweepPoint& point : sweep.Points) {
            out << Padded(InCurrency(MoneyText(static_cast<double>(point.Income)), rules), 14,
                          true);
            if (point.Failed) {
                out << "  " << point.Message << '\n';
                continue;
            }
            for (std::size_t form = 0; form < 3; ++form)
                out << Padded(InCurrency(MoneyText(point.WholeLife[box][form]), rules), 24, true);
            out << "  " << kFormTitles[static_cast<std::size_t>(point.Best[box])] << '\n';
        }
        out << "zmeny najlepšej formy:";
        if (sweep.BreakEvens[box].empty())
            out << " žiadne";
        out << '\n';
        for (const TBreakEven& change : sweep.BreakEvens[box]) {
            out << "  od " << InCurrency(MoneyInText(static_cast<double>(change.Income)), rules)
                << ": " << kFormTitles[static_cast<std::size_t>(change.From)] << " -> "
                << kFormTitles[static_cast<std::size_t>(change.To)] << '\n';
        }
        out << '\n';
    }
}

// The shipped rule sets, one a line: id, name, currency, the day of the law and the first
// source.
void PrintRuleSets(std::ostream& out)
{
    for (const TRuleSet& rules : ShippedRuleSets())
        out << Padded(rules.Id, 10, false) << Padded(rules.Name, 22, false)
            << Padded(rules.Currency, 4, false) << rules.LawDate << "  " << rules.Sources.front()
            << '\n';
}

TAnswers SingleRunAnswers(const THeadlessProgram& program,
                          const std::array<TWindowControls, 3>& controls)
{
    const TScenario scenario = CaptureScenario(program.Model(), controls);
    const std::optional<std::int64_t> entered = ScenarioIncome(scenario);
    if (!entered)
        return {kNoAnswerText, kNoAnswerText};
    const ResultStore& store = program.Windows().Store();
    TSweepPoint point;
    point.Income = *entered;
    const auto whole = static_cast<std::size_t>(TLifePhase::WholeLife);
    point.WholeLife[static_cast<std::size_t>(TTotalsBox::Spent)] = store.SpentTotals[whole];
    point.WholeLife[static_cast<std::size_t>(TTotalsBox::Saving)] = store.SavingTotals[whole];
    const TIncomeSweep sweep = SweepIncome(scenario, AnswerRange(*entered), kSweepWorkers);
    const std::string& currency = scenario.Rules.Currency;
    return {AnswerText(point, TTotalsBox::Spent, &sweep, currency),
            AnswerText(point, TTotalsBox::Saving, &sweep, currency)};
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
    } catch (const InfoRequest& info) {
        out << info.text;
        return 0;
    }

    if (options.listRules) {
        PrintRuleSets(out);
        return 0;
    }

    try {
        // The rules given; a scenario brings its own, which the rules given replace.
        std::optional<TRuleSet> rules;
        if (options.rules)
            rules = LoadRuleSet(*options.rules);
        // The heap: the program's state is large.
        auto owned = std::make_unique<THeadlessProgram>(
            rules && !options.scenario ? &*rules : nullptr, true);
        THeadlessProgram& program = *owned;
        TInputModel& model = program.Model();
        std::optional<std::array<TWindowControls, 3>> scenarioWindows;
        // The input as the scenario left it, to tell whether the options change it.
        std::optional<TScenario> opened;
        if (options.scenario) {
            const TScenario scenario = LoadScenarioFile(*options.scenario);
            scenarioWindows = scenario.Windows;
            ApplyScenario(model, scenario);
            if (rules)
                model.Engine().Rules = *rules;
            program.Windows().SetControls(scenario.Windows);
            opened = CaptureScenario(model, {});
        }
        for (const auto& [number, text] : options.fields)
            model.Type(number, text);
        if (options.secondPillar)
            model.SelectSecondPillar(true);
        // The wage field typed in last drives the other: the focus was in it last.
        const bool field6Given = options.fields.count(6) > 0;
        const bool field7Given = options.fields.count(7) > 0;
        if (options.activeWage)
            model.EnterWageField(*options.activeWage);
        else if (field7Given && !field6Given)
            model.EnterWageField(7);
        else if (field6Given || !options.scenario)
            model.EnterWageField(6);
        for (auto [indicator, rows] : options.periods) {
            model.OpenEditor(indicator);
            model.ConfirmEditor(indicator, rows);
        }
        // Without a scenario there are no base years of a file to keep.
        const bool inputChanged = opened && !(CaptureScenario(model, {}) == *opened);
        if (options.sweep) {
            // The scenario as entered, swept over the incomes; nothing else runs. A file to
            // save gets that scenario, as the program would save it before a recalculation.
            const TScenario scenario = CaptureScenario(
                model, SweepControls(program, options, inputChanged, scenarioWindows));
            const TIncomeSweep sweep = SweepIncome(scenario, *options.sweep, kSweepWorkers);
            if (options.saveScenario)
                SaveScenarioFile(*options.saveScenario, scenario);
            std::ostringstream text;
            switch (options.format) {
            case Format::Json:
                PrintSweepJson(sweep, model.Engine().Rules, text);
                break;
            case Format::Csv:
                PrintSweepCsv(sweep, model.Engine().Rules, text);
                break;
            case Format::Text:
                PrintSweepText(sweep, model.Engine().Rules, text);
                break;
            }
            out << text.str();
            return 0;
        }
        program.Recalc();

        // The result windows' controls set as given: each window computes and shows its
        // figures with its own, and zev-calc fails where one of the windows would, whatever
        // it prints. What is printed, the year table too, is what the numbers window
        // computes with its own controls.
        const std::array<TWindowControls, 3> controls =
            program.Controls(options.controls, inputChanged);
        program.Windows().ComputeShown(controls);
        if (options.saveScenario)
            SaveScenarioFile(*options.saveScenario, CaptureScenario(model, controls));

        std::ostringstream text;
        switch (options.format) {
        case Format::Json:
            PrintJson(program, SingleRunAnswers(program, controls), text);
            break;
        case Format::Csv:
            PrintCsv(program, text);
            break;
        case Format::Text:
            PrintText(program, SingleRunAnswers(program, controls), text);
            break;
        }
        out << text.str();
        return 0;
    } catch (const Failure& failure) {
        err << failure.what() << '\n';
        if (options.format == Format::Json)
            out << JsonText(Json{{"error", failure.what()}});
        return 1;
    }
}

} // namespace zev
