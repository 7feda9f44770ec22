#pragma once

#include <stdexcept>
#include <string>

namespace zev {

// The one failure of the program: it carries the exact message the user sees.
// Handlers stop where it is thrown; the toolkit reports it once.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

} // namespace zev
