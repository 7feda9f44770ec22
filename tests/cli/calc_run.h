#pragma once

// One run of zev-calc inside the test: its exit status and what it printed.

#include "cli/calc.h"

#include <sstream>
#include <string>
#include <vector>

namespace zev::testing {

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

// zev-calc with the arguments (without the program's name).
inline CalcRun Calc(const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    CalcRun run;
    run.status = RunCalc(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

} // namespace zev::testing
