/*
 * Hands the command-line arguments and standard streams to RunCalc, returning its status.
 */
#include "cli/calc.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return zev::RunCalc(arguments, std::cout, std::cerr);
}
