#include "cli/calc.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "base/quoted_text.h"
#include "cli/calc_options.h"
#include "cli/calc_output.h"
#include "cli/published_cases.h"
#include "engine/fields.h"
#include "engine/rule_set.h"
#include "flow/answer.h"
#include "flow/field_sweep.h"
#include "flow/headless_windows.h"
#include "flow/income_sweep.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "flow/sensitivity.h"
#include "results/money_text.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "views/answer.h"
#include "views/rules_description.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zev {

using namespace calc;

namespace {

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
            year = RoundToYear(TextToReal(program.Model().Text(field::CurrentYear)));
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

// Why a point failed, as the failure of a single run says it; a point with no income to
// run says that no answer could be computed.
std::string FailureMessage(const TSweepPoint& point)
{
    return point.Message.empty() ? std::string(kNoAnswerText) : point.Message;
}

// A sweep runs its incomes on both cores; the results do not depend on it.
constexpr int kSweepWorkers = 2;

// The answers of a single run, as the main window states them: the totals of the run at
// the entered income, the next changes of the best form from a sweep round that income, as
// the comparison window sweeps by default, and the clause of what decides the verdict, with
// the same controls.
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
    TAnswerCache answers;
    const TAnswerRuns runs = answers.Runs(scenario, kSweepWorkers, &point);
    return {AnswerSentence(runs, TTotalsBox::Spent), AnswerSentence(runs, TTotalsBox::Saving)};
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
    if (options.checkCases)
        return CheckCases(*options.checkCases, out, err);
    if (options.checkRules) {
        try {
            const TRuleSet set = ReadOwnRuleFile(*options.checkRules);
            out << "Súbor pravidiel " << EscapedText(FileNameOf(*options.checkRules))
                << " je v poriadku: " << set.Id << " " << Quoted(set.Name) << ", formát verzie "
                << set.FormatVersion << ".\n";
            return 0;
        } catch (const Failure& failure) {
            err << failure.what() << '\n';
            return 1;
        }
    }

    try {
        // The rules given; a scenario brings its own, which the rules given replace.
        std::optional<TRuleSet> rules;
        if (options.rules)
            rules = LoadRuleSet(*options.rules);
        if (options.describeRules) {
            if (!rules)
                rules =
                    options.scenario ? LoadScenarioFile(*options.scenario).Rules : DefaultRuleSet();
            out << RulesDescription(*rules) << '\n';
            return 0;
        }
        // The heap: the program's state is large.
        auto owned = std::make_unique<THeadlessProgram>(
            rules && !options.scenario ? &*rules : nullptr, true);
        THeadlessProgram& program = *owned;
        TInputModel& model = program.Model();
        std::optional<std::array<TWindowControls, 3>> scenarioWindows;
        // The comparison window's choice of a scenario file, which a file saved keeps.
        TSweepChoice fileSweep;
        const auto save = [&](TScenario scenario) {
            scenario.Sweep = fileSweep;
            SaveScenarioFile(*options.saveScenario, scenario);
        };
        // The input as the scenario left it, to tell whether the options change it.
        std::optional<TScenario> opened;
        if (options.scenario) {
            const TScenario scenario = LoadScenarioFile(*options.scenario);
            scenarioWindows = scenario.Windows;
            fileSweep = scenario.Sweep;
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
        const bool field6Given = options.fields.count(field::GrossWage) > 0;
        const bool field7Given = options.fields.count(field::OwnerIncome) > 0;
        if (options.activeWage)
            model.EnterWageField(*options.activeWage);
        else if (field7Given && !field6Given)
            model.EnterWageField(field::OwnerIncome);
        else if (field6Given || !options.scenario)
            model.EnterWageField(field::GrossWage);
        for (auto [indicator, rows] : options.periods) {
            model.WriteDefaultPeriods();
            model.ConfirmEditor(indicator, rows);
        }
        // Without a scenario there are no base years of a file to keep.
        const bool inputChanged = opened && !(CaptureScenario(model, {}) == *opened);
        if (options.sweep) {
            // The scenario as entered, swept over the incomes; nothing else runs. A file to
            // save gets that scenario, as the program would save it before a recalculation.
            const TScenario scenario = CaptureScenario(
                model, SweepControls(program, options, inputChanged, scenarioWindows));
            const TIncomeSweep sweep =
                SweepField(scenario, options.sweepField, *options.sweep, kSweepWorkers);
            if (options.saveScenario)
                save(scenario);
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
            // Nothing computed is a failure, as the single run of the same inputs is.
            if (!sweep.Points.empty() &&
                std::all_of(sweep.Points.begin(), sweep.Points.end(),
                            [](const TSweepPoint& point) { return point.Failed; })) {
                err << FailureMessage(sweep.Points.front()) << '\n';
                return 1;
            }
            return 0;
        }
        if (options.sensitivity) {
            // The scenario as entered; nothing else runs.
            const TScenario scenario = CaptureScenario(
                model, SweepControls(program, options, inputChanged, scenarioWindows));
            const TSensitivity sensitivity = ComputeSensitivity(scenario, kSweepWorkers);
            if (options.saveScenario)
                save(scenario);
            std::ostringstream text;
            switch (options.format) {
            case Format::Json:
                PrintSensitivityJson(sensitivity, model.Engine().Rules, text);
                break;
            case Format::Csv:
                PrintSensitivityCsv(sensitivity, model.Engine().Rules, text);
                break;
            case Format::Text:
                PrintSensitivityText(sensitivity, model.Engine().Rules, text);
                break;
            }
            out << text.str();
            // The entered run failed: a failure, as the single run of the same inputs is.
            if (sensitivity.Entered.Failed) {
                err << FailureMessage(sensitivity.Entered) << '\n';
                return 1;
            }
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
            save(CaptureScenario(model, controls));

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
            PrintJsonError(failure.what(), out);
        return 1;
    }
}

} // namespace zev
