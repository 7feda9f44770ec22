#pragma once

// The currency that amounts carry when no rule set names one.

namespace zev {

// The currency of the program's first rules: the default of every record and money text
// that is written before, or without, a rule set.
inline constexpr const char* kDefaultCurrency = "Sk";

} // namespace zev
