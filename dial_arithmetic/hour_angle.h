// The sun's hour angle at a clock time, shifted by the clock correction.
//
// Contract.  Degrees, 15 to the hour, positive before noon, in extended
// precision.
//   correctedHourAngle(-6, hours 8/60 at single width) -> 92.00...
//   correctedHourAngle(0, hours -0) -> +0 (never -0)
// Neither can fault for a correction the site's fields can give.
#pragma once

#include <cstdint>

#include "clock_correction.h"

// ((-hour) + hours) * 15: the negated hour widened exactly, the stored
// single-width correction added, then the product with 15.  The hour is
// negated as an integer, so noon's is +0: with a correction of -0 the sum
// is then -0 + +0 = +0, where a negated +0.0 would give -0.
long double correctedHourAngle(std::int32_t hour, const ClockCorrection& correction);

// The same for a clock time `minutes` from noon, whole hour or not: the
// negated hours are the negated minutes (an integer) over 60, exact for a
// whole hour, so there the angle is correctedHourAngle's to the bit.
long double correctedHourAngleAt(std::int32_t minutes, const ClockCorrection& correction);
