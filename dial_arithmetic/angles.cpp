// Angle arithmetic: conversions, tangent and the platform's extended functions.
#include "angles.h"

#include <cmath>

namespace {

constexpr long double kRadiansPerDegree = kPi / kHalfTurnDegrees;
constexpr long double kDegreesPerRadian = kHalfTurnDegrees / kPi;

}  // namespace

long double degreesToRadians(long double degrees) { return degrees * kRadiansPerDegree; }

long double radiansToDegrees(long double radians) { return radians * kDegreesPerRadian; }

long double tangent(long double radians) {
  // Both at once: one argument reduction serves the two, and the platform's
  // sincosl gives the bits of its sinl and cosl (angles_test holds it to that).
  long double s = 0.0L;
  long double c = 0.0L;
  sincosl(radians, &s, &c);
  return s / c;
}

long double sine(long double radians) { return sinl(radians); }

long double cosine(long double radians) { return cosl(radians); }

long double arctangent(long double q) { return atan2l(q, 1.0L); }

long double squareRoot(long double x) { return sqrtl(x); }
