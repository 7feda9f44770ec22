// The rules of a scenario: a shipped set kept by its id, a user's own set kept whole,
// version-1 files under the rules of 2008, and the refusals of a file's rules.

#include "flow/scenario.h"

#include "engine/engine_state.h"
#include "engine/fields.h"
#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::FailureOf;
using Json = nlohmann::ordered_json;

// Looks a set up by id and returns a reference to the set found, not a copy. An unknown id throws
// with its name, so a mistyped id in a test is reported instead of dereferencing null.
const TRuleSet& Shipped(const std::string& id)
{
    const TRuleSet* rules = FindShippedRuleSet(id);
    if (rules == nullptr)
        throw std::logic_error("no shipped set " + id);
    return *rules;
}

// A user's own set: the 2026 law under another id.
TRuleSet OwnRules()
{
    // Starting from a shipped text keeps the set complete. The id has to change as well, because a
    // scenario refuses an own set that carries a shipped id.
    Json json = Json::parse(Shipped("SK-2026").Text);
    json["id"] = "MOJE-2027";
    json["name"] = "Moje pravidlá 2027 (€)";
    json["dividendTax"]["rateShare"] = 0.1;
    return RuleSetFromJson(json.dump(2), "moje.json");
}

// A program started under rules, with a field typed.
struct RulesModel {
    // The engine is declared before the model, which is bound to it, so it is built first and
    // destroyed last.
    std::unique_ptr<TEngineState> engine = std::make_unique<TEngineState>();
    TInputModel model{*engine};
    explicit RulesModel(const TRuleSet& rules)
    {
        // The rules and their field defaults go in before StartUp, so the start-up already works
        // with this law; the wage is typed afterwards, as a user would.
        engine->Rules = rules;
        for (const auto& [number, text] : rules.FieldDefaults)
            model.Type(number, text);
        model.StartUp();
        model.Type(field::GrossWage, "2000");
    }
};

