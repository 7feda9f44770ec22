// The check of a document against its compiled-in schema, with valijson.

#include "engine/json_schema.h"

#include "zev_schemas.h"

#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

#include <memory>
#include <mutex>
#include <vector>

namespace zev {

namespace {

using Json = nlohmann::json;

// The schemas are parsed once, at their first use.
const valijson::Schema& Parsed(TSchema schema)
{
    static std::once_flag once[2];
    static std::unique_ptr<valijson::Schema> parsed[2];
    const int i = schema == TSchema::Rules ? 0 : 1;
    // Each schema has its own flag, so using one does not parse the other. Threads that arrive
    // during the parse wait for it, and if the parse throws, the flag stays unset and the next
    // call tries again.
    std::call_once(once[i], [&] {
        const Json text = Json::parse(SchemaText(schema));
        auto result = std::make_unique<valijson::Schema>();
        valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
        const valijson::adapters::NlohmannJsonAdapter adapter(text);
        parser.populateSchema(adapter, *result);
        parsed[i] = std::move(result);
    });
    return *parsed[i];
}

// The text between the last pair of quotes of valijson's description.
std::string Quoted(const std::string& description)
{
    // Searched from the end, because a description may quote other words before the key: "a 'b' c
    // 'd'." gives d. Without quotes the result is empty.
    const auto last = description.rfind('\'');
    const auto first = last == std::string::npos ? last : description.rfind('\'', last - 1);
    if (first == std::string::npos)
        return {};
    return description.substr(first + 1, last - first - 1);
}

bool StartsWith(const std::string& text, const char* start)
{
    // Starting at position 0, rfind can match only there, so the rest of the text is not searched.
    return text.rfind(start, 0) == 0;
}

} // namespace

std::string TSchemaError::Path() const
{
    if (Member.empty())
        return Where;
    return Where.empty() ? Member : Where + "." + Member;
}

const char* SchemaText(TSchema schema)
{
    return schema == TSchema::Rules ? schemas::kRules : schemas::kCase;
}

std::optional<TSchemaError> SchemaError(TSchema schema, const nlohmann::json& document)
{
    const valijson::Schema& parsed = Parsed(schema);
    valijson::Validator validator;
    const valijson::adapters::NlohmannJsonAdapter adapter(document);
    // A document that fits is checked without collecting faults, which stops at none.
    if (validator.validate(parsed, adapter, nullptr))
        return std::nullopt;
    // Only a document that has failed is checked a second time, now with a place to collect the
    // faults.
    valijson::ValidationResults results;
    validator.validate(parsed, adapter, &results);
    valijson::ValidationResults::Error first;
    TSchemaError error;
    // With no fault recorded the document is still refused, as Other at the whole document.
    if (!results.popError(first))
        return error;

    // The context is "<root>" and then "[key]" or "[index]" for each step; the document
    // tells a key from an index.
    const Json* value = &document;
    // Starts at 1 to skip the root. The steps "[contributions]", "[0]", "[payer]" give
    // "contributions[0].payer", while value follows the same steps through the document.
    for (std::size_t i = 1; i < first.context.size(); ++i) {
        const std::string& step = first.context[i];
        const std::string inner = step.size() >= 2 ? step.substr(1, step.size() - 2) : step;
        if (value != nullptr && value->is_array()) {
            error.Where += "[" + inner + "]";
            // Converted only when the value reached is an array, so an object's key made of digits
            // stays a key.
            const std::size_t index = std::stoul(inner);
            value = index < value->size() ? &(*value)[index] : nullptr;
        } else {
            error.Where += error.Where.empty() ? inner : "." + inner;
            // A step that the document does not have leaves value null, and the steps after it are
            // then written as keys.
            value = value != nullptr && value->is_object() && value->contains(inner)
                        ? &(*value)[inner]
                        : nullptr;
        }
    }

    // The kind of fault is told only by the opening words of valijson's description, so these must
    // match the library's wording; a description that matches none stays Other.
    const std::string& d = first.description;
    if (StartsWith(d, "Missing required property") || StartsWith(d, "Missing dependency")) {
        error.Fault = TSchemaFault::Missing;
        // For a missing or unknown member the context ends at the object that should or does hold
        // it, so the key is taken from the description and kept apart from Where; Path joins the
        // two.
        error.Member = Quoted(d);
    } else if (StartsWith(d, "Object contains a property that could not be validated")) {
        error.Fault = TSchemaFault::Unknown;
        error.Member = Quoted(d);
    } else if (StartsWith(d, "Value type not permitted")) {
        error.Fault = TSchemaFault::Type;
    } else if (StartsWith(d, "Expected number")) {
        error.Fault = TSchemaFault::Range;
    } else if (StartsWith(d, "Failed to match against any enum values") ||
               StartsWith(d, "Failed to match expected value set by 'const'")) {
        error.Fault = TSchemaFault::Value;
    }
    return error;
}

} // namespace zev
