// dialplate's planes by part: the plane's frame, the named planes and the hour lines of a
// plane, against closed forms worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "named_planes.h"
#include "plane_lines.h"
#include "plane_words.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = kPi / 180.0;

DialRequest planeOf(float declination, long double reclination) {
  DialRequest dial{};
  dial.kind = DialKind::planar;
  dial.declination = declination;
  dial.reclination = reclination;
  dial.stepMinutes = 60;
  dial.sunTime = true;
  return dial;
}

DesignSite siteAt(double latitude) { return {latitude, 0.0f, 0.0f}; }

double dot(SkyVector a, SkyVector b) {
  return static_cast<double>(a.east * b.east + a.north * b.north + a.up * b.up);
}

SkyVector cross(SkyVector a, SkyVector b) {
  return {a.north * b.up - a.up * b.north, a.up * b.east - a.east * b.up,
          a.east * b.north - a.north * b.east};
}

void expectNear(SkyVector got, SkyVector expected, const char* what) {
  EXPECT_NEAR(static_cast<double>(got.east), static_cast<double>(expected.east), 1e-15) << what;
  EXPECT_NEAR(static_cast<double>(got.north), static_cast<double>(expected.north), 1e-15) << what;
  EXPECT_NEAR(static_cast<double>(got.up), static_cast<double>(expected.up), 1e-15) << what;
}

// The face's outward normal from its facing and tilt, by hand: a plane
// facing due south reclining 30 looks south and 30 degrees up.
TEST(PlaneFrame, NormalFromDeclinationAndReclination) {
  const double c30 = std::cos(30 * kRadian), s30 = std::sin(30 * kRadian);
  const double c45 = std::cos(45 * kRadian);
  const struct {
    float declination;
    long double reclination;
    SkyVector normal;
  } rows[] = {
      {0.0f, 0.0L, {0.0L, -1.0L, 0.0L}},     // a south wall
      {90.0f, 0.0L, {-1.0L, 0.0L, 0.0L}},    // a west wall
      {0.0f, 90.0L, {0.0L, 0.0L, 1.0L}},     // level, face up
      {45.0f, -90.0L, {0.0L, 0.0L, -1.0L}},  // a ceiling
      {0.0f, 30.0L, {0.0L, -c30, s30}},      // a roof facing south
      {180.0f, -45.0L, {0.0L, c45, -c45}},   // facing north, leaning forward
      {-90.0f, 30.0L, {c30, 0.0L, s30}},     // facing east, leaning back
  };
  for (const auto& row : rows) {
    const PlateSky sky = plateSkyOf(planeOf(row.declination, row.reclination), siteAt(40.0));
    expectNear(sky.normal, row.normal, "normal");
    // The page's right is level, and right, up and normal a right-handed frame.
    EXPECT_EQ(sky.right.up, 0.0L);
    expectNear(cross(sky.right, sky.up), sky.normal, "right x up");
    EXPECT_NEAR(dot(sky.up, sky.up), 1.0, 1e-15);
  }
}

TEST(NamedPlanes, AtTheLatitude) {
  const struct {
    PlaneName name;
    double latitude;
    DialKind kind;
    float declination;
    long double reclination;
  } rows[] = {
      {PlaneName::polar, 40.0, DialKind::planar, 0.0f, 50.0L},
      {PlaneName::polar, -33.5, DialKind::planar, 180.0f, 56.5L},
      {PlaneName::equatorialUpper, 40.0, DialKind::planar, 180.0f, 40.0L},
      {PlaneName::equatorialLower, 40.0, DialKind::planar, 0.0f, -40.0L},
      {PlaneName::equatorialUpper, -33.5, DialKind::planar, 0.0f, 33.5L},
      {PlaneName::equatorialLower, -33.5, DialKind::planar, 180.0f, -33.5L},
      {PlaneName::east, 40.0, DialKind::vertical, -90.0f, 0.0L},
      {PlaneName::west, -33.5, DialKind::vertical, 90.0f, 0.0L},
  };
  for (const auto& row : rows) {
    DialRequest asked{};
    asked.plane = row.name;
    const DialRequest dial = resolvedPlaneOf(asked, row.latitude);
    EXPECT_EQ(dial.kind, row.kind);
    EXPECT_EQ(dial.declination, row.declination);
    EXPECT_EQ(dial.reclination, row.reclination);
  }
  DialRequest upper{};
  upper.plane = PlaneName::equatorialUpper;
  EXPECT_EQ(otherEquatorialFace(upper, 40.0).plane, PlaneName::equatorialLower);
  EXPECT_EQ(otherEquatorialFace(upper, 40.0).reclination, -40.0L);
}