TEST(ScenarioRules, AShippedSetIsKeptByItsIdAndAnOwnSetWhole)
{
    // What a file holds under "rules" depends on the set: a plain id for a shipped one, the whole
    // JSON object for an own one.
    const struct {
        TRuleSet rules;
        Json written;
    } cases[] = {
        {Shipped("SK-2026"), "SK-2026"},
        {Shipped("SK-2008"), "SK-2008"},
        {OwnRules(), Json::parse(OwnRules().Text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rules.Id);
        RulesModel program(c.rules);
        const TScenario scenario = CaptureScenario(program.model, {});
        EXPECT_TRUE(scenario.Rules == c.rules);
        const std::string text = ScenarioToJson(scenario);
        const Json json = Json::parse(text);
        EXPECT_EQ(json["version"], 2);
        EXPECT_EQ(json["rules"], c.written);

        // Read back and applied to a program started under the default rules, it is the
        // same program again, its law included.
        const TScenario read = ScenarioFromJson(text, "plan.zev");
        EXPECT_TRUE(read == scenario);
        // The default rules may differ from the case's rules, so applying the scenario has to
        // replace the law in the engine as well as the field texts.
        RulesModel fresh(DefaultRuleSet());
        ApplyScenario(fresh.model, read);
        EXPECT_TRUE(fresh.engine->Rules == c.rules);
        EXPECT_EQ(fresh.model.Text(field::AverageWage), program.model.Text(field::AverageWage));
    }
}

TEST(ScenarioRules, AFileOfVersionOneOpensUnderTheRulesOf2008)
{
    RulesModel program(DefaultRuleSet());
    Json json = Json::parse(ScenarioToJson(CaptureScenario(program.model, {})));
    // Both edits are needed: a file of version 2 without "rules" is refused, while version 1 had
    // no such item and falls back to kFirstVersionRules.
    json["version"] = 1;
    json.erase("rules");
    const TScenario read = ScenarioFromJson(json.dump(), "stary.zev");
    EXPECT_EQ(read.Rules.Id, kFirstVersionRules);
    EXPECT_TRUE(read.Rules == Shipped("SK-2008"));
}

TEST(ScenarioRules, RefusedRules)
{
    RulesModel program(Shipped("SK-2025"));
    const Json good = Json::parse(ScenarioToJson(CaptureScenario(program.model, {})));
    Json badOwn = Json::parse(OwnRules().Text);
    // A share runs from 0 to 1, so 2 is out of range. The message names the item by its path
    // inside the rules.
    badOwn["contributions"][0]["rateShare"] = 2;
    Json shippedIdOwn = Json::parse(OwnRules().Text);
    // The name and the dividend rate still differ from the shipped set. The id alone therefore
    // cannot be taken as a reference to it, and the file is refused.
    shippedIdOwn["id"] = "SK-2026";
    // An own set inside a scenario is held to the bounds of a rule file.
    const auto own = [](const std::function<void(Json&)>& edit) {
        // Parses the text anew on each call, so one case's edit does not reach the next.
        Json json = Json::parse(OwnRules().Text);
        edit(json);
        return json;
    };
    // Combines markup with quotes, a control character and great length. A message quotes 40
    // characters of it and then an ellipsis: 32 of markup, the escape character, three after it
    // and four x. An escaped character counts as one although it is shown longer.
    const std::string hostile =
        "<h1 style=\"color:red\">POZOR</h1>\x1B[2J" + std::string(200000, 'x');
    // The cases run from a wrong JSON type over unknown and clashing ids to the limits of a rule
    // file. 15 MB of name is refused for the size of the whole set, 61 characters for the name
    // itself. 1e-300 and 5e-324 are positive yet below the least value of 1, so a test for zero
    // would let them through.
    const struct {
        Json rules;
        std::string message;
    } cases[] = {
        {nullptr, "Súbor plan.zev nie je scenár ZEV: položka \"rules\" nie je id pravidiel ani "
                  "pravidlá."},
        {"SK-2099", "Súbor plan.zev nie je scenár ZEV: pravidlá \"SK-2099\" nie sú medzi "
                    "pravidlami tohto programu."},
        {badOwn, "Súbor pravidiel plan.zev, položka rules: položka "
                 "\"contributions[0].rateShare\" leží mimo rozsahu 0 až 1."},
        {shippedIdOwn, "Súbor plan.zev nie je scenár ZEV: vlastné pravidlá v položke \"rules\" "
                       "majú id \"SK-2026\" dodaných pravidiel."},
        {hostile,
         "Súbor plan.zev nie je scenár ZEV: pravidlá \"<h1 style=\\\"color:red\\\">POZOR</h1>"
         "\\u001B[2Jxxxx…\" nie sú medzi pravidlami tohto programu."},
        {own([&](Json& j) { j["contributions"][9]["payer"] = hostile; }),
         "Súbor pravidiel plan.zev, položka rules: položka \"contributions[9].payer\" má neznámu "
         "hodnotu \"<h1 style=\\\"color:red\\\">POZOR</h1>\\u001B[2Jxxxx…\" (známe sú employer, "
         "employee, soleTrader)."},
        {own([](Json& j) { j["name"] = std::string(15 * 1024 * 1024, 'x'); }),
         "Súbor pravidiel plan.zev, položka rules: pravidlá majú viac ako 1 MB."},
        {own([](Json& j) { j["name"] = std::string(61, 'x'); }),
         "Súbor pravidiel plan.zev, položka rules: položka \"name\" je dlhšia ako 60 znakov."},
        {own([](Json& j) { j["currency"] = "\x1B]0;€\x07"; }),
         "Súbor pravidiel plan.zev, položka rules: položka \"currency\" obsahuje riadiace alebo "
         "neviditeľné znaky."},
        // More values than a rule file may hold, though fewer than a scenario may.
        {own([](Json& j) { j["sources"][0]["references"] = std::vector<std::string>(60000, "s"); }),
         "Súbor pravidiel plan.zev, položka rules: pravidlá majú 60 418 hodnôt, z toho položka "
         "\"sources\" 60 111; smú mať najviac 50 000 hodnôt, aby sa dali uložiť aj v scenári."},
        {own([](Json& j) { j["values"]["averageWage"]["amount"] = 1e-300; }),
         "Súbor pravidiel plan.zev, položka rules: položka \"values.averageWage.amount\" musí "
         "byť aspoň 1: priemernou mzdou sa delí v každom výpočte."},
        {own([](Json& j) { j["values"]["nonTaxablePart"]["subsistenceMinimums"] = 5e-324; }),
         "Súbor pravidiel plan.zev, položka rules: položka "
         "\"values.nonTaxablePart.subsistenceMinimums\" leží mimo rozsahu 1 až 100."},
    };
    for (const auto& c : cases) {
        // Each case edits a copy of the good file, so the rules are its one difference.
        Json edited = good;
        edited["rules"] = c.rules;
        EXPECT_EQ(FailureOf([&] { ScenarioFromJson(edited.dump(), "plan.zev"); }), c.message);
    }
    Json missing = good;
    missing.erase("rules");
    EXPECT_EQ(FailureOf([&] { ScenarioFromJson(missing.dump(), "plan.zev"); }),
              "Súbor plan.zev nie je scenár ZEV: chýba položka \"rules\".");
}

TEST(ScenarioRules, AnOwnSetIsMarkedAsOwn)
{
    RulesModel program(Shipped("SK-2025"));
    Json scenario = Json::parse(ScenarioToJson(CaptureScenario(program.model, {})));
    Json own = Json::parse(OwnRules().Text);
    // Reading adds the mark to the name, which tells an own set from a shipped one wherever the
    // name is shown. The expectations further down show that saving leaves the mark out again.
    scenario["rules"] = own;
    EXPECT_EQ(ScenarioFromJson(scenario.dump(), "plan.zev").Rules.Name,
              "Moje pravidlá 2027 (€) — vlastný súbor");
    // Also under a shipped set's name.
    own["name"] = "Slovensko 2026 (€)";
    scenario["rules"] = own;
    const TScenario read = ScenarioFromJson(scenario.dump(), "plan.zev");
    EXPECT_EQ(read.Rules.Name, "Slovensko 2026 (€) — vlastný súbor");
    // Saved again, the file keeps the set as it was written.
    EXPECT_EQ(nlohmann::json::parse(ScenarioToJson(read))["rules"],
              nlohmann::json::parse(own.dump()));

    // The shipped set itself, kept whole, is no own set.
    scenario["rules"] = Json::parse(Shipped("SK-2026").Text);
    // The same id with a changed content is refused in RefusedRules; here the content equals the
    // shipped set, so it is taken as that set and its name stays unmarked.
    EXPECT_EQ(ScenarioFromJson(scenario.dump(), "plan.zev").Rules.Name, "Slovensko 2026 (€)");
}

} // namespace
} // namespace zev
