// Angle arithmetic: the extended pi and the signs it gives at right angles.
#include "angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "number_text.h"

namespace {

std::string twoDecimals(long double value) {
  return formatFixed(value, 6, 2, Precision::extendedWidth).chars;
}

TEST(Angles, PiIsTheNearestExtendedValue) {
  std::uint64_t significand = 0;
  std::uint16_t exponent = 0;
  const long double pi = kPi;
  std::memcpy(&significand, &pi, sizeof significand);
  std::memcpy(&exponent, reinterpret_cast<const char*>(&pi) + 8, sizeof exponent);
  EXPECT_EQ(significand, 0xC90FDAA22168C235u);
  EXPECT_EQ(exponent, 0x4000u);
}

TEST(Angles, TangentOfRightAnglesHasTheExtendedSigns) {
  const long double up = tangent(degreesToRadians(90.0L));
  const long double down = tangent(degreesToRadians(-90.0L));
  EXPECT_LT(up, -3e19L);
  EXPECT_GT(up, -5e19L);
  EXPECT_GT(down, 3e19L);
  EXPECT_LT(down, 5e19L);
  EXPECT_EQ(twoDecimals(radiansToDegrees(arctangent(up))), "-90.00");
  EXPECT_EQ(twoDecimals(radiansToDegrees(arctangent(down))), " 90.00");
}

TEST(Angles, ZerosKeepTheirSign) {
  EXPECT_EQ(degreesToRadians(0.0L), 0.0L);
  EXPECT_FALSE(std::signbit(degreesToRadians(0.0L)));
  EXPECT_TRUE(std::signbit(degreesToRadians(-0.0L)));
  EXPECT_EQ(tangent(0.0L), 0.0L);
  EXPECT_FALSE(std::signbit(tangent(0.0L)));
  EXPECT_TRUE(std::signbit(tangent(-0.0L)));
  EXPECT_TRUE(std::signbit(arctangent(-0.0L)));
  EXPECT_TRUE(std::signbit(radiansToDegrees(-0.0L)));
}

// levelface's uncorrected rows after noon are those before it with the signs
// turned, to the last bit: the platform's tangent is odd at the hour angles
// -15 h.
TEST(Angles, TangentIsOddToTheBitAtTheUncorrectedHourAngles) {
  for (int hour = 1; hour <= 6; ++hour) {
    const long double morning = tangent(degreesToRadians(static_cast<long double>(hour * 15)));
    const long double afternoon = tangent(degreesToRadians(static_cast<long double>(-hour * 15)));
    const long double negated = -morning;
    ASSERT_EQ(std::memcmp(&negated, &afternoon, 10), 0) << hour;
  }
}

TEST(Angles, TangentAgreesWithThePlatformsOwnTangent) {
  // Every quarter degree of hour angle over two turns, and far beyond: the
  // quotient of the sine and cosine (each within an ulp of the true value,
  // then rounded once more) and the platform's tanl (within an ulp, by
  // another method) lie within 3.5 units of the last place of each other.
  constexpr long double kUlpsAllowed = 4.0L;
  for (int quarter = -2880; quarter <= 2880; ++quarter) {
    for (const long double scale : {1.0L, 1e6L}) {
      const long double x = degreesToRadians(quarter * 0.25L * scale);
      const long double expected = tanl(x);
      const long double got = tangent(x);
      const long double ulp = std::nextafter(std::fabs(expected), HUGE_VALL) - std::fabs(expected);
      ASSERT_LE(std::fabs(got - expected), kUlpsAllowed * ulp) << static_cast<double>(x);
    }
  }
}

TEST(Angles, KnownValues) {
  EXPECT_EQ(twoDecimals(radiansToDegrees(arctangent(1.0L))), " 45.00");
  EXPECT_EQ(twoDecimals(radiansToDegrees(arctangent(-1.0L))), "-45.00");
  EXPECT_EQ(twoDecimals(tangent(degreesToRadians(45.0L))), "  1.00");
  EXPECT_EQ(twoDecimals(sine(degreesToRadians(30.0L))), "  0.50");
  EXPECT_EQ(twoDecimals(cosine(degreesToRadians(60.0L))), "  0.50");
  // The conversions round their quotient first: 180 * (pi / 180) need not be pi.
  EXPECT_EQ(degreesToRadians(180.0L), 180.0L * (kPi / 180.0L));
}

}  // namespace
