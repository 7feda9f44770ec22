/*
 * Runs the calculator's command in-process with JSON output forced on and returns the parsed
 * object, so that window tests can compare their texts with its numbers.
 */
#include "result_windows_harness.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/calc.h"

namespace zev::test {

QJsonObject CalcJson(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = options;
    arguments.push_back("--format");
    arguments.push_back("json");
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCalc(arguments, out, err);
    EXPECT_EQ(status, 0) << err.str();
    return QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
}

} // namespace zev::test
