// Number texts: the calculators' syntax, and no overflow.
#include "number_reading.h"

#include <fenv.h>

#include <cmath>

#include "number_syntax.h"

bool readNumberText(const char* text, int length, long double& value) {
  long double read = 0.0L;
  feclearexcept(FE_OVERFLOW);
  if (!parseNumber(text, length, read)) return false;
  if (fetestexcept(FE_OVERFLOW) != 0 || !std::isfinite(read)) return false;
  value = read;
  return true;
}
