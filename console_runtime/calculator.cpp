// Calculators: one row of fixed texts for each.
#include "calculator.h"

namespace {

// Keeps each calculator's fixed texts in one constant table and finds them by a linear search on
// the enumeration value, so the order of the rows need not follow the enumeration. Callers get a
// reference into the table, valid for the whole run.
struct Entry {
  Calculator calculator;
  CalculatorIdentity identity;
};

constexpr Entry kCalculators[] = {
    {Calculator::plumbface,
     {"plumbface", "*------------ Vertical (dec) Dial ------------*",
      "*------------ March 6, 2007 0903 -------------*",
      "the style and hour lines of a vertical sundial on a declining wall",
      ";\ndeclination positive for a wall facing between south and west.\n"}},
    {Calculator::levelface,
     {"levelface", "*------------ Horizontal Dial ------------*",
      "*----------- March 5, 2007 1930 ----------*",
      "the hour lines of a horizontal sundial, uncorrected and corrected", ".\n"}},
    {Calculator::levelsketch,
     {"levelsketch", "*---------------- Horizontal Dial ----------------*",
      "*---------------- January 24, 2014 ---------------*",
      "the hour lines of a horizontal sundial and a picture of its face", ".\n"}},
};

}  // namespace

const CalculatorIdentity& identityOf(Calculator calculator) {
  for (const Entry& entry : kCalculators) {
    if (entry.calculator == calculator) return entry.identity;
  }
  // Reached only for a value that no row carries; it then gets the first row's texts, so the
  // reference is bound in every case.
  return kCalculators[0].identity;
}
