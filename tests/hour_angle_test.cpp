// The corrected hour angle of whole hours and of any clock time agree to the bit.
#include "hour_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

bool sameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;  // the 80 bits, sign of zero included
}

TEST(CorrectedHourAngle, ClockMinutesGiveTheTablesAnglesAtWholeHours) {
  // -0: noon's negated hour is +0, so noon's angle is +0 (a negated +0.0
  // would make it -0).
  for (const float hours : {-0.0f, 0.0f, 8.0f / 60.0f, -20.0f / 60.0f, 1.0f, -6.0f, 12.5f}) {
    const ClockCorrection correction{static_cast<long double>(hours) * 60.0L, hours};
    for (std::int32_t hour = -12; hour < 12; ++hour) {
      const long double table = correctedHourAngle(hour, correction);
      const long double clock = correctedHourAngleAt(hour * 60, correction);
      EXPECT_TRUE(sameBits(table, clock)) << "hour " << hour << ", correction " << hours;
    }
  }
  const ClockCorrection minusZero{-0.0L, -0.0f};
  EXPECT_FALSE(std::signbit(correctedHourAngle(0, minusZero)));
  EXPECT_FALSE(std::signbit(correctedHourAngleAt(0, minusZero)));
  // A quarter past: (-0.25 + 0) * 15.
  EXPECT_EQ(correctedHourAngleAt(15, ClockCorrection{}), -3.75L);
}

}  // namespace
