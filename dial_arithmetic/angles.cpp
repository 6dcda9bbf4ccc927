// Angle arithmetic: conversions, tangent and the platform's extended functions.
#include "angles.h"

#include <cmath>

namespace {

// Fixed at compile time, so the rounding mode set at run time never alters either factor.
constexpr long double kRadiansPerDegree = kPi / kHalfTurnDegrees;
constexpr long double kDegreesPerRadian = kHalfTurnDegrees / kPi;

}  // namespace

long double degreesToRadians(long double degrees) { return degrees * kRadiansPerDegree; }

long double radiansToDegrees(long double radians) { return radians * kDegreesPerRadian; }

long double tangent(long double radians) { return sinl(radians) / cosl(radians); }

long double sine(long double radians) { return sinl(radians); }

long double cosine(long double radians) { return cosl(radians); }

// An infinite q gives plus or minus pi/2, so styleDistance gets 90 degrees either way at latitude
// 0.
long double arctangent(long double q) { return atan2l(q, 1.0L); }

// A negative x has no root; arcsine's range check keeps its arguments at zero or above.
long double squareRoot(long double x) { return sqrtl(x); }
