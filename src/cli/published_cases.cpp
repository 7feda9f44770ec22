#include "cli/published_cases.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "base/quoted_text.h"
#include "base/text_file.h"
#include "cli/calc.h"
#include "engine/json_schema.h"
#include "engine/rule_set.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace zev::calc {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The forms of a case's figures and their names in zev-calc's JSON.
const std::vector<std::pair<std::string, std::string>> kForms = {
    {"employee", "Employee"}, {"soleTrader", "SoleTrader"}, {"companyOwner", "CompanyOwner"}};

// The figures a case may expect, and where zev-calc's JSON has them: the first month's net
// income in "firstMonth", its insurance and taxes in "firstMonthLaw" under the form, and the
// first pension year's pension (both pillars) in "handOff", a year's amount to be divided by
// 12. Which forms a figure may name is the schema's (the company's taxes are the company
// owner's only).
enum class TFigureSource { FirstMonth, FirstMonthLaw, FirstPension };
struct TFigure {
    std::string Key;
    TFigureSource Source = TFigureSource::FirstMonth;
    std::string Member; // in firstMonthLaw
};
const std::vector<TFigure> kFigures = {
    {"firstMonthNet", TFigureSource::FirstMonth, ""},
    {"firstMonthSocial", TFigureSource::FirstMonthLaw, "social"},
    {"firstMonthHealth", TFigureSource::FirstMonthLaw, "health"},
    {"firstMonthIncomeTax", TFigureSource::FirstMonthLaw, "incomeTax"},
    {"firstMonthCorporateTax", TFigureSource::FirstMonthLaw, "corporateTax"},
    {"firstMonthDividendTax", TFigureSource::FirstMonthLaw, "dividendTax"},
    {"firstPension", TFigureSource::FirstPension, ""},
};

// A case file larger than this is no case.
constexpr std::uintmax_t kLargestCaseFile = std::uintmax_t{1024} * 1024;

// A number as the messages write it: up to four places, a decimal comma.
std::string NumberText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The option an argument names ("--field" of "--field=6=816"); empty for a value.
std::string OptionOf(const std::string& argument)
{
    // A value may be negative: "-5" is no option.
    if (argument.size() < 2 || argument[0] != '-' || (argument[1] >= '0' && argument[1] <= '9'))
        return {};
    return argument.substr(0, argument.find('='));
}

// The first argument that a case may not give, or nothing.
std::optional<std::string> ForbiddenArgument(const Json& arguments)
{
    for (const Json& argument : arguments) {
        const std::string option = OptionOf(argument.get<std::string>());
        if (option.empty())
            continue;
        if (std::none_of(std::begin(kCaseOptions), std::end(kCaseOptions),
                         [&](const char* allowed) { return option == allowed; }))
            return option;
    }
    return std::nullopt;
}

// Why a case's arguments cannot run: an option a case may not give, named; "" when each
// argument is an allowed option or a value.
std::string ForbiddenArgumentFault(const Json& arguments)
{
    if (!arguments.is_array() ||
        !std::all_of(arguments.begin(), arguments.end(),
                     [](const Json& argument) { return argument.is_string(); }))
        return {};
    if (const auto forbidden = ForbiddenArgument(arguments))
        return "voľba " + Quoted(*forbidden) +
               " nepatrí prípadu: prípad zadáva len vstup (pravidlá, formát a súbory určuje "
               "--check-cases)";
    return {};
}

// The set a folder of cases belongs to: zev-calc's --rules argument for it. A shipped set's
// id, or the file NAME.json beside the folder, read as --rules FILE reads it (a file that
// holds a shipped set must be that set). Fails with the Slovak reason.
std::string SetOfFolder(const fs::path& folder, const std::string& name)
{
    const fs::path file = folder / (name + ".json");
    std::error_code error;
    const bool hasFile = fs::exists(file, error);
    const TRuleSet* shipped = FindShippedRuleSet(name);
    if (shipped != nullptr) {
        if (hasFile &&
            !(RuleSetFromJson(LoadTextFile(file.string(), kLargestRuleFile,
                                           "Súbor pravidiel " + EscapedText(name + ".json") +
                                               " je väčší ako 1 MB."),
                              EscapedText(name + ".json")) == *shipped))
            throw Failure("Súbor pravidiel " + EscapedText(name + ".json") + ": id \"" + name +
                          "\" patrí dodaným pravidlám; vlastné pravidlá potrebujú iné id.");
        return name;
    }
    if (!hasFile)
        throw Failure("priečinok nepatrí žiadnym pravidlám: " + Quoted(name) +
                      " nie je id dodaných pravidiel a vedľa priečinka nie je súbor " +
                      Quoted(name + ".json"));
    LoadRuleSet(file.string());
    return file.string();
}

