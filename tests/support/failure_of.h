#pragma once

// The message of the zev::Failure that an action throws, for tests of failing paths.

#include "base/failure.h"

#include <string>

namespace zev::testing {

inline constexpr const char* kNoFailure = "(no failure)";

// The message of the Failure the action throws, or kNoFailure.
inline std::string FailureOf(auto&& action)
{
    try {
        action();
    } catch (const Failure& f) {
        return f.what();
    }
    return kNoFailure;
}

} // namespace zev::testing