const PlateLine* lineAt(const PlateGeometry& geometry, int minutes) {
  for (int i = 0; i < geometry.lineCount; ++i) {
    if (geometry.lines[i].minutes == minutes) return &geometry.lines[i];
  }
  return nullptr;
}

// A plane facing south reclining 90 is a level plate: tan X = sin(lat) tan H.
// The compass words of a facing, as the sheet's header gives them.
TEST(PlaneWords, FacingByTheCompass) {
  const struct {
    float declination;
    const char* words;
  } rows[] = {{0.0f, "due S"},        {30.0f, "S 30.00 W"}, {-20.0f, "S 20.00 E"},
              {90.0f, "due W"},       {-90.0f, "due E"},    {120.0f, "N 60.00 W"},
              {-135.0f, "N 45.00 E"}, {180.0f, "due N"},    {-180.0f, "due N"}};
  for (const auto& row : rows) EXPECT_EQ(facingText(row.declination), row.words);
}

TEST(PlaneLines, LevelPlaneIsTheHorizontalDial) {
  auto geometry = std::make_unique<PlateGeometry>();
  ASSERT_EQ(computePlaneLines(planeOf(0.0f, 90.0L), siteAt(40.0), *geometry),
            PlateResult::computed);
  EXPECT_NEAR(static_cast<double>(geometry->styleHeightDegrees), 40.0, 1e-12);
  for (int hours = 1; hours <= 5; ++hours) {
    const PlateLine* line = lineAt(*geometry, -60 * hours);
    ASSERT_NE(line, nullptr);
    const double expected =
        std::atan(std::sin(40 * kRadian) * std::tan(15 * hours * kRadian)) / kRadian;
    EXPECT_NEAR(static_cast<double>(line->tableAngleDegrees), expected, 1e-12) << hours;
  }
  // 9 in the morning: up the page and to the left, 180 - 32.73 clockwise from down.
  EXPECT_NEAR(static_cast<double>(lineAt(*geometry, -180)->directionDegrees),
              180.0 - std::atan(std::sin(40 * kRadian)) / kRadian, 1e-12);
}

// On an equatorial face the style stands square and the lines are 15 degrees apart.
TEST(PlaneLines, EquatorialFaceHasEvenHours) {
  DialRequest asked = planeOf(0.0f, 0.0L);
  asked.plane = PlaneName::equatorialUpper;
  auto geometry = std::make_unique<PlateGeometry>();
  ASSERT_EQ(computePlaneLines(resolvedPlaneOf(asked, 52.0), siteAt(52.0), *geometry),
            PlateResult::computed);
  EXPECT_EQ(geometry->styleHeightDegrees, 90.0L);
  const PlateLine* noon = lineAt(*geometry, 0);
  ASSERT_NE(noon, nullptr);
  for (int i = 0; i < geometry->lineCount; ++i) {
    const PlateLine& line = geometry->lines[i];
    const double apart = std::fmod(
        static_cast<double>(line.directionDegrees - noon->directionDegrees) + 720.0, 360.0);
    EXPECT_NEAR(std::fabs(std::remainder(apart, 15.0)), 0.0, 1e-9) << line.minutes;
    EXPECT_NEAR(std::fabs(static_cast<double>(line.hourAngleDegrees)),
                std::fabs(line.minutes / 4.0), 1e-12);
  }
}

TEST(PlaneLines, PlanesWithoutACentre) {
  auto geometry = std::make_unique<PlateGeometry>();
  // The polar plane at 40: facing south reclining 50 holds the axis, and
  // so does a level plate on the equator: parallel lines, no centre.
  EXPECT_EQ(computePlaneLines(planeOf(0.0f, 50.0L), siteAt(40.0), *geometry),
            PlateResult::computed);
  EXPECT_TRUE(geometry->parallelStyle);
  EXPECT_EQ(computePlaneLines(planeOf(0.0f, 90.0L), siteAt(0.0), *geometry), PlateResult::computed);
  EXPECT_TRUE(geometry->parallelStyle);
  // A ceiling, in either hemisphere.
  EXPECT_EQ(computePlaneLines(planeOf(0.0f, -90.0L), siteAt(40.0), *geometry),
            PlateResult::faceNeverLit);
  EXPECT_EQ(computePlaneLines(planeOf(45.0f, -90.0L), siteAt(-33.9), *geometry),
            PlateResult::faceNeverLit);
  // Just off the polar plane the style rises out of the face.
  EXPECT_EQ(computePlaneLines(planeOf(0.0f, 50.01L), siteAt(40.0), *geometry),
            PlateResult::computed);
  EXPECT_FALSE(geometry->parallelStyle);
}

}  // namespace
