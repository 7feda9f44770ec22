/*
 * Turns the command line of zev-calc into an Options value, or throws: UsageError with a Slovak
 * message for a wrong argument, InfoRequest with the text to print for help and version. CLI11
 * does the first pass and fills some members of Options directly, while values that need a check
 * of their own wait in local texts. After the parse these are split, range-checked and stored one
 * after another, so the first problem in that order is the one reported. CLI11's own errors are
 * reworded from their type and from the option name found in their message.
 */
#include "cli/calc_options.h"

#include "base/numeric.h"
#include "engine/fields.h"
#include "flow/field_sweep.h"
#include "flow/income_sweep.h"

#include <CLI/CLI.hpp>
#include <zev_version.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zev::calc {

namespace {

// Reads a whole number between low and high, both included. The range is checked on the wide value
// before the cast, so a number too large for int is refused rather than narrowed. The text in what
// opens the message, so it has to read as the start of a Slovak sentence.
int ParseNumberIn(const std::string& text, int low, int high, const std::string& what)
{
    const auto value = ParseWholeNumber(text);
    if (!value || *value < low || *value > high)
        throw UsageError{what + " je celé číslo od " + std::to_string(low) + " do " +
                         std::to_string(high) + ": " + QuotedOptionText(text)};
    return static_cast<int>(*value);
}

// The option a message of CLI11 names: the first "--name" in it.
std::string OptionNamed(const std::string& message)
{
    const auto start = message.find("--");
    if (start == std::string::npos)
        return {};
    // The name ends at the first character that is neither a small letter nor a dash:
    // "--second-pillar = maybe" gives "--second-pillar". When the name closes the message there is
    // no such character and the rest of the text is taken.
    const auto end = message.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", start + 2);
    return message.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A parse error of CLI11 in Slovak. CLI11 words its own messages in English; each kind of
// error that these options can meet is said here, naming the option or the argument.
std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& error)
{
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        // What was not expected, in the order given.
        const std::vector<std::string> extras = app.remaining();
        if (extras.empty())
            return "nečakaný argument";
        const std::string& first = extras.front();
        // Only the first character decides the wording, so a stray "-5" is reported as an unknown
        // option and "5" as an unexpected argument.
        std::string text = (first.rfind('-', 0) == 0 ? "neznáma voľba " : "nečakaný argument ") +
                           QuotedOptionText(first);
        // The first one is quoted and the others only counted: three leftovers give the first and
        // "(a 2 ďalšie)".
        if (extras.size() > 1)
            text += " (a " + std::to_string(extras.size() - 1) + " ďalšie)";
        return text;
    }
    // With no name found, both branches below are skipped and the general message at the end is
    // used, so no message has a gap where the option should be.
    const std::string option = OptionNamed(message);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && !option.empty())
        return message.find("missing") != std::string::npos
                   ? "voľba " + option + " potrebuje hodnotu"
                   : "voľba " + option + " dostala nesprávny počet hodnôt";
    // The wording fits switches only. Values such as the base year or the shares are bound as
    // texts and converted after the parse, so a bad one gets its own message there instead of this
    // one. A new option bound straight to a number would end up here and be called a switch.
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr && !option.empty()) {
        // "Could not convert: --second-pillar = maybe": a switch given a value.
        const auto equals = message.find(" = ");
        // The separator is three characters long, hence the 3: from "--second-pillar = maybe" the
        // quoted value is "maybe".
        return "voľba " + option + " je prepínač bez hodnoty" +
               (equals == std::string::npos ? ""
                                            : ": " + QuotedOptionText(message.substr(equals + 3)));
    }
    return "voľby sa nedajú prečítať; zoznam volieb vypíše zev-calc --help";
}

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty part.
// Callers rely on this to notice a missing or surplus piece by counting.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        // For the last part at is npos, and the huge length that results is cut by substr to the
        // end of the text. A separator at the very end leaves start equal to the size, which
        // substr accepts and answers with an empty part.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

} // namespace

