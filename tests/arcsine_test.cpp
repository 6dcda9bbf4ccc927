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
