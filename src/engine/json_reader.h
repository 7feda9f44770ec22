#pragma once

// The checks of the members of the JSON files the programs read (rule sets and scenarios):
// each refuses a member that is missing, of the wrong type, unknown or out of range with a
// Slovak message that names the file and the member.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zev {

class TJsonReader {
public:
    using Json = nlohmann::json;

    // Every refusal is head + the reason + ".": "Súbor pravidiel NAME: " for a rule file,
    // "Súbor NAME nie je scenár ZEV: " for a scenario.
    explicit TJsonReader(std::string head) : head_(std::move(head)) {}

    [[noreturn]] void Fail(const std::string& why) const;

    // The path of a member in the messages: "where.key" ("key" at the top), "where[i]".
    static std::string Path(const std::string& where, const std::string& key);
    static std::string Index(const std::string& where, std::size_t i);

    // An object, whatever its members; where is its path ("" for the whole content).
    const Json& AnyObject(const Json& value, const std::string& where) const;
    // The object at where, holding exactly the keys given, and any of the optional ones.
    void Object(const Json& value, const std::string& where, const std::vector<const char*>& keys,
                const std::vector<const char*>& optionalKeys = {}) const;
    // The member key of the object at where.
    const Json& Member(const Json& object, const char* key, const std::string& where) const;

    const Json& Array(const Json& value, const std::string& path) const;
    // A text that is not empty.
    std::string Text(const Json& value, const std::string& path) const;
    // A text that may be empty.
    const std::string& MaybeEmptyText(const Json& value, const std::string& path) const;
    bool Bool(const Json& value, const std::string& path) const;
    // A number within low .. high.
    double Number(const Json& value, const std::string& path, double low, double high) const;
    // A number above 0, at most high.
    double Positive(const Json& value, const std::string& path, double high) const;
    // A whole number within low .. high.
    std::int64_t Integer(const Json& value, const std::string& path, std::int64_t low,
                         std::int64_t high) const;

private:
    std::string head_;
};

} // namespace zev
