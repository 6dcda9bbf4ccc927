// The arcsine of the vertical dial's style height, with its own argument check.
//
// Contract.  arcsine(x, radians) for |x| <= 1 stores the arcsine, from -pi/2
// to pi/2, and gives true:
//   |x| < 0.5: arctangent(x / sqrt(1 - x^2))
//   otherwise: (pi * 0.5 - arctangent(sqrt(1 / x^2 - 1))) * sign(x)
//   arcsine(0.5) -> pi/6;  arcsine(-1) -> -pi/2
// Any other x (a NaN too) gives false and stores nothing: the caller decides
// what the failure means (the calculators end the run with "Invalid
// argument").
#pragma once

bool arcsine(long double x, long double& radians);
