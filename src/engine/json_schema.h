#pragma once

// The JSON schemas of the files the programs read (data/schema, compiled in): the one
// statement of a rule file's and a published case's shape. A reader checks a document
// against its schema before its own checks, which keep what a schema cannot say, and words
// the first fault found in its own Slovak.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace zev {

enum class TSchema {
    Rules, // zev-rules.schema.json, a rule file of the current version
    Case,  // zev-case.schema.json, a published case
};

// What is wrong with the value at a place of the document.
enum class TSchemaFault {
    Missing, // the object at Where lacks the member Member
    Unknown, // the object at Where has the member Member, which the schema does not know
    Type,    // the value at Where is of another type
    Range,   // the number at Where lies outside its bounds
    Value,   // the value at Where is none of the values the schema allows
    Other,   // another rule of the schema (a length, a pattern, a count of items)
};

struct TSchemaError {
    TSchemaFault Fault = TSchemaFault::Other;
    // The path of the value at fault as the messages write it: "" for the whole document,
    // "contributions[0].payer".
    std::string Where;
    // Missing and Unknown: the member's key.
    std::string Member;
    // The path of the member at fault: Where.Member for Missing and Unknown, else Where.
    std::string Path() const;
};

// The schema's text as the programs hold it.
const char* SchemaText(TSchema schema);

// The first fault of the document against the schema, or nothing when it fits.
std::optional<TSchemaError> SchemaError(TSchema schema, const nlohmann::json& document);

} // namespace zev
