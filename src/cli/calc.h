#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zev {

// The headless calculator: runs the start-up, the typed fields, the confirmed periods and
// one recalculation with one computation of a result window, and prints the results.
// Returns the exit status: 0 done, 1 the program reported a failure, 2 a wrong option.
int RunCalc(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace zev
