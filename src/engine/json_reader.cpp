// The checks of the members of the JSON files the programs read.

#include "engine/json_reader.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "base/quoted_text.h"

#include <algorithm>

namespace zev {

// Does not return, and the checks below rely on that: what follows a call to it runs only when the
// value has passed. The reason comes without its final full stop, which is added here.
void TJsonReader::Fail(const std::string& why) const
{
    throw Failure(head_ + why + ".");
}

std::string TJsonReader::Path(const std::string& where, const std::string& key)
{
    return where.empty() ? key : where + "." + key;
}

std::string TJsonReader::Index(const std::string& where, std::size_t i)
{
    return where + "[" + std::to_string(i) + "]";
}

const TJsonReader::Json& TJsonReader::AnyObject(const Json& value, const std::string& where) const
{
    if (!value.is_object())
        Fail(where.empty() ? std::string("obsah nie je objekt JSON")
                           : "položka \"" + where + "\" nie je objekt");
    return value;
}

void TJsonReader::Object(const Json& value, const std::string& where,
                         const std::vector<const char*>& keys,
                         const std::vector<const char*>& optionalKeys) const
{
    AnyObject(value, where);
    // The required keys are looked for first, so an object that both lacks a key and has an
    // unknown one is refused for the missing key.
    for (const char* key : keys)
        if (value.find(key) == value.end())
            Fail("chýba položka \"" + Path(where, key) + "\"");
    for (const auto& member : value.items()) {
        const auto named = [&](const char* key) { return member.key() == key; };
        const bool known = std::any_of(keys.begin(), keys.end(), named) ||
                           std::any_of(optionalKeys.begin(), optionalKeys.end(), named);
        // This key comes from the file and not from the code, so it goes through Quoted instead of
        // being put between plain quotes.
        if (!known)
            Fail("neznáma položka " + Quoted(Path(where, member.key())));
    }
}

const TJsonReader::Json& TJsonReader::Member(const Json& object, const char* key,
                                             const std::string& where) const
{
    // The library's find gives end() for a value that is no object, so without this check a wrong
    // type would be reported as a missing member.
    AnyObject(object, where);
    const auto found = object.find(key);
    if (found == object.end())
        Fail("chýba položka \"" + Path(where, key) + "\"");
    return *found;
}

const TJsonReader::Json& TJsonReader::Array(const Json& value, const std::string& path) const
{
    if (!value.is_array())
        Fail("položka \"" + path + "\" nie je zoznam");
    return value;
}

std::string TJsonReader::Text(const Json& value, const std::string& path) const
{
    std::string text = MaybeEmptyText(value, path);
    if (text.empty())
        Fail("položka \"" + path + "\" je prázdna");
    return text;
}

const std::string& TJsonReader::MaybeEmptyText(const Json& value, const std::string& path) const
{
    if (!value.is_string())
        Fail("položka \"" + path + "\" nie je text");
    // A reference into the JSON value, not a copy: it holds only while that value lives unchanged.
    // Text returns a copy instead.
    return value.get_ref<const std::string&>();
}

bool TJsonReader::Bool(const Json& value, const std::string& path) const
{
    if (!value.is_boolean())
        Fail("položka \"" + path + "\" nie je true ani false");
    return value.get<bool>();
}

double TJsonReader::Number(const Json& value, const std::string& path, double low,
                           double high) const
{
    if (!value.is_number())
        Fail("položka \"" + path + "\" nie je číslo");
    const double number = value.get<double>();
    // Written as a negated "within", so that a NaN, which fails both comparisons, is refused too.
    // Whole numbers are also accepted, converted to double.
    if (!(number >= low && number <= high))
        Fail("položka \"" + path + "\" leží mimo rozsahu " + RealToText(low) + " až " +
             RealToText(high));
    return number;
}

double TJsonReader::Positive(const Json& value, const std::string& path, double high) const
{
    // A negative number is already refused here, with the range message; the test below is left
    // with exactly 0, which has its own message.
    const double number = Number(value, path, 0, high);
    if (!(number > 0))
        Fail("položka \"" + path + "\" musí byť väčšia ako 0");
    return number;
}

// An unsigned number too large for 64 signed bits counts as above high.
std::int64_t TJsonReader::Integer(const Json& value, const std::string& path, std::int64_t low,
                                  std::int64_t high) const
{
    if (!value.is_number_integer())
        Fail("položka \"" + path + "\" nie je celé číslo");
    // The comparison is made unsigned, before any conversion. With low -5 and high 100, the value
    // 2^64 - 1 read straight as signed would become -1 and pass; here it becomes 101 and is
    // refused below.
    const std::int64_t n =
        value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
            ? high + 1
            : value.get<std::int64_t>();
    if (n < low || n > high)
        Fail("položka \"" + path + "\" leží mimo rozsahu " + std::to_string(low) + " až " +
             std::to_string(high));
    return n;
}

} // namespace zev
