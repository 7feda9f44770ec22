#pragma once

// Amounts as the result windows write them.

#include "base/currency.h"

#include <string>

namespace zev {

// base multiplied by itself n times, starting from 1.
double IntegerPower(int n, double base);

// Whole units, digit groups of three separated by spaces, then the currency ("Sk", "€"):
// "7 Sk", "-42 Sk", "1 000  Sk" (two spaces before the currency from four digits on).
// An amount whose rounded value does not fit 64 bits fails with "Floating point overflow".
std::string MoneyText(double amount, const std::string& currency = kDefaultCurrency);

} // namespace zev
