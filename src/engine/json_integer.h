#pragma once

// The one check of a whole number in the JSON files the programs read (rule sets and
// scenarios), with the words of their refusals.

#include <cstdint>
#include <string>

namespace zev {

// The whole number that a JSON value (of nlohmann's json or the scenario reader's own
// type) holds within low .. high. Otherwise calls fail, which throws, with
// "položka "PATH" nie je celé číslo" or "položka "PATH" leží mimo rozsahu LOW až HIGH"; an
// unsigned number too large for 64 signed bits counts as above high.
template <class TJson, class TFail>
std::int64_t CheckedJsonInteger(const TJson& value, const std::string& path, std::int64_t low,
                                std::int64_t high, const TFail& fail)
{
    if (!value.is_number_integer())
        fail("položka \"" + path + "\" nie je celé číslo");
    const std::int64_t n = value.is_number_unsigned() && value.template get<std::uint64_t>() >
                                                             static_cast<std::uint64_t>(high)
                               ? high + 1
                               : value.template get<std::int64_t>();
    if (n < low || n > high)
        fail("položka \"" + path + "\" leží mimo rozsahu " + std::to_string(low) + " až " +
             std::to_string(high));
    return n;
}

} // namespace zev
