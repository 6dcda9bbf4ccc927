// The vertical dial's co-latitude: 90 - latitude, rounded once to double width.
#include <gtest/gtest.h>

#include <cmath>

#include "hour_line_angles.h"

namespace {

struct CoLatitudeCase {
  double latitude;
  double expected;  // the exact difference rounded once to double, as a bit pattern
  const char* why;
};

TEST(CoLatitude, NinetyLessTheLatitudeAtDoubleWidth) {
  // Each difference is exact in extended precision, so the store to double
  // is its only rounding.  The first rows are not single-width values: a
  // co-latitude stored at single width would lose their last bits.
  const CoLatitudeCase rows[] = {
      {49.874999999, 0x1.41000000225c1p+5, "40.125000001: 40.125 at single width, a halfway"},
      {0.1, 0x1.679999999999ap+6, "89.9, rounded at double width"},
      {-33.9, 0x1.ef9999999999ap+6, "123.9, south of the equator"},
      {40.1, 0x1.8f33333333333p+5, "49.9, exact: one binade"},
      {-89.5, 179.5, "beyond 90"},
      {90.0, 0.0, "the pole"},
      {-0.0, 90.0, "a negative zero"},
  };
  for (const CoLatitudeCase& row : rows) {
    EXPECT_EQ(coLatitudeOf(row.latitude), row.expected) << row.why;
  }
  EXPECT_NE(static_cast<double>(static_cast<float>(rows[0].expected)), rows[0].expected);
  EXPECT_FALSE(std::signbit(coLatitudeOf(90.0)));
}

}  // namespace
