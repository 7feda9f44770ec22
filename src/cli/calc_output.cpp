/*
 * Turns finished results into output on the stream the caller passes: one run, a sweep over a
 * field's values, or a sensitivity table, as JSON, CSV or aligned Slovak text. The run printers
 * read the result store, the hand-off and the model of the headless program, so the run must be
 * done before they are called; the sweep and sensitivity printers need only the result they are
 * given and the rule set. Small helpers in the unnamed namespaces shape numbers, names and
 * padding, and the printers assemble these into whole documents. Phases, forms and boxes are
 * addressed by index throughout, so the name arrays here must keep the order of the result arrays
 * and enums.
 */
#include "cli/calc_output.h"

#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/hand_off.h"
#include "flow/input_model.h"
#include "results/money_text.h"
#include "results/result_store.h"
#include "views/answer.h"
#include "views/assumption_text.h"
#include "views/income_graph.h"
#include "views/shown_figures.h"
#include "views/table_export.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace zev::calc {

namespace {

// The CSV header's column of an amount: the plain name under the default rules, with the
// currency under any other.
std::string CsvAmountColumn(const std::string& name, const TRuleSet& rules)
{
    // The test is on the rule set, not on its currency: another set that happens to use the same
    // currency still gets the bracket. With the currency CZK, "employee" becomes "employee [CZK]".
    return rules == DefaultRuleSet() ? name : name + " [" + rules.Currency + "]";
}

// What the JSON output says of the rules.
nlohmann::ordered_json JsonRules(const TRuleSet& rules)
{
    // The ordered JSON type keeps the keys in the order they are inserted, here and in the larger
    // documents that embed this object.
    return nlohmann::ordered_json{
        {"id", rules.Id}, {"name", rules.Name}, {"currency", rules.Currency}};
}

// Indexed by the first subscript of TTotals; a changed order would put amounts under the wrong
// phase without any error.
constexpr std::array<const char*, 3> kPhaseNames = {"WorkingLife", "Retirement", "WholeLife"};

// Indexed by the second subscript of TTotals and by the numeric value of TLegalForm, so the order
// must match both. The names serve as JSON keys and values, and as parts of CSV headers.
constexpr std::array<const char*, 3> kFormNames = {"Employee", "SoleTrader", "CompanyOwner"};

// Writes 17 significant digits, enough to read the same double back: 0.1 becomes
// 0.10000000000000001, while 1500 stays 1500. std::to_chars ignores the locale, so the decimal
// sign is a point and cannot clash with the comma between CSV cells.
std::string Number(double value)
{
    // Far more room than 17 digits with sign, point and exponent take, so the "0" below is only a
    // fallback for a failed conversion.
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
    // Below 2^53 a double holds whole numbers exactly, and the cast to a 64-bit integer cannot
    // overflow. So 1500.0 is written as 1500, while 1500.5 and very large values stay
    // floating-point numbers.
    if (value == std::trunc(value) && std::fabs(value) < 0x1p53)
        return static_cast<std::int64_t>(value);
    return value;
}

// Keeps the length and the positions: a value that is not finite becomes a null in its place, so
// the later elements keep their index.
template <std::size_t N>
Json JsonArray(const std::array<double, N>& values)
{
    Json array = Json::array();
    for (const double value : values)
        array.push_back(JsonNumber(value));
    return array;
}

// Nests the amounts as phase, then form, for example object["Retirement"]["SoleTrader"] for
// totals[1][1]. Indexing a missing key creates it, so the inner objects need no setup.
Json JsonTotals(const TTotals& totals)
{
    Json object = Json::object();
    for (int p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            object[kPhaseNames[p]][kFormNames[f]] = JsonNumber(totals[p][f]);
    return object;
}

// Takes the texts, the winner and the colours from BoxTexts, as PrintBox does for its texts and
// mark, so the JSON and the text output agree. There is one best form for the whole box, but a
// difference and a colour for each phase.
Json JsonBox(const TTotals& totals, const TRuleSet& rules)
{
    const TBoxTexts box = BoxTexts(totals, rules.Currency);
    Json object = Json::object();
    for (int p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            object["texts"][kPhaseNames[p]][kFormNames[f]] = box.Values[p][f];
    object["best"] = kFormNames[static_cast<int>(box.Best.Best)];
    for (int p = 0; p < 3; ++p)
        object["differences"][kPhaseNames[p]] =
            Json{{"text", box.Differences[p]}, {"color", box.Best.Colors[p]}};
    return object;
}

// Compact, with a text that is no valid UTF-8 (a typed field) mended rather than refused.
std::string JsonText(const Json& json)
{
    // The indent of -1 puts the document on one line, and the false leaves Slovak letters as UTF-8
    // instead of escaping them. With the library's default strict handler, dump would throw on
    // invalid UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Working years and retirement years share one row index, the working years first, so 30 and 20
// years give rows 0 to 49.
int ShownRows(const ResultStore& store)
{
    return StoreWorkYears(store) + StoreRetirementYears(store);
}

// zev-calc's CSV: commas between the cells, LF after each row.
// The first working year's contributions and taxes of each form, monthly in full precision:
// the health insurance (the item with the role health; 0 without one) and the social items
// (all the others), the tax on the person's income, and the company's taxes.
Json JsonFirstMonthLaw(const TEngineState& engine)
{
    const TRuleSet& rules = engine.Rules;
    // The social part is the remainder after health, so an item with any other role lands in it
    // without a change here. With contributions of 300 and a health item of 100, social is 200.
    // When the rules have no health item for the payer, the place found lies outside the items,
    // health is 0 and social takes the whole sum.
    const auto insurance = [&](TPayer payer, const TContributionAmounts& items, double all) {
        const std::size_t place = rules.PlaceOf(payer, TContributionRole::Health);
        const double health = place < items.size() ? items.at(place) : 0.0;
        return Json{{"social", JsonNumber(all - health)}, {"health", JsonNumber(health)}};
    };
    // Record 0 is the first working year, so the caller must make sure there is one; PrintJson
    // does so through FirstYearIncomes.
    const TEmployeeRecord& e = engine.EmployeeRecords[0];
    const TSoleTraderRecord& s = engine.SoleTraderRecords[0];
    const TCompanyOwnerRecord& o = engine.CompanyOwnerRecords[0];
    Json employee = insurance(TPayer::Employee, e.Items, e.Contributions);
    employee["incomeTax"] = JsonNumber(e.IncomeTax);
    Json soleTrader = insurance(TPayer::SoleTrader, s.Items, s.Contributions);
    soleTrader["incomeTax"] = JsonNumber(s.IncomeTax);
    // The owner's salary tax goes under the same "incomeTax" key as the other forms' tax, so a
    // reader can compare the three. The corporate and dividend taxes exist for this form alone.
    Json owner = insurance(TPayer::CompanyOwner, o.Items, o.Contributions);
    owner["incomeTax"] = JsonNumber(o.SalaryTax);
    owner["corporateTax"] = JsonNumber(o.CorporateTax);
    owner["dividendTax"] = JsonNumber(o.DividendTax);
    return Json{{kFormNames[0], employee}, {kFormNames[1], soleTrader}, {kFormNames[2], owner}};
}

// The CSV printers all end here, which keeps the separator and the line ending the same for the
// run, the sweep and the sensitivity table.
void PrintCsvRows(const TTextRows& rows, std::ostream& out)
{
    out << CsvText(rows, ',', "\n");
}

// Pads a UTF-8 text with spaces to a width counted in characters.
std::string Padded(const std::string& text, std::size_t width, bool right)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "príjem" has 7
    // bytes but 6 characters, so a width of 14 adds 8 spaces; counting bytes would shift columns
    // with accented letters.
    std::size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    // The comparison comes first because the subtraction is unsigned and would wrap to a huge
    // count for a text wider than its column. Such a text is printed whole, without padding and
    // without being cut.
    const std::string fill(characters < width ? width - characters : 0, ' ');
    return right ? fill + text : text + fill;
}

// The heading row and the phase rows must use the same widths: 20 for the label, 24 for each form
// and 22 for the difference.
void PrintBox(const std::string& title, const TTotals& totals, const TRuleSet& rules,
              std::ostream& out)
{
    const TBoxTexts box = BoxTexts(totals, rules.Currency);
    out << title << '\n' << Padded("", 20, false);
    for (int f = 0; f < 3; ++f) {
        const bool marked = f == static_cast<int>(box.Best.Best);
        // The star is joined to the title before padding, so it counts towards the 24 characters
        // and the marked heading stays aligned.
        out << Padded(std::string(marked ? "*" : "") + kFormTitles[f], 24, true);
    }
    out << Padded(kBestExtraTitle, 22, true) << '\n';
    for (int p = 0; p < 3; ++p) {
        out << Padded(kPhaseTitles[p], 20, false);
        for (int f = 0; f < 3; ++f)
            out << Padded(box.Values[p][f], 24, true);
        out << Padded(box.Differences[p], 22, true) << '\n';
    }
    out << "(* najlepšia forma)\n\n";
}

// Indexed by box number, the spent box first. The sweep points, the break-evens, TTotalsBox and
// the local title arrays are used with the same numbering.
constexpr std::array<const char*, 2> kBoxNames = {"spent", "saving"};

const char* FormName(TLegalForm form)
{
    return kFormNames[static_cast<std::size_t>(form)];
}

// The first year's work incomes of the three forms, by TLegalForm; none when the run has no
// working year (the first year is then a pension year).
std::optional<std::array<double, 3>> FirstYearIncomes(const TResultHandOff& h)
{
    // Without this check, element 0 would present a pension year as work income. On an empty
    // result PrintJson writes null and PrintText leaves the line out.
    if (h.WorkYears < 1)
        return std::nullopt;
    return std::array<double, 3>{h.EmployeeWorkIncome[0], h.SoleTraderWorkIncome[0],
                                 h.CompanyOwnerWorkIncome[0]};
}

} // namespace

// The order of the assignments is the order of the keys in the output. The document holds both raw
// amounts and the texts made from them, so a reader can check one against the other.
void PrintJson(const THeadlessProgram& program, const TAnswers& answers, std::ostream& out)
{
    const ResultStore& store = program.Windows().Store();
    const TResultHandOff& h = program.Windows().LastHandOff();
    const TInputModel& model = program.Model();
    const TRuleSet& rules = model.Engine().Rules;
    Json json;
    // The keys are the field numbers as strings and the values are the texts held by the model,
    // not parsed numbers.
    json["fields"] = Json{{std::to_string(field::GrossWage), model.Text(field::GrossWage)},
                          {std::to_string(field::OwnerIncome), model.Text(field::OwnerIncome)}};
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
    // The store keeps the start year as a floating-point number; it is rounded once and the row
    // index is added, so a start of 2025 gives row 3 the year 2028.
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
    // Setting null first keeps the key in the document, and in this place, even when the run has
    // no working year; the assignment below only replaces the value.
    json["firstMonth"] = nullptr;
    if (const auto firstYear = FirstYearIncomes(h)) {
        const std::array<double, 3> month = FirstMonthIncomes(*firstYear);
        json["firstMonth"] =
            Json{{kFormNames[0], JsonNumber(month[0])},
                 {kFormNames[1], JsonNumber(month[1])},
                 {kFormNames[2], JsonNumber(month[2])},
                 {"text", FirstMonthText(*firstYear, rules.Currency, rules.CurrencyDecimals)}};
    }
    json["firstMonthLaw"] = nullptr;
    // The same condition as for "firstMonth": JsonFirstMonthLaw reads record 0 of the three forms,
    // which stands for a working year only when there is one.
    if (FirstYearIncomes(h))
        json["firstMonthLaw"] = JsonFirstMonthLaw(model.Engine());
    json["rules"] = JsonRules(rules);
    out << JsonText(json);
}

// Prints the yearly incomes only, one row for each shown year under a single header. The totals,
// the answers and the first month are left to the other two formats.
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

void PrintText(const THeadlessProgram& program, const TAnswers& answers, std::ostream& out)
{
    const ResultStore& store = program.Windows().Store();
    const TRuleSet& rules = program.Model().Engine().Rules;
    PrintBox(kSpentBoxTitle, store.SpentTotals, rules, out);
    PrintBox(kSavingBoxTitle, store.SavingTotals, rules, out);
    out << answers[0] << '\n' << answers[1] << '\n';
    // The first-month line appears only for a run with a working year.
    if (const auto firstYear = FirstYearIncomes(program.Windows().LastHandOff()))
        out << FirstMonthText(*firstYear, rules.Currency, rules.CurrencyDecimals) << '\n';
    out << '\n' << kTableBasisNote << '\n';
    out << Padded(kTableHeaders[0], 6, false);
    for (int c = 1; c < 4; ++c)
        out << Padded(kTableHeaders[c], 18, true);
    out << '\n';
    // The table takes its rows from TableRowTexts with the window's year setting, while the JSON
    // and CSV rows go through ShownRows. The widths here must match the heading above: 6, then
    // three times 18.
    for (const TTableRowTexts& row : TableRowTexts(store, program.Windows().ViewYears())) {
        out << Padded(row[0], 6, false);
        for (int c = 1; c < 4; ++c)
            out << Padded(row[c], 18, true);
        out << '\n';
    }
}

namespace {

// Whether a sweep varies a wage field: its points are incomes.
bool SweepsWage(const TIncomeSweep& sweep)
{
    // The answer picks the key or column name, the value's format and the headings in the three
    // sweep printers, so a new wage field must be added here to be shown as an income.
    return sweep.Field == field::GrossWage || sweep.Field == field::OwnerIncome;
}

// A swept value of another field as a number: whole units, or hundredths as a decimal.
Json JsonValue(int decimals, std::int64_t value)
{
    // With no decimals the stored integer is the value itself. Otherwise it counts hundredths, so
    // 250 stands for 2.5; the number is read back from the same text that the CSV cell starts
    // from.
    if (decimals == 0)
        return value;
    return TextToReal(SweepValueText(decimals, value));
}

// A swept value as a CSV cell: a decimal point, as every number of the output.
std::string CsvValue(int decimals, std::int64_t value)
{
    // The sweep text uses a decimal comma, which would also look like a cell separator in this
    // CSV: 2,5 becomes 2.5.
    std::string text = SweepValueText(decimals, value);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// The changes of the best form of both boxes, each at its income (whole units, a wage
// sweep's) or at its value (in the field's units, the other sweeps').
Json JsonBreakEvens(const std::array<std::vector<TBreakEven>, 2>& breakEvens, bool income,
                    int decimals)
{
    // Both boxes get a key even when the best form never changes; the list is then an empty array,
    // not a missing key.
    Json boxes = Json::object();
    for (std::size_t box = 0; box < 2; ++box) {
        Json changes = Json::array();
        for (const TBreakEven& change : breakEvens[box])
            changes.push_back(
                Json{{income ? "income" : "value",
                      income ? Json(change.Income) : JsonValue(decimals, change.Income)},
                     {"from", FormName(change.From)},
                     {"to", FormName(change.To)}});
        boxes[kBoxNames[box]] = changes;
    }
    return boxes;
}

} // namespace

// Writes a point as its swept value plus either an error or the whole-life amounts and best forms.
// The points are followed by the changes of the best form and the rules.
void PrintSweepJson(const TIncomeSweep& sweep, const TRuleSet& rules, std::ostream& out)
{
    const bool wage = SweepsWage(sweep);
    Json points = Json::array();
    for (const TSweepPoint& point : sweep.Points) {
        Json p;
        if (wage)
            p["income"] = point.Income;
        else
            p["value"] = JsonValue(sweep.Decimals, point.Income);
        // A failed point stays in the list with its value and message, and has no amounts and no
        // best form. A reader must test for "error" before using the others.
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
    const Json breakEven = JsonBreakEvens(sweep.BreakEvens, wage, sweep.Decimals);
    Json document = {{"field", sweep.Field}};
    // Written only when true, so a missing key means the periods were not shifted.
    if (sweep.ShiftedPeriods)
        document["shiftedPeriods"] = true;
    document["points"] = points;
    document["breakEven"] = breakEven;
    document["rules"] = JsonRules(rules);
    out << JsonText(document);
}

// Each row has ten cells: the swept value, then three amounts and the best form for each of the
// two boxes, then the error. Header and rows are built by separate loops that must stay in step.
void PrintSweepCsv(const TIncomeSweep& sweep, const TRuleSet& rules, std::ostream& out)
{
    TTextRows rows(1);
    std::vector<std::string>& header = rows.front();
    const bool wage = SweepsWage(sweep);
    // A currency belongs only to an amount of money. The wage fields and OwnerSalary may get one;
    // the other fields keep the bare "value" under any rules.
    header.push_back(wage                                ? CsvAmountColumn("income", rules)
                     : sweep.Field == field::OwnerSalary ? CsvAmountColumn("value", rules)
                                                         : std::string("value"));
    for (const char* box : kBoxNames) {
        for (const char* form : kFormNames)
            header.push_back(CsvAmountColumn(std::string(box) + form, rules));
        header.push_back(std::string(box) + "Best");
    }
    header.emplace_back("error");
    for (const TSweepPoint& point : sweep.Points) {
        std::vector<std::string> row = {wage ? std::to_string(point.Income)
                                             : CsvValue(sweep.Decimals, point.Income)};
        for (std::size_t box = 0; box < 2; ++box) {
            // A failed point gets empty cells instead of being shortened, so its message still
            // falls in the last column.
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
    const bool wage = SweepsWage(sweep);
    // Formats both the points and the places where the best form changes, so the two can be
    // matched by eye. Wage points are whole currency units; other fields get the format that
    // belongs to the field.
    const auto value = [&](std::int64_t v) {
        return wage ? MoneyInText(static_cast<double>(v), rules.Currency)
                    : AssumptionValueText(sweep.Field, sweep.Decimals, v, rules.Currency);
    };
    if (wage)
        out << "mesačný príjem v poli " << sweep.Field << ", celoživotné súčty\n";
    else
        out << AssumptionAxisName(sweep.Field) << ", celoživotné súčty\n";
    if (sweep.FirstYearWage)
        out << kFirstYearWageNote << '\n';
    if (sweep.ShiftedPeriods)
        out << kShiftedPeriodsNote << '\n';
    out << '\n';
    const std::array<const char*, 2> titles = {kSpentBoxTitle, kSavingBoxTitle};
    for (std::size_t box = 0; box < 2; ++box) {
        out << titles[box] << '\n' << Padded(wage ? "príjem" : "hodnota", 14, true);
        for (const char* form : kFormTitles)
            out << Padded(form, 24, true);
        out << "  najlepšia forma\n";
        // One blank before the currency in every row, whatever the amount's digits, so that
        // the column stays aligned on its currency.
        for (const TSweepPoint& point : sweep.Points) {
            out << Padded(value(point.Income), 14, true);
            // The message takes the place of the amounts, and the loop goes on with the next
            // point.
            if (point.Failed) {
                out << "  " << point.Message << '\n';
                continue;
            }
            for (std::size_t form = 0; form < 3; ++form)
                out << Padded(MoneyInText(point.WholeLife[box][form], rules.Currency), 24, true);
            out << "  " << kFormTitles[static_cast<std::size_t>(point.Best[box])] << '\n';
        }
        out << "zmeny najlepšej formy:";
        // Says "none" outright, so that a best form that never changes is not mistaken for a list
        // left out.
        if (sweep.BreakEvens[box].empty())
            out << " žiadne";
        out << '\n';
        for (const TBreakEven& change : sweep.BreakEvens[box]) {
            out << "  od " << value(change.Income) << ": "
                << kFormTitles[static_cast<std::size_t>(change.From)] << " -> "
                << kFormTitles[static_cast<std::size_t>(change.To)] << '\n';
        }
        out << '\n';
    }
}

namespace {

// Describes one of the three points of a sensitivity row. A failed point returns early with its
// value and message; otherwise it carries the best form and its lead over the second in each box.
Json JsonEnd(const TSweepPoint& point, int decimals)
{
    Json end;
    end["value"] = JsonValue(decimals, point.Income);
    if (point.Failed) {
        end["error"] = point.Message;
        return end;
    }
    for (std::size_t box = 0; box < 2; ++box)
        end["best"][kBoxNames[box]] = FormName(point.Best[box]);
    for (std::size_t box = 0; box < 2; ++box)
        end["lead"][kBoxNames[box]] = JsonNumber(BestLead(point, static_cast<TTotalsBox>(box)));
    return end;
}

} // namespace

void PrintSensitivityJson(const TSensitivity& sensitivity, const TRuleSet& rules, std::ostream& out)
{
    Json rows = Json::array();
    for (const TSensitivityRow& row : sensitivity.Rows) {
        Json r;
        r["field"] = row.Field;
        r["name"] = AssumptionName(row.Field);
        if (row.ShiftedPeriods)
            r["shiftedPeriods"] = true;
        r["low"] = JsonEnd(row.Low, row.Decimals);
        r["entered"] = JsonEnd(row.Entered, row.Decimals);
        r["high"] = JsonEnd(row.High, row.Decimals);
        r["breakEven"] = JsonBreakEvens(row.BreakEvens, false, row.Decimals);
        rows.push_back(r);
    }
    // The sentences are made for both boxes whether or not the entered point failed.
    Json sentences;
    for (std::size_t box = 0; box < 2; ++box)
        sentences[kBoxNames[box]] = SensitivitySentence(sensitivity, static_cast<TTotalsBox>(box));
    Json document;
    // A failure of the entered values is reported at the top of the document, with a general text
    // when the point brings no message. The rows and sentences still follow.
    if (sensitivity.Entered.Failed)
        document["error"] = sensitivity.Entered.Message.empty() ? std::string(kNoAnswerText)
                                                                : sensitivity.Entered.Message;
    document["sensitivity"] = rows;
    document["sentences"] = sentences;
    document["rules"] = JsonRules(rules);
    out << JsonText(document);
}

// Each row has 19 cells: the field number, then six for each of the low, entered and high points,
// namely the value, best form and lead for each box, and the error. The sentences are not part of
// this format.
void PrintSensitivityCsv(const TSensitivity& sensitivity, const TRuleSet& rules, std::ostream& out)
{
    TTextRows rows(1);
    std::vector<std::string>& header = rows.front();
    header.emplace_back("field");
    // The parts are joined into names such as "lowSpentLead". The box names are capitalised for
    // that, so kBoxNames cannot be used here.
    for (const char* end : {"low", "entered", "high"}) {
        header.push_back(std::string(end) + "Value");
        for (const char* box : {"Spent", "Saving"}) {
            header.push_back(std::string(end) + box + "Best");
            header.push_back(CsvAmountColumn(std::string(end) + box + "Lead", rules));
        }
        header.push_back(std::string(end) + "Error");
    }
    for (const TSensitivityRow& row : sensitivity.Rows) {
        std::vector<std::string> cells = {std::to_string(row.Field)};
        // Pointers let one loop go over the three points without copying them. Their order, and
        // that of the cells pushed inside, must match the header.
        for (const TSweepPoint* point : {&row.Low, &row.Entered, &row.High}) {
            cells.push_back(CsvValue(row.Decimals, point->Income));
            for (std::size_t box = 0; box < 2; ++box) {
                cells.emplace_back(point->Failed ? "" : FormName(point->Best[box]));
                cells.push_back(point->Failed
                                    ? std::string()
                                    : Number(BestLead(*point, static_cast<TTotalsBox>(box))));
            }
            cells.push_back(point->Failed ? point->Message : std::string());
        }
        rows.push_back(std::move(cells));
    }
    PrintCsvRows(rows, out);
}

void PrintSensitivityText(const TSensitivity& sensitivity, const TRuleSet& rules, std::ostream& out)
{
    out << "čo rozhoduje: náskok najlepšej formy pred druhou za celý život\n\n";
    const std::array<const char*, 2> titles = {kSpentBoxTitle, kSavingBoxTitle};
    // Builds one line's text: the value, then the best form and its lead in the given box, or the
    // failure's message in their place.
    const auto end = [&](const TSensitivityRow& row, const TSweepPoint& point, std::size_t box) {
        std::string text =
            AssumptionValueText(row.Field, row.Decimals, point.Income, rules.Currency) + ": ";
        if (point.Failed)
            return text + point.Message;
        return text + kFormTitles[static_cast<std::size_t>(point.Best[box])] + " o " +
               MoneyInText(BestLead(point, static_cast<TTotalsBox>(box)), rules.Currency);
    };
    // The box is the outer loop, so the assumptions are listed twice, and each list closes with
    // the sentence for its box.
    for (std::size_t box = 0; box < 2; ++box) {
        out << titles[box] << '\n';
        for (const TSensitivityRow& row : sensitivity.Rows) {
            out << AssumptionName(row.Field) << " (pole " << row.Field << ")\n";
            out << "  nízka:   " << end(row, row.Low, box) << '\n';
            out << "  zadaná:  " << end(row, row.Entered, box) << '\n';
            out << "  vysoká:  " << end(row, row.High, box) << '\n';
        }
        out << SensitivitySentence(sensitivity, static_cast<TTotalsBox>(box)) << "\n\n";
    }
}

// Prints one line for each shipped set, quoting only its first source, so a set needs at least one
// source to be listed.
void PrintRuleSets(std::ostream& out)
{
    for (const TRuleSet& rules : ShippedRuleSets())
        out << Padded(rules.Id, 10, false) << Padded(rules.Name, 22, false)
            << Padded(rules.Currency, 4, false) << rules.LawDate << "  "
            << SourceText(rules.Sources.front()) << '\n';
}

// Going through JsonText gives an error the same one-line form and UTF-8 repair as a result, which
// matters when the message quotes a typed text.
void PrintJsonError(const std::string& message, std::ostream& out)
{
    out << JsonText(Json{{"error", message}});
}

} // namespace zev::calc
