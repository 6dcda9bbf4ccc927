// arcsine through the arctangent, as the style height needs it.
#include "arcsine.h"

#include <cmath>

#include "angles.h"
#include "failure_report.h"

namespace {

constexpr long double kHalf = 0.5L;

long double signOf(long double x) {
  if (x > 0.0L) return 1.0L;
  if (x < 0.0L) return -1.0L;
  return 0.0L;
}

}  // namespace

long double arcsine(long double x) {
  if (!(fabsl(x) <= 1.0L)) failInvalidArgument();
  if (fabsl(x) < kHalf) return arctangent(x / squareRoot(1.0L - x * x));
  return (kPi * kHalf - arctangent(squareRoot(1.0L / (x * x) - 1.0L))) * signOf(x);
}
