// The wall's declination from the sun's azimuth and the board's angle, in both hemispheres.
#include "wall_declination.h"

#include <gtest/gtest.h>

namespace {

// Each row is a wall that faces azimuth F (degrees from north through east)
// and a sun in front of it: the angle on the board is the sun's azimuth less
// F, and the declination F - 180, as plumbface takes it.
struct Row {
  const char* what;
  double sunAzimuth;
  double angle;
  double declination;
};

const Row kRows[] = {
    // The three worked examples.
    {"a south wall, the sun at 200", 200.0, 20.0, 0.0},
    {"a wall facing S 30 W, the sun straight in front", 210.0, 0.0, 30.0},
    {"a north wall in the southern summer, the sun at 10", 10.0, 10.0, 180.0},
    // Northern hemisphere: the sun goes east, south, west.
    {"a south wall in the morning: the shadow turns anticlockwise", 150.0, -30.0, 0.0},
    {"a wall facing S 45 E, the morning sun", 100.0, -35.0, -45.0},
    {"an east wall at sunrise", 60.0, -30.0, -90.0},
    {"a west wall in the evening", 300.0, 30.0, 90.0},
    {"a wall facing N 20 W in a summer evening", 315.0, -25.0, 160.0},
    // Southern hemisphere: the sun goes east, north, west.
    {"a north wall in the morning", 40.0, 40.0, 180.0},
    {"a wall facing N 30 E, the noon sun", 0.0, -30.0, -150.0},
    {"a wall facing N 30 E, the morning sun", 60.0, 30.0, -150.0},
    {"a wall facing N 30 W, the afternoon sun", 300.0, -30.0, 150.0},
    {"an east wall, the sun low in the north-east", 50.0, -40.0, -90.0},
    // The seam at due north, from either side.
    {"just west of north", 359.0, 0.0, 179.0},
    {"just east of north", 1.0, 0.0, -179.0},
    {"due north, from the west side of the board", 350.0, -10.0, 180.0},
    {"due north, from the east side of the board", 10.0, 10.0, 180.0},
};

TEST(WallDeclination, TheSunLessTheAngleFromDueSouth) {
  for (const Row& row : kRows) {
    EXPECT_NEAR(wallDeclination(row.sunAzimuth, row.angle), row.declination, 1e-12) << row.what;
  }
}

TEST(WallDeclination, HalfTurnsWrapIntoTheOpenLowerEnd) {
  const struct {
    double in, out;
  } rows[] = {{180.0, 180.0},  {-180.0, 180.0}, {540.0, 180.0}, {-540.0, 180.0},  {181.0, -179.0},
              {-181.0, 179.0}, {360.0, 0.0},    {-0.0, 0.0},    {269.99, -90.01}, {-269.99, 90.01}};
  for (const auto& row : rows) {
    EXPECT_NEAR(wrapHalfTurn(row.in), row.out, 1e-12) << row.in;
    EXPECT_GT(wrapHalfTurn(row.in), -180.0) << row.in;
    EXPECT_LE(wrapHalfTurn(row.in), 180.0) << row.in;
  }
}

}  // namespace
