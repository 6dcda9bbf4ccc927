// Precision classes of the values the calculators print, and their digit budgets.
#pragma once

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculators compute in the 80-bit extended format");

// The width a real is stored at.  It fixes how many digits its text carries.
// (In this order: digitBudget looks the class up by it.)
enum class Precision { singleWidth, doubleWidth, extendedWidth };

struct DigitBudget {
  int digits;             // P: significant digits a text may carry
  long double tolerance;  // t: how near a power of ten counts as reaching it
  int exponentDigits;     // minimum digits of the exponent in exponent form
  int exponentLength;     // L: length of the exponent form
};

// single: 10, 1e-9, 2, 16; double: 16, 1e-15, 3, 23; extended: 17, 1e-16, 4, 25.
const DigitBudget& digitBudget(Precision precision);

// The exponent form: sign or blank, a digit, the point, P - 1 digits, "E",
// the exponent's sign and its digits.
constexpr int exponentFormLength(const DigitBudget& budget) {
  return 1 + 1 + 1 + (budget.digits - 1) + 1 + 1 + budget.exponentDigits;
}
