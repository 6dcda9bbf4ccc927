// Number texts: the calculators' syntax, the range as typed, and no overflow.
#include "number_reading.h"

#include <fenv.h>

#include <climits>
#include <cmath>

#include "number_syntax.h"
#include "typed_value.h"

// Turns text into a long double through parseNumber and uses the floating-point overflow flag to
// catch an overflow on the way, even if the result ends up finite. The flag is sticky, so it is
// cleared just before parsing; otherwise an earlier overflow would be blamed on this text. The
// range check builds on this but compares the text itself with the bounds.
NumberRead readNumber(const std::string& text, long double& value) {
  // parseNumber counts in int; no number is that long.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return NumberRead::notANumber;
  long double read = 0.0L;
  feclearexcept(FE_OVERFLOW);
  if (!parseNumber(text.data(), static_cast<int>(text.size()), read)) {
    return NumberRead::notANumber;
  }
  if (fetestexcept(FE_OVERFLOW) != 0 || !std::isfinite(read)) return NumberRead::overflows;
  value = read;
  return NumberRead::read;
}

NumberRead readNumberWithin(const std::string& text, long long low, long long high,
                            long double& value) {
  long double read = 0.0L;
  const NumberRead result = readNumber(text, read);
  // Only a syntax refusal ends here; an overflow goes on, because the text can still be compared
  // and outOfRange takes precedence.
  if (result == NumberRead::notANumber) return result;
  // The typed value decides, whatever building the stored one did.
  if (compareTypedValue(text.c_str(), low) < 0 || compareTypedValue(text.c_str(), high) > 0) {
    return NumberRead::outOfRange;
  }
  if (result == NumberRead::read) value = read;
  return result;
}

std::string rangeText(long long low, long long high) {
  return std::to_string(low) + ".." + std::to_string(high);
}

std::string numberProblem(NumberRead read, long long low, long long high) {
  switch (read) {
    case NumberRead::notANumber:
      return "is not a number";
    case NumberRead::outOfRange:
      return "is beyond " + rangeText(low, high);
    case NumberRead::overflows:
      return "overflows the calculators' arithmetic as it is read";
    case NumberRead::read:
      break;
  }
  return "is a number";
}
