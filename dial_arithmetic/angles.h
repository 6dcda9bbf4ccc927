// Angle arithmetic shared by the calculators, all in extended precision.
//
// Contract.  Angles are in degrees everywhere but between a conversion and the
// trigonometric step that uses it.  pi is the extended value nearest to the
// true pi (significand 0xC90FDAA22168C235), about 5.0e-20 above it, so
//
//   tangent(degreesToRadians(90))  -> about -3.99e19 (negative)
//   tangent(degreesToRadians(-90)) -> about +3.99e19
//   radiansToDegrees(arctangent(1)) -> 45.000...
//
// The cosine of an extended argument is never exactly zero, so tangent never
// divides by zero; it is zero only for a zero argument, whose sign it keeps.
// A fault in any step (with the traps armed) ends the run.
#pragma once

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kHalfTurnDegrees = 180.0L;

// x * (pi / 180): the quotient is rounded first, then multiplied.
long double degreesToRadians(long double degrees);

// x * (180 / pi): the quotient is rounded first, then multiplied.
long double radiansToDegrees(long double radians);

// sine(x) / cosine(x), both computed and then divided.
long double tangent(long double radians);

long double sine(long double radians);
long double cosine(long double radians);

// The principal arctangent, as the two-argument arctangent of q over 1.
long double arctangent(long double q);

long double squareRoot(long double x);
