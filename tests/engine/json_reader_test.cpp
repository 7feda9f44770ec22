// The checks that the rule files and the scenarios share: each refusal in the file's own
// message form, with the member named.

#include "engine/json_reader.h"
#include "support/failure_of.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zev {
namespace {

using Json = nlohmann::json;
using testing::FailureOf;
using testing::kNoFailure;

// Each head carries its own colon and space, because the test joins head, reason and a closing
// full stop with nothing between them.
const std::string kRuleHead = "Súbor pravidiel SK.json: ";
const std::string kScenarioHead = "Súbor a.zev nie je scenár ZEV: ";

// Every check runs once under each head, so the reason must read the same in both and only the
// head may differ.
TEST(JsonReader, RefusesInTheMessageFormOfItsFile)
{
    struct TCase {
        const char* name;
        // Lambdas with and without captures have different types; std::function lets one table
        // hold them all.
        std::function<void(const TJsonReader&)> check;
        std::string why; // empty: accepted
    };
    // One member for each kind of refusal: a number, an empty text and a list.
    const Json object = Json::parse(R"({"a": 1, "b": "", "c": [1]})");
    // The last text passed before any limits or key lists is the member's path. An empty path
    // names the key alone, as in "c", while "x" gives "x.d". Json(1.0) is refused as not whole
    // because the library stores it as a floating-point number, whatever its value.
    const std::vector<TCase> cases = {
        {"content not an object", [](const TJsonReader& r) { r.AnyObject(Json(1), ""); },
         "obsah nie je objekt JSON"},
        {"member not an object", [](const TJsonReader& r) { r.Object(Json::array(), "x.y", {}); },
         "položka \"x.y\" nie je objekt"},
        {"key missing",
         [&](const TJsonReader& r) {
             // The keys a, b and c are all listed here, so the absent d is the only fault to
             // report.
             r.Object(object, "x", {"a", "d"}, {"b", "c"});
         },
         "chýba položka \"x.d\""},
        {"key unknown", [&](const TJsonReader& r) { r.Object(object, "", {"a"}, {"b"}); },
         "neznáma položka \"c\""},
        {"optional keys",
         [&](const TJsonReader& r) {
             // Listing c as optional is what turns the refusal of the case above into acceptance.
             r.Object(object, "", {"a"}, {"b", "c"});
         },
         ""},
        {"member missing", [&](const TJsonReader& r) { r.Member(object, "d", "x"); },
         "chýba položka \"x.d\""},
        {"member of no object", [](const TJsonReader& r) { r.Member(Json(true), "d", "x"); },
         "položka \"x\" nie je objekt"},
        {"not a list", [&](const TJsonReader& r) { r.Array(object["a"], "a"); },
         "položka \"a\" nie je zoznam"},
        {"empty text refused", [&](const TJsonReader& r) { r.Text(object["b"], "b"); },
         "položka \"b\" je prázdna"},
        {"empty text allowed", [&](const TJsonReader& r) { r.MaybeEmptyText(object["b"], "b"); },
         ""},
        {"not a text", [&](const TJsonReader& r) { r.MaybeEmptyText(object["a"], "a"); },
         "položka \"a\" nie je text"},
        {"not true or false", [&](const TJsonReader& r) { r.Bool(object["a"], "a"); },
         "položka \"a\" nie je true ani false"},
        {"not a number", [&](const TJsonReader& r) { r.Number(object["c"], "c", 0, 1); },
         "položka \"c\" nie je číslo"},
        {"number out of range", [](const TJsonReader& r) { r.Number(Json(1.5), "n", 0, 0.25); },
         "položka \"n\" leží mimo rozsahu 0 až 0,25"},
        {"zero not positive", [](const TJsonReader& r) { r.Positive(Json(0), "n", 1); },
         "položka \"n\" musí byť väčšia ako 0"},
        {"not whole", [](const TJsonReader& r) { r.Integer(Json(1.0), "n", 0, 2); },
         "položka \"n\" nie je celé číslo"},
        {"whole out of range", [](const TJsonReader& r) { r.Integer(Json(3), "n", 0, 2); },
         "položka \"n\" leží mimo rozsahu 0 až 2"},
    };
    for (const std::string& head : {kRuleHead, kScenarioHead}) {
        const TJsonReader reader(head);
        // The whole message is compared, so a changed path, decimal comma or full stop fails the
        // case. Under the first head, a missing d must give: Súbor pravidiel SK.json: chýba
        // položka "x.d".
        for (const TCase& c : cases)
            EXPECT_EQ(FailureOf([&] { c.check(reader); }),
                      c.why.empty() ? std::string(kNoFailure) : head + c.why + ".")
                << head << c.name;
    }
}

} // namespace
} // namespace zev
