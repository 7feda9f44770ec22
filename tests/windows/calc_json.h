#pragma once

// What the headless calculator prints for the given options, as JSON: the reference the
// window tests compare the windows' figures with.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/calc.h"

namespace zev::test {

inline QJsonObject CalcJson(const std::vector<std::string>& options)
{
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