Options ParseOptions(const std::vector<std::string>& arguments)
{
    CLI::App app{"Runs one whole recalculation of ZEV and one computation of its result windows, "
                 "without a display, and prints the results: the totals and the year table as "
                 "the numbers window computes them with its controls.",
                 "zev-calc"};
    // Options copy these defaults when they are added, so this has to come before them. A repeated
    // option then counts with its last value: "--format csv --format json" prints json. The
    // options marked take_all collect every use instead.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("--help", "Print this help and exit");
    app.set_version_flag("--version", std::string("zev-calc ") + kVersion + "\n" + kLicenceNotice,
                         "Print the version and exit");
    std::vector<std::string> fields;
    std::vector<std::string> periods;
    std::optional<std::string> activeWage;
    std::optional<std::string> baseYear;
    std::optional<std::string> shares;
    // Stays in force when the option is not given, and passes through the same comparison at the
    // end as a typed value.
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
    // Kept as text because its reading depends on the field to vary, which may stand later on the
    // command line.
    std::optional<std::string> sweep;
    app.add_option(
           "--sweep", sweep,
           "Compare the whole-life totals over the monthly incomes FROM, FROM + STEP, ... TO "
           "(whole units of the rules' currency, Sk or €, at most 10000 points) of the wage field "
           "that drives the other")
        ->type_name("FROM:TO:STEP");
    std::optional<std::string> sweepField;
    app.add_option(
           "--sweep-field", sweepField,
           "The field --sweep varies instead of the wage: 1 to 5 (whole years), 6 or 7 (the "
           "wage, made the one that drives), 8 to 11 (per cent to 0,01), 17 to 21 (whole "
           "per cent, the salary in whole units)")
        ->type_name("N");
    app.add_flag("--sensitivity", options.sensitivity,
                 "What decides the verdict: the results at the low and high end of the default "
                 "range of fields 1 to 5, 8 to 11 and 17 to 21, instead of one run");

    app.add_option("--rules", options.rules,
                   "The law of the calculation: a shipped rule set's id (default: the first "
                   "that --list-rules lists) or a rule file")
        ->type_name("ID|FILE");
    app.add_flag("--list-rules", options.listRules, "List the shipped rule sets and exit");
    app.add_flag("--describe-rules", options.describeRules,
                 "Print what the rules of the calculation model and leave out, their figures, "
                 "date and sources, as the page \"Pravidlá\" shows them, and exit");
    app.add_option("--check-rules", options.checkRules,
                   "Check a rule file whole, say what is wrong with it, and exit")
        ->type_name("FILE");
    app.add_option("--check-cases", options.checkCases,
                   "Run the published cases of the rule sets in DIR (beside each set's file or "
                   "under a shipped set's id, a folder of its cases, as in data/rules), say each "
                   "case's result, and exit; status 1 when any fails or cannot run")
        ->type_name("DIR");

    // CLI11 reads the arguments from the back.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // In CLI11 the help and version requests derive from ParseError, so their handlers must stand
    // before the general one, or asking for help would be reported as an error.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        throw InfoRequest{app.help()};
    } catch (const CLI::CallForVersion&) {
        throw InfoRequest{std::string("zev-calc ") + kVersion + "\n" + kLicenceNotice};
    } catch (const CLI::ParseError& e) {
        // The app is still needed here: the unexpected arguments are read from it, not from the
        // error.
        throw UsageError{ParseErrorText(app, e)};
    }

    for (const std::string& assignment : fields) {
        const auto eq = assignment.find('=');
        if (eq == std::string::npos)
            throw UsageError{"--field potrebuje N=TEXT: " + QuotedOptionText(assignment)};
        // The split is at the first equals sign, so the text may hold others: "2=a=b" types "a=b"
        // into field 2. Nothing after the sign gives an empty text.
        const int number = ParseNumberIn(assignment.substr(0, eq), 1, kFieldCount, "číslo poľa");
        // A field given twice keeps its last text.
        options.fields[number] = assignment.substr(eq + 1);
        // Longer texts would be saved in a scenario that no program opens.
        if (!FieldTextFits(options.fields[number]))
            throw UsageError{"--field " + std::to_string(number) + ": text je dlhší ako " +
                             std::to_string(kLongestFieldText) + " znakov"};
    }
    if (activeWage) {
        if (*activeWage != "6" && *activeWage != "7")
            throw UsageError{"--active-wage je 6 alebo 7: " + QuotedOptionText(*activeWage)};
        options.activeWage = *activeWage == "6" ? field::GrossWage : field::OwnerIncome;
    }
    // For "2=2010:2015:3;2016:2020:4" indicator 2 gets two rows of three texts each. Only the
    // shape is checked here; the cells go on as typed.
    for (const std::string& assignment : periods) {
        const auto eq = assignment.find('=');
        if (eq == std::string::npos)
            throw UsageError{"--periods potrebuje N=FROM:TO:VALUE[;...]: " +
                             QuotedOptionText(assignment)};
        const int indicator = ParseNumberIn(assignment.substr(0, eq), 1, 5, "číslo ukazovateľa");
        std::vector<TPeriodRowTexts> rows;
        for (const std::string& row : Split(assignment.substr(eq + 1), ';')) {
            const auto cells = Split(row, ':');
            // An empty row splits into one cell, so this also refuses "2=" and a semicolon after
            // the last row. Rows are therefore never empty when stored.
            if (cells.size() != 3)
                throw UsageError{"obdobie má tri časti FROM:TO:VALUE: " + QuotedOptionText(row)};
            rows.push_back({cells[0], cells[1], cells[2]});
        }
        // A later use for the same indicator replaces its rows as a whole rather than adding to
        // them.
        options.periods[indicator] = rows;
    }
    if (baseYear) {
        options.controls.BaseYear = ParseWholeNumber(*baseYear);
        // Only a whole number is required, with no range. A failed conversion leaves the member
        // empty, which elsewhere means that no year was given, so it must not pass silently.
        if (!options.controls.BaseYear)
            throw UsageError{"--base-year potrebuje celý rok: " + QuotedOptionText(*baseYear)};
    }
    if (shares) {
        const auto parts = Split(*shares, ',');
        if (parts.size() != 2)
            throw UsageError{"--shares potrebuje SOLE,COMPANY: " + QuotedOptionText(*shares)};
        // Each share is checked alone and their sum is not limited: "80,70" is accepted. The comma
        // separates the two, so "30,5,70" has three parts and was refused above.
        options.controls.Shares = std::pair{ParseNumberIn(parts[0], 0, 100, "podiel odkladania"),
                                            ParseNumberIn(parts[1], 0, 100, "podiel odkladania")};
    }
    if (sweepField) {
        if (!sweep)
            throw UsageError{"--sweep-field potrebuje --sweep FROM:TO:STEP"};
        // The bounds are tested before the casts, so IsSweepField sees only numbers of existing
        // fields.
        const std::optional<std::int64_t> number = ParseWholeNumber(*sweepField);
        if (!number || *number < 1 || *number > kFieldCount ||
            !IsSweepField(static_cast<int>(*number)))
            throw UsageError{"--sweep-field je 1 až 11 alebo 17 až 21: " +
                             QuotedOptionText(*sweepField)};
        // Has to be stored before the range is parsed below, which is read according to this
        // field.
        options.sweepField = static_cast<int>(*number);
    }
    if (sweep) {
        if (options.sensitivity)
            throw UsageError{"--sweep a --sensitivity sú dva rôzne výstupy; zadajte jeden"};
        try {
            options.sweep = ParseFieldSweepRange(*sweep, options.sweepField);
        } catch (const TSweepRangeError& e) {
            // Rethrown as a usage error so that RunCalc prints the usage and returns 2, as for
            // other wrong options.
            throw UsageError{e.what()};
        }
    }
    // The comparison is exact, so "JSON" is refused.
    if (format == "text")
        options.format = Format::Text;
    else if (format == "json")
        options.format = Format::Json;
    else if (format == "csv")
        options.format = Format::Csv;
    else
        throw UsageError{"--format je text, json alebo csv: " + QuotedOptionText(format)};
    return options;
}

} // namespace zev::calc