// The member `key` of an object, or nothing.
const Json* MemberOf(const Json* object, const std::string& key)
{
    if (object == nullptr || !object->is_object())
        return nullptr;
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

// A form's figure in zev-calc's JSON output (`name` as the output names the form), or
// nothing when the output has none: the first month's figures need a working year, the first
// pension a pension year that the result windows show.
std::optional<double> FigureOf(const TFigure& figure, const std::string& name, const Json& output)
{
    const Json* actual = nullptr;
    switch (figure.Source) {
    case TFigureSource::FirstMonth:
        actual = MemberOf(MemberOf(&output, "firstMonth"), name);
        break;
    case TFigureSource::FirstMonthLaw:
        actual = MemberOf(MemberOf(MemberOf(&output, "firstMonthLaw"), name), figure.Member);
        break;
    case TFigureSource::FirstPension: {
        const Json* years = MemberOf(&output, "retirementYears");
        const Json* pensions = MemberOf(MemberOf(&output, "handOff"), name + "Pension");
        if (years == nullptr || !years->is_number() ||
            !(RoundHalfEven(years->get<double>()) >= 1) || pensions == nullptr ||
            !pensions->is_array() || pensions->empty())
            return std::nullopt;
        actual = &(*pensions)[0];
        if (!actual->is_number())
            return std::nullopt;
        return actual->get<double>() / 12;
    }
    }
    if (actual == nullptr || !actual->is_number())
        return std::nullopt;
    return actual->get<double>();
}

// The figures of zev-calc's JSON output against the case's; each one outside the
// tolerance on a line.
std::string Differences(const Json& c, const Json& output)
{
    const double tolerance = c["tolerance"].get<double>();
    std::string differences;
    for (const TFigure& figure : kFigures) {
        if (!c["expected"].contains(figure.Key))
            continue;
        for (const auto& [form, name] : kForms) {
            if (!c["expected"][figure.Key].contains(form))
                continue;
            const double expected = c["expected"][figure.Key][form].get<double>();
            const std::string what = figure.Key + " " + form + ": ";
            const std::optional<double> value = FigureOf(figure, name, output);
            if (!value) {
                differences +=
                    what + "zev-calc túto sumu nevypísal (výpočet nemá " +
                    (figure.Source == TFigureSource::FirstPension ? "dôchodkový" : "pracovný") +
                    " rok)\n";
                continue;
            }
            if (!(std::fabs(*value - expected) <= tolerance))
                differences += what + "vyšlo " + NumberText(*value) + ", zverejnené " +
                               NumberText(expected) + ", tolerancia " + NumberText(tolerance) +
                               "\n";
        }
    }
    if (!differences.empty())
        differences.pop_back();
    return differences;
}

// Runs one case file under the set given as zev-calc's --rules argument; the reason when it
// fails.
std::string CaseFailure(const fs::path& file, const std::string& rules)
{
    const std::string text =
        LoadTextFile(file.string(), kLargestCaseFile, "súbor je väčší ako 1 MB");
    const Json c = Json::parse(text, nullptr, false);
    if (c.is_discarded())
        return "súbor nie je JSON";
    if (std::string fault = CaseFault(c); !fault.empty())
        return fault;

    std::vector<std::string> arguments = {"--rules", rules};
    for (const Json& argument : c["arguments"])
        arguments.push_back(argument.get<std::string>());
    arguments.insert(arguments.end(), {"--format", "json"});
    std::ostringstream out;
    std::ostringstream err;
    if (RunCalc(arguments, out, err) != 0) {
        std::string message = err.str();
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        return "výpočet zlyhal: " + message;
    }
    const Json output = Json::parse(out.str(), nullptr, false);
    if (!output.is_object())
        return "zev-calc nevypísal JSON";
    return Differences(c, output);
}

TCaseResult Failed(std::string name, std::string message)
{
    return TCaseResult{std::move(name), false, std::move(message)};
}

// The cases of one set's folder, each entry a case or a failure.
void RunFolder(const fs::path& root, const std::string& name, std::vector<TCaseResult>& results)
{
    std::string rules;
    try {
        rules = SetOfFolder(root, name);
    } catch (const Failure& failure) {
        results.push_back(Failed(name + "/", failure.what()));
        return;
    }
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(root / name, error), end; !error && it != end;
         it.increment(error))
        entries.push_back(*it);
    if (error) {
        results.push_back(
            Failed(name + "/", "priečinok sa nepodarilo prečítať: " + error.message()));
        return;
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        const std::string caseName = name + "/" + entry.path().filename().string();
        std::error_code kind;
        if (!entry.is_regular_file(kind) || entry.path().extension() != ".json") {
            results.push_back(Failed(caseName,
                                     "nie je súbor prípadu: v priečinku prípadov je každá položka "
                                     "súbor s príponou .json"));
            continue;
        }
        try {
            const std::string failure = CaseFailure(entry.path(), rules);
            results.push_back(TCaseResult{caseName, failure.empty(), failure});
        } catch (const Failure& failure) {
            results.push_back(Failed(caseName, failure.what()));
        }
    }
}

} // namespace

