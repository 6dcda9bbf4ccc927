// The arcsine of the vertical dial's style height, with its own argument check.
//
// Contract.  arcsine(x) for |x| <= 1, in radians from -pi/2 to pi/2:
//   |x| < 0.5: arctangent(x / sqrt(1 - x^2))
//   otherwise: (pi * 0.5 - arctangent(sqrt(1 / x^2 - 1))) * sign(x)
// Any other x ends the run with the failure "Invalid argument", which has no
// chain of routines.
#pragma once

long double arcsine(long double x);
