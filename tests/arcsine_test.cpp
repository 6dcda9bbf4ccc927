// plumbface's arcsine: its two formulas and its own argument check.
#include "arcsine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "angles.h"
#include "number_text.h"

namespace {

std::string degreesText(long double x) {
  long double radians = 0.0L;
  if (!arcsine(x, radians)) return "refused";
  return formatFixed(radiansToDegrees(radians), 0, 2, Precision::extendedWidth).chars;
}

TEST(Arcsine, BothBranches) {
  const struct {
    long double x;
    const char* degrees;
  } rows[] = {{0.0L, "0.00"},    {0.25L, "14.48"},  {0.4999L, "29.99"},
              {0.5L, "30.00"},   {0.75L, "48.59"},  {1.0L, "90.00"},
              {-1.0L, "-90.00"}, {-0.5L, "-30.00"}, {-0.25L, "-14.48"}};
  for (const auto& row : rows)
    EXPECT_EQ(degreesText(row.x), row.degrees) << static_cast<double>(row.x);
}

// Results of the independent model (every step an exact rational rounded to
// 64 bits, the arctangent correctly rounded), at arguments where the other
// branch's formula gives a neighbour: each row holds the branch to its bound,
// 0.5.  None lies within 0.3 of a unit of the last place of a rounding
// point, where the platform's arctangent could decide otherwise.
TEST(Arcsine, EachBranchToTheBit) {
  const struct {
    long double x;
    long double radians;
    const char* why;
  } rows[] = {
      {0xF5C28F5C28F5C28Fp-65L, 0x802AE8405DB1A169p-64L, "0.48: the quotient's arctangent"},
      {0xFE76C8B439581062p-65L, 0x8527C5A92BC87A17p-64L, "0.497: just below the bound"},
      {0xE666666666666666p-65L, 0xEEFBDDD43A9E63E5p-65L, "0.45"},
      {0x80C49BA5E353F7CFp-64L, 0x86EDD2167E16E89Ep-64L, "0.503: just above, pi/2 less"},
      {0x9A1CAC083126E979p-64L, 0xA5607B93ED6B8086p-64L, "0.602"},
      {0xC10624DD2F1A9FBEp-64L, 0xDAA84AA3CE62A874p-64L, "0.754"},
      {0xE2D0E5604189374Cp-64L, 0x8B58C269C85E9144p-63L, "0.886"},
      {-0xBC28F5C28F5C28F6p-64L, -0xD35EE4403B212D93p-64L, "-0.735: the sign"},
  };
  for (const auto& row : rows) {
    long double radians = 0.0L;
    ASSERT_TRUE(arcsine(row.x, radians)) << row.why;
    EXPECT_EQ(radians, row.radians) << row.why;
  }
}

TEST(Arcsine, ArgumentsBeyondOneAreRefusedWithoutAResult) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  for (const long double x :
       {1.0000001L, -1.0000001L, -2.0L, nan, std::numeric_limits<long double>::infinity()}) {
    long double radians = 12.5L;
    EXPECT_FALSE(arcsine(x, radians)) << static_cast<double>(x);
    EXPECT_EQ(radians, 12.5L) << "a refused argument stores nothing";
  }
  // The largest magnitude below one is still in range.
  long double radians = 0.0L;
  EXPECT_TRUE(arcsine(std::nextafter(1.0L, 0.0L), radians));
}

}  // namespace