// The case against its schema (zev-case.schema.json), the fault worded by the member it
// lies in.
std::string CaseFault(const Json& c)
{
    const std::optional<TSchemaError> error = SchemaError(TSchema::Case, c);
    if (!error)
        return {};
    const std::string& where = error->Where;
    if (where.empty()) {
        switch (error->Fault) {
        case TSchemaFault::Missing:
            return "chýba položka " + error->Member;
        case TSchemaFault::Unknown:
            return "neznáma položka " + error->Member;
        default:
            return "prípad nie je objekt JSON";
        }
    }
    const auto top = [&](const char* key) { return where.rfind(key, 0) == 0; };
    if (top("format") || top("version"))
        return "nie je zev-case verzie 1";
    if (top("description") || top("source"))
        return "chýba popis alebo zdroj";
    if (top("arguments")) {
        // The schema's pattern refuses the options a case may not give: named as such.
        if (std::string forbidden = ForbiddenArgumentFault(c["arguments"]); !forbidden.empty())
            return forbidden;
        return "arguments nie je zoznam textov";
    }
    if (top("tolerance"))
        return "tolerance nie je číslo od 0 do " + NumberText(kMostCaseTolerance);
    // expected, expected.FIGURE or expected.FIGURE.FORM.
    if (where == "expected") {
        if (error->Fault == TSchemaFault::Unknown)
            return "expected." + error->Member + " nie je suma, ktorú prípad pozná";
        return "expected nemá žiadnu sumu";
    }
    const std::string figure = where.substr(where.find('.') + 1);
    const auto dot = figure.find('.');
    if (dot != std::string::npos)
        return figure + " nie je forma s číslom";
    if (error->Fault == TSchemaFault::Unknown)
        return figure + "." + error->Member + " nie je forma s číslom";
    return figure + " nemenuje žiadnu formu";
}

std::vector<TCaseResult> RunPublishedCases(const std::string& folder)
{
    const fs::path root(folder);
    std::vector<TCaseResult> results;
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        results.push_back(Failed(folder, "nie je priečinok"));
        return results;
    }
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    if (error) {
        results.push_back(Failed(folder, "priečinok sa nepodarilo prečítať: " + error.message()));
        return results;
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        if (entry.is_directory(kind)) {
            RunFolder(root, name, results);
        } else if (!entry.is_regular_file(kind) || entry.path().extension() != ".json") {
            // Beside the case folders only the sets' files.
            results.push_back(
                Failed(name, "nie je priečinok prípadov ani súbor pravidiel (*.json)"));
        }
    }
    if (results.empty())
        results.push_back(Failed(folder, "v priečinku nie je žiadny prípad"));
    return results;
}

int CheckCases(const std::string& folder, std::ostream& out, std::ostream& err)
{
    const std::vector<TCaseResult> results = RunPublishedCases(folder);
    std::size_t failed = 0;
    for (const TCaseResult& result : results) {
        // A name as it is, unless it holds characters that would drive the terminal.
        out << (HasHiddenCharacters(result.Name) ? EscapedText(result.Name) : result.Name) << ": ";
        if (result.Passed) {
            out << "v poriadku\n";
            continue;
        }
        ++failed;
        // Each line of the reason indented under the case.
        std::string message = result.Message;
        for (std::size_t at = message.find('\n'); at != std::string::npos;
             at = message.find('\n', at + 1))
            message.insert(at + 1, "    ");
        out << "CHYBA\n    " << message << '\n';
    }
    if (failed == 0)
        return 0;
    err << "zev-calc: " << failed << " z " << results.size()
        << " prípadov neprešlo alebo sa nedalo spustiť.\n";
    return 1;
}

} // namespace zev::calc
