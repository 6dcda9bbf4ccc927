// arcsine through the arctangent, as the style height needs it.
#include "arcsine.h"

#include <cmath>

#include "angles.h"

namespace {

constexpr long double kHalf = 0.5L;

long double signOf(long double x) {
  if (x > 0.0L) return 1.0L;
  if (x < 0.0L) return -1.0L;
  return 0.0L;
}

}  // namespace

bool arcsine(long double x, long double& radians) {
  if (!(fabsl(x) <= 1.0L)) return false;
  if (fabsl(x) < kHalf) {
    radians = arctangent(x / squareRoot(1.0L - x * x));
  } else {
    radians = (kPi * kHalf - arctangent(squareRoot(1.0L / (x * x) - 1.0L))) * signOf(x);
  }
  return true;
}
