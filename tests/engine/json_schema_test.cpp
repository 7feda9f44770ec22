// The schemas of data/schema as the programs hold them: every shipped file and every test
// file meant to be valid fits its schema, and a fault is named by its member and its kind.

#include "engine/json_schema.h"

#include "base/text_file.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zev {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

std::vector<fs::path> JsonFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

Json Document(const fs::path& file)
{
    return Json::parse(LoadTextFile(file.string(), std::size_t{1} << 20, "too large"));
}

std::string Described(const std::optional<TSchemaError>& error)
{
    if (!error)
        return "fits";
    return std::to_string(static_cast<int>(error->Fault)) + " at \"" + error->Path() + "\"";
}

// Every rule file of data/rules and of the tests of the current version, every published
// case beside them.
TEST(JsonSchema, EveryShippedFileFitsItsSchema)
{
    const fs::path rules(ZEV_RULES_FOLDER);
    std::vector<fs::path> ruleFiles = JsonFiles(rules);
    ASSERT_GE(ruleFiles.size(), 3U);
    for (const fs::path& file : JsonFiles(ZEV_FUZZ_RULES))
        if (Document(file)["version"] == 2)
            ruleFiles.push_back(file);
    for (const fs::path& file : ruleFiles)
        EXPECT_EQ(Described(SchemaError(TSchema::Rules, Document(file))), "fits") << file;

    std::size_t cases = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(rules)) {
        if (!folder.is_directory())
            continue;
        for (const fs::path& file : JsonFiles(folder.path())) {
            ++cases;
            EXPECT_EQ(Described(SchemaError(TSchema::Case, Document(file))), "fits") << file;
        }
    }
    EXPECT_GE(cases, 6U);
}

// The path follows the document (an index of a list, a key of an object, also a key that
// is a number), and the kind of the first fault is told apart.
TEST(JsonSchema, NamesTheFirstFaultByItsMember)
{
    const Json set = Document(fs::path(ZEV_RULES_FOLDER) / "SK-2026.json");
    struct TCase {
        const char* name;
        std::function<void(Json&)> edit;
        TSchemaFault fault;
        std::string path;
    };
    const std::vector<TCase> cases = {
        {"missing", [](Json& s) { s.erase("lawDate"); }, TSchemaFault::Missing, "lawDate"},
        {"missing in a list item", [](Json& s) { s["contributions"][2].erase("payer"); },
         TSchemaFault::Missing, "contributions[2].payer"},
        {"unknown", [](Json& s) { s["values"]["0"] = 1; }, TSchemaFault::Unknown, "values.0"},
        {"type", [](Json& s) { s["year"] = "2026"; }, TSchemaFault::Type, "year"},
        {"range", [](Json& s) { s["contributions"][1]["rateShare"] = 1.5; }, TSchemaFault::Range,
         "contributions[1].rateShare"},
        {"value", [](Json& s) { s["contributions"][0]["payer"] = "owner"; }, TSchemaFault::Value,
         "contributions[0].payer"},
        {"const", [](Json& s) { s["version"] = 3; }, TSchemaFault::Value, "version"},
        {"together", [](Json& s) { s["values"].erase("averageWageOneYearBack"); },
         TSchemaFault::Missing, "values.averageWageOneYearBack"},
    };
    EXPECT_EQ(Described(SchemaError(TSchema::Rules, set)), "fits");
    for (const TCase& c : cases) {
        Json edited = set;
        c.edit(edited);
        TSchemaError expected;
        expected.Fault = c.fault;
        expected.Where = c.path;
        EXPECT_EQ(Described(SchemaError(TSchema::Rules, edited)), Described(expected)) << c.name;
    }
}

} // namespace
} // namespace zev
