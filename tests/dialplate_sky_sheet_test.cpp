// dialplate's sky and sheet by part: hour lines, date lines, a thick gnomon's faces, the sheet's
// plan and the dial face, against closed forms worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "date_lines.h"
#include "face_drawing.h"
#include "gnomon_cut.h"
#include "gnomon_faces.h"
#include "hour_lines.h"
#include "line_layout.h"
#include "mean_time_lines.h"
#include "parallel_lines.h"
#include "sheet_plan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = kPi / 180.0;
constexpr double kObliquityDegrees = 23.44;
// The sheet's plan as the tests name it (dialplate_support.py): the margin, the header's
// height, the footer's (the gnomon's row, then the scale bar's), the gnomon's row, the
// cross's column and the triangle's inset in its part of the row.
constexpr double kPlanMargin = 10.0;
constexpr double kPlanHeader = 28.0;
constexpr double kPlanFooter = 66.0;
constexpr double kPlanGnomonRow = 50.0;
constexpr double kPlanCrossColumn = 60.0;
constexpr double kPlanInset = 4.0;
constexpr Sheet kA4{210.0L, 297.0L};

double tanDegrees(double x) { return std::tan(x * kRadian); }
double atanDegrees(double x) { return std::atan(x) / kRadian; }

DialRequest dialOf(DialKind kind, float declination) {
  DialRequest dial{};
  dial.kind = kind;
  dial.declination = declination;
  dial.stepMinutes = 60;
  return dial;
}

// Longitude on the meridian: no correction, clock time is sun time.
DesignSite siteAt(double latitude) { return {latitude, 0.0f, 0.0f}; }

// PlateGeometry holds a day's lines: too large for the stack of every test.
std::unique_ptr<PlateGeometry> geometryOf(const DialRequest& dial, const DesignSite& site) {
  auto geometry = std::make_unique<PlateGeometry>();
  EXPECT_EQ(computePlate(dial, site, *geometry), PlateResult::computed);
  return geometry;
}

const PlateLine* lineAt(const PlateGeometry& geometry, int minutes) {
  for (int i = 0; i < geometry.lineCount; ++i) {
    if (geometry.lines[i].minutes == minutes) return &geometry.lines[i];
  }
  return nullptr;
}

// The sun's direction in east, north, up at hour angle H (positive before
// noon) and declination d: the textbook transformation from the equator to
// the horizon.
struct Enu {
  double east, north, up;
};

Enu sunAt(double latitude, double hourAngle, double declination) {
  const double f = latitude * kRadian, h = hourAngle * kRadian, d = declination * kRadian;
  return {std::cos(d) * std::sin(h),
          std::sin(d) * std::cos(f) - std::cos(d) * std::cos(h) * std::sin(f),
          std::sin(d) * std::sin(f) + std::cos(d) * std::cos(h) * std::cos(f)};
}

double foldedTurn(double degrees) {
  const double folded = std::fmod(degrees, 360.0);
  return folded < 0.0 ? folded + 360.0 : folded;
}

// The style's shadow direction, by the shadow of a point of the style: on a
// level plate in the north (drawn with north up) clockwise from north; on a
// south wall (seen from in front, east to the right) clockwise from straight
// down.  The style points at the pole that stands over the plate.
double styleShadowDirection(DialKind kind, double latitude, double hourAngle, double declination) {
  const Enu s = sunAt(latitude, hourAngle, declination);
  const double f = latitude * kRadian;
  if (kind == DialKind::horizontal) {
    // Style (0, cos f, sin f); its point at length 1 falls on the plate here.
    const double east = -s.east * std::sin(f) / s.up;
    const double north = std::cos(f) - s.north * std::sin(f) / s.up;
    return foldedTurn(std::atan2(east, north) / kRadian);
  }
  // Style toward the south pole, (0, -cos f, -sin f); the wall's outward normal is south.
  const double out = -s.north;
  const double east = -s.east * std::cos(f) / out;
  const double up = -std::sin(f) - s.up * std::cos(f) / out;
  return foldedTurn(std::atan2(-east, -up) / kRadian);
}

// The solar declination within the year's that lights the plate best at an
// hour angle: the sun highest over both the horizon and the plate.
double litDeclination(DialKind kind, double latitude, double hourAngle) {
  double best = 0.0, bestLight = -2.0;
  for (int k = -100; k <= 100; ++k) {
    const double d = kObliquityDegrees * k / 100.0;
    const Enu s = sunAt(latitude, hourAngle, d);
    const double light = kind == DialKind::horizontal ? s.up : std::fmin(s.up, -s.north);
    if (light > bestLight) {
      bestLight = light;
      best = d;
    }
  }
  return best;
}

// --- hour_lines ------------------------------------------------------------

struct HourLineRow {
  DialKind kind;
  double latitude;
  int minutes;
  double tableAngle;  // degrees, from the closed form
};

// tan X = sin(lat) tan H on a level plate, tan X = cos(lat) tan H on a south
// wall; the header's example first.
constexpr double kH45 = 1.0;  // tan 45 degrees, 9 hours from noon
const HourLineRow kHourLineRows[] = {
    {DialKind::horizontal, 40.0, -180, atanDegrees(std::sin(40.0 * kRadian) * kH45)},
    {DialKind::horizontal, 40.0, 180, -atanDegrees(std::sin(40.0 * kRadian) * kH45)},
    {DialKind::horizontal, 40.0, 0, 0.0},
    {DialKind::horizontal, 40.0, -60, atanDegrees(std::sin(40.0 * kRadian) * tanDegrees(15.0))},
    {DialKind::horizontal, 60.0, -300, atanDegrees(std::sin(60.0 * kRadian) * tanDegrees(75.0))},
    {DialKind::vertical, 51.5, -180, atanDegrees(std::cos(51.5 * kRadian) * kH45)},
    {DialKind::vertical, 51.5, 120, -atanDegrees(std::cos(51.5 * kRadian) * tanDegrees(30.0))},
    {DialKind::vertical, 30.0, -300, atanDegrees(std::cos(30.0 * kRadian) * tanDegrees(75.0))},
};

TEST(HourLines, TableAnglesOfTheClosedForms) {
  for (const HourLineRow& row : kHourLineRows) {
    const auto geometry = geometryOf(dialOf(row.kind, 0.0f), siteAt(row.latitude));
    const PlateLine* line = lineAt(*geometry, row.minutes);
    ASSERT_NE(line, nullptr) << row.latitude << " " << row.minutes;
    EXPECT_NEAR(static_cast<double>(line->hourAngleDegrees), -row.minutes / 4.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(line->tableAngleDegrees), row.tableAngle, 1e-9)
        << row.latitude << " " << row.minutes;
    // The shadow of the style itself, on a day the sun lights the face at that hour.
    const double hourAngle = -row.minutes / 4.0;
    const double direction = styleShadowDirection(
        row.kind, row.latitude, hourAngle, litDeclination(row.kind, row.latitude, hourAngle));
    EXPECT_NEAR(static_cast<double>(line->directionDegrees), direction, 1e-9)
        << row.latitude << " " << row.minutes;
  }
}

TEST(HourLines, TheHeadersExampleOfALevelPlate) {
  const auto geometry = geometryOf(dialOf(DialKind::horizontal, 0.0f), siteAt(40.0));
  const PlateLine* nine = lineAt(*geometry, -180);
  ASSERT_NE(nine, nullptr);
  EXPECT_NEAR(static_cast<double>(nine->tableAngleDegrees), 32.73, 0.005);
  EXPECT_NEAR(static_cast<double>(nine->directionDegrees), 327.27, 0.005);
  EXPECT_NE(lineAt(*geometry, -420), nullptr);  // 5 in the morning: the June sun is up
  EXPECT_EQ(lineAt(*geometry, -720), nullptr);  // midnight: never
  // Up at 5 on 21 June, H = 105 (sin 23.44 sin 40 > -cos 105 cos 23.44 cos 40): the shadow
  // falls to the south of west, past the 6 o'clock line.
  const double five = styleShadowDirection(DialKind::horizontal, 40.0, 105.0, kObliquityDegrees);
  EXPECT_NEAR(static_cast<double>(lineAt(*geometry, -420)->directionDegrees), five, 1e-9);
  EXPECT_GT(five, 180.0);
}

struct StyleRow {
  DialKind kind;
  double latitude;
  float declination;
  double styleHeight, styleDistance, substyleDirection;  // degrees
};

// A level plate's style stands at the latitude, a south wall's at the
// co-latitude, both over a substyle on the noon line; a wall declining 90 is
// refused below.
const StyleRow kStyleRows[] = {
    {DialKind::horizontal, 40.0, 0.0f, 40.0, 0.0, 0.0},
    {DialKind::horizontal, -33.87, 0.0f, 33.87, 0.0, 0.0},
    {DialKind::vertical, 51.5, 0.0f, 38.5, 0.0, 0.0},
    {DialKind::vertical, 0.0, 0.0f, 90.0, 0.0, 0.0},
};

TEST(HourLines, StyleOfTheClosedForms) {
  for (const StyleRow& row : kStyleRows) {
    const auto geometry = geometryOf(dialOf(row.kind, row.declination), siteAt(row.latitude));
    EXPECT_NEAR(static_cast<double>(geometry->styleHeightDegrees), row.styleHeight, 1e-5)
        << row.latitude;
    EXPECT_NEAR(static_cast<double>(geometry->styleDistanceDegrees), row.styleDistance, 1e-12);
    EXPECT_NEAR(static_cast<double>(geometry->substyleDirectionDegrees), row.substyleDirection,
                1e-12);
  }
}

// 2 degrees west of the meridian, the sun at 12:00 on the clock is still 2 degrees short of
// the site's noon: 8 minutes of correction, and the noon line's hour angle +2 (to the
// single width at which the tables keep the correction's hours).
TEST(HourLines, ClockTimeCorrectedByTheLongitude) {
  const DesignSite site{40.0, 122.0f, 120.0f};
  DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  auto geometry = geometryOf(dial, site);
  EXPECT_EQ(static_cast<double>(geometry->correction.minutes), 8.0);
  EXPECT_NEAR(static_cast<double>(lineAt(*geometry, 0)->hourAngleDegrees), 2.0, 15.0 * 1e-7);
  dial.sunTime = true;
  geometry = geometryOf(dial, site);
  EXPECT_EQ(static_cast<double>(geometry->correction.minutes), 0.0);
  EXPECT_EQ(static_cast<double>(lineAt(*geometry, 0)->hourAngleDegrees), 0.0);
}

// The style in the plate: a level plate on the equator, a wall at a pole or
// facing east or west, each with the hour angle t from its substyle's hour
// (the sun square to the face) as the classic constructions give it: H on
// the equator's level plate, H + D on a wall at the north pole (e.n =
// cos(H + D)), H -+ 90 on an east or west wall (e.n = +-sin H).
struct InPlaneRow {
  DialKind kind;
  double latitude;
  float declination;
  double substyleHour;  // degrees of hour angle: t = H - substyleHour
};

const InPlaneRow kInPlaneRows[] = {
    {DialKind::horizontal, 0.0, 0.0f, 0.0},   {DialKind::vertical, 90.0, 0.0f, 0.0},
    {DialKind::vertical, 90.0, 30.0f, -30.0}, {DialKind::vertical, -90.0, 30.0f, -150.0},
    {DialKind::vertical, 40.0, 90.0f, -90.0}, {DialKind::vertical, 40.0, -90.0f, 90.0},
    {DialKind::vertical, -35.0, -90.0f, 90.0}};

TEST(HourLines, StyleInThePlateDrawsParallelLines) {
  for (const InPlaneRow& row : kInPlaneRows) {
    auto geometry = std::make_unique<PlateGeometry>();
    ASSERT_EQ(computePlate(dialOf(row.kind, row.declination), siteAt(row.latitude), *geometry),
              PlateResult::computed)
        << row.latitude << " " << row.declination;
    EXPECT_TRUE(geometry->parallelStyle);
    EXPECT_EQ(geometry->styleHeightDegrees, 0.0L);
    ASSERT_GT(geometry->lineCount, 3);
    for (int i = 0; i < geometry->lineCount; ++i) {
      const PlateLine& line = geometry->lines[i];
      EXPECT_EQ(line.directionDegrees, geometry->substyleDirectionDegrees);
      // |offset| = |tan t|: the sign is the side, which the vector tests check.
      const double t = static_cast<double>(line.hourAngleDegrees) - row.substyleHour;
      EXPECT_NEAR(std::fabs(static_cast<double>(line.offsetPerHeight)), std::fabs(tanDegrees(t)),
                  1e-9)
          << row.latitude << " " << row.declination << " M " << line.minutes;
      // No line nearer grazing than kLowestSun: |t| <= 80 degrees.
      EXPECT_LE(std::fabs(std::remainder(t, 360.0)), 80.0 + 1e-9);
    }
  }
}

// An east wall at latitude 50, sun time: o = cot H (e.n = sin H, e.q = -cos H).
struct OffsetRow {
  long double hourAngle;
  bool lit;
  double offset;
};

const OffsetRow kEastWallOffsets[] = {
    {90.0L, true, 0.0},          // the sun square to the wall: the substyle
    {45.0L, true, 1.0},          // 9 in the morning
    {15.0L, true, 3.7320508},    // 11: cot 15 = 2 + sqrt 3
    {120.0L, true, -0.5773503},  // 4: up in June
    {0.0L, false, 0.0},          // noon: the sun along the wall
    {-30.0L, false, 0.0},        // the afternoon: behind it
    {160.0L, false, 0.0},        // 1 in the morning: below the horizon all year
};

TEST(ParallelLines, OffsetsOfAnEastWall) {
  const PlateSky sky = plateSkyOf(dialOf(DialKind::vertical, -90.0f), siteAt(50.0));
  ASSERT_TRUE(styleParallelToPlate(sky));
  const ParallelStyle style = parallelStyleOf(sky);
  EXPECT_NEAR(static_cast<double>(style.along.x), std::cos(50.0 * kRadian), 1e-15);
  EXPECT_NEAR(static_cast<double>(style.along.y), std::sin(50.0 * kRadian), 1e-15);
  for (const OffsetRow& row : kEastWallOffsets) {
    long double offset = 0.0L;
    ASSERT_EQ(parallelLineOffset(sky, style, row.hourAngle, offset), row.lit)
        << static_cast<double>(row.hourAngle);
    if (row.lit) {
      EXPECT_NEAR(static_cast<double>(offset), row.offset, 1e-7);
    }
  }
}

// A face the sun never lights has no dial: a ceiling on the equator (its
// style, the north-south line, lies in it), and a plate just off parallel.
TEST(ParallelLines, NoLineOnAFaceNeverLit) {
  PlateSky sky = plateSkyOf(dialOf(DialKind::horizontal, 0.0f), siteAt(0.0));
  sky.normal = {0.0L, 0.0L, -1.0L};
  sky.up = {-sky.up.east, -sky.up.north, -sky.up.up};
  ASSERT_TRUE(styleParallelToPlate(sky));
  const ParallelStyle style = parallelStyleOf(sky);
  for (int minutes = -720; minutes < 720; minutes += 5) {
    long double offset = 0.0L;
    EXPECT_FALSE(parallelLineOffset(sky, style, minutes / -4.0L, offset)) << minutes;
  }
  EXPECT_FALSE(styleParallelToPlate(plateSkyOf(dialOf(DialKind::horizontal, 0.0f), siteAt(0.01))));
  EXPECT_TRUE(styleParallelToPlate(plateSkyOf(dialOf(DialKind::horizontal, 0.0f), siteAt(0.005))));
}

// --- date_lines ------------------------------------------------------------

double signDeclination(double longitudeOnEcliptic) {
  return std::asin(std::sin(kObliquityDegrees * kRadian) *
                   std::sin(longitudeOnEcliptic * kRadian)) /
         kRadian;
}

TEST(DateLines, DeclinationsOfTheSets) {
  const std::vector<DateDeclination> solstices = dateDeclinationsOf(DateLineSet::solstices);
  ASSERT_EQ(solstices.size(), 3u);
  EXPECT_EQ(static_cast<double>(solstices[0].degrees), 23.44);
  EXPECT_STREQ(solstices[0].label, "21 Jun");
  EXPECT_EQ(static_cast<double>(solstices[1].degrees), 0.0);
  EXPECT_STREQ(solstices[1].label, "equinoxes");
  EXPECT_EQ(static_cast<double>(solstices[2].degrees), -23.44);
  EXPECT_STREQ(solstices[2].label, "21 Dec");
  const std::vector<DateDeclination> signs = dateDeclinationsOf(DateLineSet::signs);
  ASSERT_EQ(signs.size(), 7u);
  // The sun entering a sign 30 or 60 degrees along the ecliptic from an equinox.
  const double expected[] = {23.44, signDeclination(60.0),  signDeclination(30.0),
                             0.0,   -signDeclination(30.0), -signDeclination(60.0),
                             -23.44};
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(static_cast<double>(signs[i].degrees), expected[i], 0.005) << i;
  }
  EXPECT_TRUE(dateDeclinationsOf(DateLineSet::none).empty());
}

PlateSky levelSkyAt(double latitude) {
  return plateSkyOf(dialOf(DialKind::horizontal, 0.0f), siteAt(latitude));
}

struct ReachRow {
  int minutes;
  bool drawn;
  double startAltitude, endAltitude;  // degrees: the sun whose nodus's shadow ends the line
};

double sunAltitude(double latitude, double hourAngle, double declination) {
  return std::asin(sunAt(latitude, hourAngle, declination).up) / kRadian;
}

// The header's example: latitude 40, clock time 2 degrees west of the meridian, the
// solstices, a face 250 mm each way of the centre.  10 (H = 32) runs from the June curve to
// the December curve.  At 7 (H = 77) the December sun is down and the equinox sun stands
// asin(cos 77 cos 40) = 9.9 degrees high, its shadow 50 / tan 9.9 = 286 mm from FOOT, off the
// face: the line meets the June curve alone and runs from it to the face's edge (the days
// after the June solstice cast their shadows on out to the horizon's, at infinity).  At 5
// (H = 107) the June sun stands asin(sin 23.44 sin 40 + cos 107 cos 23.44 cos 40) = 2.9
// degrees high, its shadow 995 mm out, and the line meets none.  On a level plate the
// nodus's shadow lies h / tan(altitude) from FOOT.
constexpr double kEdge = 250.0;  // mm: the test's face, each way of the centre
const ReachRow kReachRows[] = {
    {-120, true, sunAltitude(40.0, 32.0, kObliquityDegrees),
     sunAltitude(40.0, 32.0, -kObliquityDegrees)},
    {-300, true, sunAltitude(40.0, 77.0, kObliquityDegrees), 0.0},
    {-420, false, 0.0, 0.0},
};

// How far a ray from the centre runs in the square face kEdge each way.
double toEdge(PlateVector d) {
  double out = HUGE_VAL;
  if (d.x != 0.0L) out = std::min(out, kEdge / std::fabs(static_cast<double>(d.x)));
  if (d.y != 0.0L) out = std::min(out, kEdge / std::fabs(static_cast<double>(d.y)));
  return out;
}

TEST(DateLines, HeadersExampleOfTheLinesReach) {
  const DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  const auto geometry = geometryOf(dial, {40.0, 122.0f, 120.0f});
  const long double h = 50.0L;
  const Nodus nodus{{0.0L, h / std::tan(40.0L * static_cast<long double>(kRadian))}, h};
  const FaceBounds face{-kEdge, kEdge, -kEdge, kEdge};
  const std::vector<DateDeclination> solstices = dateDeclinationsOf(DateLineSet::solstices);
  EXPECT_NEAR(std::asin(std::cos(77.0 * kRadian) * std::cos(40.0 * kRadian)) / kRadian, 9.9, 0.05);
  for (const ReachRow& row : kReachRows) {
    const PlateLine* line = lineAt(*geometry, row.minutes);
    ASSERT_NE(line, nullptr) << row.minutes;
    EXPECT_NEAR(static_cast<double>(line->hourAngleDegrees), -row.minutes / 4.0 + 2.0, 1e-6);
    const PlateVector d = directionVector(DialKind::horizontal, line->directionDegrees);
    const LineReach reach =
        reachOfLine(geometry->sky, nodus, face, solstices, line->hourAngleDegrees, d, {0.0L, 0.0L});
    EXPECT_EQ(reach.drawn, row.drawn) << row.minutes;
    if (!reach.drawn) continue;
    auto fromFoot = [&](long double t) {
      return static_cast<double>(std::hypot(t * d.x - nodus.foot.x, t * d.y - nodus.foot.y));
    };
    // The line's hour angle is the tables' (single-width hours): a hundred-thousandth of a
    // degree moves these ends by under 0.001 mm.
    EXPECT_NEAR(fromFoot(reach.start), 50.0 / tanDegrees(row.startAltitude), 1e-3) << row.minutes;
    if (row.endAltitude == 0.0) {
      EXPECT_EQ(reach.met, 1);
      EXPECT_NEAR(static_cast<double>(reach.end), toEdge(d), 1e-6) << row.minutes;
    } else {
      EXPECT_EQ(reach.met, 3);  // the equinox curve between the solstices'
      EXPECT_NEAR(fromFoot(reach.end), 50.0 / tanDegrees(row.endAltitude), 1e-3) << row.minutes;
    }
  }
}

// On a level plate at latitude f the equinox sun moves in the plane of the
// equator through the nodus, so its shadow runs on a straight line square to
// the meridian, h tan(f) poleward of FOOT (the noon sun, 90 - f high, casts
// h / tan(90 - f)).
struct EquinoxRow {
  double latitude;
  long double height;  // mm
};

const EquinoxRow kEquinoxRows[] = {{40.0, 100.0L}, {51.5, 20.0L}, {10.0, 60.0L}, {70.0, 5.0L}};

TEST(DateLines, EquinoxShadowOfALevelPlateIsStraight) {
  for (const EquinoxRow& row : kEquinoxRows) {
    const PlateSky sky = levelSkyAt(row.latitude);
    const long double rise = std::tan(static_cast<long double>(row.latitude * kRadian));
    const Nodus nodus{{0.0L, row.height / rise}, row.height};
    // A face that the line, infinite from the sunrise to the sunset, crosses from side to side.
    const FaceBounds face{-150.0L, 120.0L, -10.0L, nodus.foot.y + row.height * rise + 40.0L};
    const auto pieces = traceDateCurve(sky, nodus, face, 0.0L);
    ASSERT_EQ(pieces.size(), 1u) << row.latitude;
    ASSERT_GE(pieces[0].size(), 3u);
    const double line = static_cast<double>(nodus.foot.y + row.height * rise);
    for (const PlateVector& p : pieces[0]) {
      EXPECT_NEAR(static_cast<double>(p.y), line, 1e-9) << row.latitude;
    }
    // Cut where it leaves the face, on its border.
    EXPECT_NEAR(static_cast<double>(pieces[0].front().x), -150.0, 1e-9) << row.latitude;
    EXPECT_NEAR(static_cast<double>(pieces[0].back().x), 120.0, 1e-9) << row.latitude;
    // From the morning end (the sun in the east, the shadow to the west: left) to the evening.
    EXPECT_LT(pieces[0].front().x, 0.0L);
    EXPECT_GT(pieces[0].back().x, 0.0L);
    for (std::size_t i = 1; i < pieces[0].size(); ++i) {
      EXPECT_LE(static_cast<double>(std::hypot(pieces[0][i].x - pieces[0][i - 1].x,
                                               pieces[0][i].y - pieces[0][i - 1].y)),
                static_cast<double>(kMaxPointGap));
    }
  }
}

// The noon line of a level plate runs from the June curve to the December
// curve: from the centre, FOOT at h / tan(f), then the noon shadow of a sun
// 90 - f + d high, h tan(f - d); on a face wide enough for both.
TEST(DateLines, NoonLineBetweenTheSolstices) {
  for (const EquinoxRow& row : kEquinoxRows) {
    if (row.latitude + kObliquityDegrees > 90.0) continue;  // the December sun down at noon
    const PlateSky sky = levelSkyAt(row.latitude);
    const double h = static_cast<double>(row.height);
    const Nodus nodus{
        {0.0L, row.height / std::tan(static_cast<long double>(row.latitude * kRadian))},
        row.height};
    const FaceBounds face{-1e4L, 1e4L, -1e4L, 1e4L};
    const LineReach reach =
        reachOfLine(sky, nodus, face, dateDeclinationsOf(DateLineSet::solstices), 0.0L,
                    {0.0L, 1.0L}, {0.0L, 0.0L});
    ASSERT_TRUE(reach.drawn) << row.latitude;
    const double foot = h / tanDegrees(row.latitude);
    EXPECT_NEAR(static_cast<double>(reach.start),
                foot + h * tanDegrees(row.latitude - kObliquityDegrees), 1e-9);
    EXPECT_NEAR(static_cast<double>(reach.end),
                foot + h * tanDegrees(row.latitude + kObliquityDegrees), 1e-9);
  }
}

// On a level plate the sun stands highest at noon, 90 - f + d high, so the point of a day's
// curve nearest FOOT lies h tan(f - d) poleward of it (up the page); at latitude 66 in
// December the noon sun is 0.56 degrees high and that point 102 heights out.  A wall facing
// due north on the equator is never lit on the December solstice.
struct NearestRow {
  double latitude, declination;
};

const NearestRow kNearestRows[] = {{40.0, 23.44}, {40.0, -23.44}, {51.5, 0.0}, {66.0, -23.44}};

TEST(DateLines, NearestShadowOfALevelPlateIsAtNoon) {
  for (const NearestRow& row : kNearestRows) {
    const PlateSky sky = levelSkyAt(row.latitude);
    const Nodus nodus{{3.0L, 7.0L}, 20.0L};
    bool found = false;
    const PlateVector p = nearestShadowOf(sky, nodus, row.declination, found);
    ASSERT_TRUE(found) << row.latitude;
    EXPECT_NEAR(static_cast<double>(p.x), 3.0, 1e-9) << row.latitude;
    EXPECT_NEAR(static_cast<double>(p.y), 7.0 + 20.0 * tanDegrees(row.latitude - row.declination),
                1e-6 * (1.0 + std::fabs(static_cast<double>(p.y))))
        << row.latitude;
  }
  const PlateSky north = plateSkyOf(dialOf(DialKind::vertical, 180.0f), siteAt(0.0));
  bool found = true;
  nearestShadowOf(north, {{0.0L, 0.0L}, 20.0L}, -23.44L, found);
  EXPECT_FALSE(found);
}

// A south wall on the equator faces the noon sun of no season squarely: its style is level
// (90 degrees over the wall), and the wall is lit in the southern summer only; the June
// sun (north of the zenith) never lights it.
TEST(DateLines, UnlitDeclinationTracesNoCurve) {
  const PlateSky sky = plateSkyOf(dialOf(DialKind::vertical, 0.0f), siteAt(0.0));
  const Nodus nodus{{0.0L, 0.0L}, 50.0L};
  const FaceBounds face{-300.0L, 300.0L, -300.0L, 300.0L};
  EXPECT_TRUE(traceDateCurve(sky, nodus, face, 23.44L).empty());
  EXPECT_FALSE(traceDateCurve(sky, nodus, face, -23.44L).empty());
  // Lit, but its shadow wholly off a face too small to hold it: the December noon sun, the
  // nearest FOOT of the day's, stands 23.44 degrees over the wall, its shadow 50 / tan 23.44
  // = 115 mm below FOOT.
  const FaceBounds small{-10.0L, 10.0L, -10.0L, 10.0L};
  EXPECT_TRUE(traceDateCurve(sky, nodus, small, -23.44L).empty());
}

// --- gnomon_faces ----------------------------------------------------------

struct FaceRow {
  DialKind kind;
  long double substyle, line;  // directions, degrees
  FaceSide side;
  long double x, y;  // the face centre less the dial centre, mm, t = 6
};

// The header's example first: a level plate's substyle up the page; then a
// wall's, straight down, where a line turned clockwise (its shadow to the
// left, seen from in front) is on the right of the substyle, as one looks
// along it, and its face centre to the left.
const FaceRow kFaceRows[] = {
    {DialKind::horizontal, 0.0L, 30.0L, FaceSide::right, 3.0L, 0.0L},
    {DialKind::horizontal, 0.0L, 330.0L, FaceSide::left, -3.0L, 0.0L},
    {DialKind::horizontal, 0.0L, 0.0L, FaceSide::both, 0.0L, 0.0L},
    {DialKind::horizontal, 0.0L, 180.0L, FaceSide::both, 0.0L, 0.0L},
    {DialKind::horizontal, 0.0L, 390.0L, FaceSide::right, 3.0L, 0.0L},  // a turn on
    {DialKind::horizontal, 90.0L, 100.0L, FaceSide::right, 0.0L, -3.0L},
    {DialKind::vertical, 0.0L, 30.0L, FaceSide::right, -3.0L, 0.0L},
    {DialKind::vertical, 0.0L, 330.0L, FaceSide::left, 3.0L, 0.0L},
    {DialKind::vertical, 0.0L, 180.0L, FaceSide::both, 0.0L, 0.0L},
};

TEST(GnomonFaces, SideAndCentreOfEachLine) {
  for (const FaceRow& row : kFaceRows) {
    EXPECT_EQ(faceSideOf(row.kind, row.substyle, row.line), row.side) << row.line;
    if (row.side == FaceSide::both) continue;
    const PlateVector o = faceOffset(row.kind, row.substyle, row.side, 6.0L);
    EXPECT_NEAR(static_cast<double>(o.x), static_cast<double>(row.x), 1e-15) << row.line;
    EXPECT_NEAR(static_cast<double>(o.y), static_cast<double>(row.y), 1e-15) << row.line;
  }
}

// The rule itself over a fan of lines: the face centre lies half the
// thickness square to the substyle, on the side of the line's shadow.
TEST(GnomonFaces, CentreOnTheShadowsSide) {
  for (DialKind kind : {DialKind::horizontal, DialKind::vertical}) {
    for (long double substyle : {0.0L, 17.5L, 200.0L}) {
      for (int k = 1; k < 36; ++k) {
        const long double line = substyle + 10.0L * k + 0.5L;
        const FaceSide side = faceSideOf(kind, substyle, line);
        ASSERT_NE(side, FaceSide::both);
        const PlateVector o = faceOffset(kind, substyle, side, 4.0L);
        const PlateVector u = directionVector(kind, substyle);
        const PlateVector d = directionVector(kind, line);
        EXPECT_NEAR(static_cast<double>(std::hypot(o.x, o.y)), 2.0, 1e-15);
        EXPECT_NEAR(static_cast<double>(o.x * u.x + o.y * u.y), 0.0, 1e-15);
        EXPECT_GT(o.x * d.x + o.y * d.y, 0.0L) << static_cast<double>(line);
      }
    }
  }
}

// --- sheet_plan ------------------------------------------------------------

SheetRequest sheetOf(Sheet paper, long double radius) { return {paper, radius}; }

// The dial's part of A4: 190 mm wide (a margin each side), from below the
// header to above the footer.
constexpr double kA4DialTop = kPlanMargin + kPlanHeader;
constexpr double kA4DialBottom = 297.0 - kPlanMargin - kPlanFooter;
constexpr double kA4BaseLine = kA4DialBottom + kPlanGnomonRow - kPlanInset;
constexpr double kA4BoxHeight = kPlanGnomonRow - 2.0 * kPlanInset;

// A level plate at the pole: all 24 lines, 15 degrees apart, so the lines
// and their labels cover a circle; it gets the largest that fits the dial's
// part, in its middle; the style is upright, a rod as tall as its box.
TEST(SheetPlan, PolarPlateFillsTheDialsPart) {
  const DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  const auto geometry = geometryOf(dial, siteAt(90.0));
  ASSERT_EQ(geometry->lineCount, 24);
  PlateLayout plan{};
  ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, 0.0L), *geometry, plan), LayoutResult::fits);
  const double reach = std::fmin(190.0, kA4DialBottom - kA4DialTop) / 2.0;
  EXPECT_NEAR(static_cast<double>(plan.radius), reach - static_cast<double>(kLabelRoom), 1e-9);
  EXPECT_NEAR(static_cast<double>(plan.centre.x), 105.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(plan.centre.y), (kA4DialTop + kA4DialBottom) / 2.0, 1e-9);
  EXPECT_EQ(static_cast<double>(plan.dialArea.left), kPlanMargin);
  EXPECT_EQ(static_cast<double>(plan.dialArea.top), kA4DialTop);
  EXPECT_EQ(static_cast<double>(plan.dialArea.right), 200.0);
  EXPECT_EQ(static_cast<double>(plan.dialArea.bottom), kA4DialBottom);
  EXPECT_TRUE(plan.uprightStyle);
  EXPECT_EQ(static_cast<double>(plan.substyleLength), 0.0);
  EXPECT_EQ(static_cast<double>(plan.gnomonRoot.x), kPlanMargin + kPlanInset);
  EXPECT_EQ(static_cast<double>(plan.gnomonRoot.y), kA4BaseLine);
  EXPECT_EQ(static_cast<double>(plan.gnomonFoot.x), static_cast<double>(plan.gnomonRoot.x));
  EXPECT_EQ(static_cast<double>(plan.gnomonTip.y), kA4BaseLine - kA4BoxHeight);
  EXPECT_EQ(static_cast<double>(plan.scaleBarStart.y), 297.0 - kPlanMargin - kScaleBarRise);
  EXPECT_EQ(static_cast<double>(plan.crossCentre.x), 200.0 - kPlanCrossColumn / 2.0);
}

struct TriangleRow {
  double latitude;
  long double radius;
  double base;  // mm: the substyle as long as the radius, or shortened until the triangle fits
};

const TriangleRow kTriangleRows[] = {
    {20.0, 60.0L, 60.0},                           // 60 tan 20 = 21.8: fits the 42 mm box
    {40.0, 60.0L, kA4BoxHeight / tanDegrees(40)},  // 60 tan 40 = 50.3: shortened
    {40.0, 30.0L, 30.0},
    {60.0, 40.0L, kA4BoxHeight / tanDegrees(60)},  // 40 tan 60 = 69.3
};

TEST(SheetPlan, GnomonsTriangleOfTheStyleHeight) {
  for (const TriangleRow& row : kTriangleRows) {
    const DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
    const auto geometry = geometryOf(dial, siteAt(row.latitude));
    PlateLayout plan{};
    ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, row.radius), *geometry, plan), LayoutResult::fits)
        << row.latitude;
    EXPECT_EQ(static_cast<double>(plan.radius), static_cast<double>(row.radius));
    EXPECT_NEAR(static_cast<double>(plan.substyleLength), row.base, 1e-9) << row.latitude;
    EXPECT_NEAR(static_cast<double>(plan.gnomonFoot.x - plan.gnomonRoot.x), row.base, 1e-9);
    EXPECT_EQ(static_cast<double>(plan.gnomonFoot.y), kA4BaseLine);
    EXPECT_NEAR(static_cast<double>(plan.gnomonFoot.y - plan.gnomonTip.y),
                row.base * tanDegrees(row.latitude), 1e-9);
    EXPECT_EQ(static_cast<double>(plan.gnomonTip.x), static_cast<double>(plan.gnomonFoot.x));
  }
}

struct RefusedPlanRow {
  double latitude;
  Sheet paper;
  long double radius;
  LayoutResult result;
};

const RefusedPlanRow kRefusedPlanRows[] = {
    {40.0, {50.0L, 50.0L}, 0.0L, LayoutResult::sheetTooSmall},    // no room for the scale bar
    {40.0, {120.0L, 140.0L}, 0.0L, LayoutResult::sheetTooSmall},  // 26 mm high: under 20 of line
    {40.0, kA4, 200.0L, LayoutResult::radiusTooLarge},
    {0.01, kA4, 0.0L, LayoutResult::linesInseparable},  // too near the plate, not in it
};

TEST(SheetPlan, RefusedSheets) {
  for (const RefusedPlanRow& row : kRefusedPlanRows) {
    const DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
    const auto geometry = geometryOf(dial, siteAt(row.latitude));
    PlateLayout plan{};
    EXPECT_EQ(layOutPlate(dial, sheetOf(row.paper, row.radius), *geometry, plan), row.result)
        << row.latitude << " " << static_cast<double>(row.paper.width);
  }
}

// --- line_layout -----------------------------------------------------------

// The year the months' date lines read; these faces draw no months.
const CorrectionYear kNoYear{};

// Without date lines the face takes the plan's measures and runs each line from the centre to
// the radius.
TEST(DialFace, PlainFanTakesThePlansMeasures) {
  const DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  const auto geometry = geometryOf(dial, siteAt(40.0));
  PlateLayout plan{};
  ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, 0.0L), *geometry, plan), LayoutResult::fits);
  DialFace face{};
  ASSERT_EQ(layOutDialFace(dial, *geometry, kNoYear, plan, face).result, FaceResult::fits);
  EXPECT_EQ(face.centre.x, plan.centre.x);
  EXPECT_EQ(face.centre.y, plan.centre.y);
  EXPECT_EQ(face.radius, plan.radius);
  EXPECT_EQ(face.substyleLength, plan.substyleLength);
  EXPECT_EQ(face.gnomonTip.y, plan.gnomonTip.y);
  ASSERT_EQ(face.segments.size(), static_cast<std::size_t>(geometry->lineCount));
  for (const HourSegment& segment : face.segments) {
    EXPECT_EQ(static_cast<double>(segment.start), 0.0);
    EXPECT_EQ(segment.end, plan.radius);
    EXPECT_NEAR(
        static_cast<double>(std::hypot(segment.to.x - plan.centre.x, segment.to.y - plan.centre.y)),
        static_cast<double>(plan.radius), 1e-9);
  }
}

// With the solstices' lines and a nodus 10 mm high at latitude 40, the face
// remakes the triangle at true size (FOOT h / tan 40 from ROOT, TIP h above)
// and runs the noon line, up the page from the face's centre, from the June
// curve to the December curve; the plan it read keeps its own.
TEST(DialFace, NodusAtTrueSize) {
  DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  dial.dateLines = DateLineSet::solstices;
  dial.nodusHeight = 10.0L;
  const auto geometry = geometryOf(dial, siteAt(40.0));
  PlateLayout plan{};
  ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, 0.0L), *geometry, plan), LayoutResult::fits);
  const PlateLayout before = plan;
  DialFace face{};
  ASSERT_EQ(layOutDialFace(dial, *geometry, kNoYear, plan, face).result, FaceResult::fits);
  const double h = 10.0, foot = h / tanDegrees(40.0);
  EXPECT_EQ(static_cast<double>(face.nodusHeight), h);
  EXPECT_NEAR(static_cast<double>(face.substyleLength), foot, 1e-9);
  EXPECT_NEAR(static_cast<double>(face.gnomonFoot.x - plan.gnomonRoot.x), foot, 1e-9);
  EXPECT_NEAR(static_cast<double>(face.gnomonFoot.y - face.gnomonTip.y), h, 1e-9);
  EXPECT_NEAR(static_cast<double>(face.nodusFoot.x), static_cast<double>(face.centre.x), 1e-9);
  EXPECT_NEAR(static_cast<double>(face.centre.y - face.nodusFoot.y), foot, 1e-9);
  const HourSegment* noon = nullptr;
  for (const HourSegment& segment : face.segments) {
    if (geometry->lines[segment.line].minutes == 0) noon = &segment;
  }
  ASSERT_NE(noon, nullptr);
  EXPECT_NEAR(static_cast<double>(face.centre.y - noon->from.y),
              foot + h * tanDegrees(40.0 - kObliquityDegrees), 1e-9);
  EXPECT_NEAR(static_cast<double>(face.centre.y - noon->to.y),
              foot + h * tanDegrees(40.0 + kObliquityDegrees), 1e-9);
  EXPECT_EQ(plan.centre.x, before.centre.x);
  EXPECT_EQ(plan.centre.y, before.centre.y);
  EXPECT_EQ(plan.radius, before.radius);
  EXPECT_EQ(plan.dialArea.bottom, before.dialArea.bottom);
  EXPECT_EQ(plan.gnomonTip.y, before.gnomonTip.y);
}

struct FaceRefusalRow {
  double latitude;
  DateLineSet dates;
  long double nodusHeight, thickness;
  FaceResult result;
};

const FaceRefusalRow kFaceRefusalRows[] = {
    {90.0, DateLineSet::none, 0.0L, 2.0L, FaceResult::thickRod},  // an upright style
    {40.0, DateLineSet::none, 0.0L, 60.0L, FaceResult::gnomonTooThick},
    {40.0, DateLineSet::solstices, 900.0L, 0.0L, FaceResult::nodusTooHigh},
};

TEST(DialFace, RefusedFaces) {
  for (const FaceRefusalRow& row : kFaceRefusalRows) {
    DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
    dial.dateLines = row.dates;
    dial.nodusHeight = row.nodusHeight;
    dial.gnomonThickness = row.thickness;
    const auto geometry = geometryOf(dial, siteAt(row.latitude));
    PlateLayout plan{};
    ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, 0.0L), *geometry, plan), LayoutResult::fits);
    DialFace face{};
    EXPECT_EQ(layOutDialFace(dial, *geometry, kNoYear, plan, face).result, row.result)
        << row.latitude;
  }
}

// --- gnomon_cut -----------------------------------------------------------

// The header's example: a horizontal plate at latitude 51.5 with lines of
// 500 mm on a 1100 mm sheet gets a base of 500, 500 tan 51.5 high, the
// style its hypotenuse, the substyle drawn 500 mm up the page.
TEST(GnomonCut, TriangleAtTheDialsSize) {
  const DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  const auto geometry = geometryOf(dial, siteAt(51.5));
  PlateLayout plan{};
  ASSERT_EQ(layOutPlate(dial, sheetOf({1100.0L, 1100.0L}, 500.0L), *geometry, plan),
            LayoutResult::fits);
  DialFace face{};
  ASSERT_EQ(layOutDialFace(dial, *geometry, kNoYear, plan, face).result, FaceResult::fits);
  GnomonCut cut{};
  ASSERT_EQ(cutGnomon(dial, *geometry, plan, face, cut).result, CutResult::made);
  EXPECT_EQ(static_cast<double>(cut.styleLength), 500.0);
  EXPECT_NEAR(static_cast<double>(cut.height), 500.0 * tanDegrees(51.5), 1e-9);
  EXPECT_NEAR(static_cast<double>(cut.styleEdge), 500.0 / std::cos(51.5 * kRadian), 1e-9);
  EXPECT_NEAR(static_cast<double>(cut.height), 628.5861, 1e-4);
  EXPECT_NEAR(static_cast<double>(cut.styleEdge), 803.1940, 1e-4);
  EXPECT_FALSE(cut.shortened);
  EXPECT_NEAR(static_cast<double>(face.centre.y - cut.plateEnd.y), 500.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(cut.plateEnd.x), static_cast<double>(face.centre.x), 1e-9);
  EXPECT_TRUE(cut.footprint.empty());
}

// A 6 mm gnomon on a south wall: its footprint a band 3 mm either side of
// the substyle (straight down the page), its faces' centres 3 mm either side
// of the dial centre.
TEST(GnomonCut, FootprintOfAThickGnomon) {
  DialRequest dial = dialOf(DialKind::vertical, 0.0f);
  dial.gnomonThickness = 6.0L;
  const auto geometry = geometryOf(dial, siteAt(51.5));
  PlateLayout plan{};
  ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, 0.0L), *geometry, plan), LayoutResult::fits);
  DialFace face{};
  ASSERT_EQ(layOutDialFace(dial, *geometry, kNoYear, plan, face).result, FaceResult::fits);
  GnomonCut cut{};
  ASSERT_EQ(cutGnomon(dial, *geometry, plan, face, cut).result, CutResult::made);
  ASSERT_EQ(cut.footprint.size(), 4u);
  ASSERT_EQ(cut.faceCentres.size(), 2u);
  const double x = static_cast<double>(face.centre.x);
  EXPECT_NEAR(static_cast<double>(std::fabs(cut.footprint[0].x - cut.footprint[3].x)), 6.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(cut.footprint[0].x + cut.footprint[3].x) / 2.0, x, 1e-9);
  EXPECT_NEAR(static_cast<double>(cut.footprint[1].y - face.centre.y),
              static_cast<double>(face.radius), 1e-9);
  for (const Point p : cut.faceCentres) {
    EXPECT_NEAR(std::fabs(static_cast<double>(p.x) - x), 3.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(face.centre.y), 1e-9);
  }
}

struct CutRefusalRow {
  double latitude;
  DateLineSet dates;
  long double styleLength;
  CutResult result;
};

// On A4 at latitude 40 the noon line runs 117.64 mm up to the dial's part
// (less its 1 mm); a nodus stands at least 5 mm high, 5 / tan 40 along.
const CutRefusalRow kCutRefusalRows[] = {
    {90.0, DateLineSet::none, 50.0L, CutResult::upright},
    {40.0, DateLineSet::none, 300.0L, CutResult::beyondThePlate},
    {40.0, DateLineSet::solstices, 5.0L, CutResult::shorterThanNodus},
    {89.9, DateLineSet::none, 10.0L, CutResult::tooHigh},  // 10 tan 89.9 is 5.7 m
    {40.0, DateLineSet::none, 117.0L, CutResult::made},
};

TEST(GnomonCut, RefusedStyleLengths) {
  for (const CutRefusalRow& row : kCutRefusalRows) {
    DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
    dial.dateLines = row.dates;
    dial.styleLength = row.styleLength;
    const auto geometry = geometryOf(dial, siteAt(row.latitude));
    PlateLayout plan{};
    ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, 0.0L), *geometry, plan), LayoutResult::fits);
    DialFace face{};
    ASSERT_EQ(layOutDialFace(dial, *geometry, kNoYear, plan, face).result, FaceResult::fits);
    GnomonCut cut{};
    EXPECT_EQ(cutGnomon(dial, *geometry, plan, face, cut).result, row.result) << row.latitude;
  }
}

// A style 2 degrees over a level plate on A4: a nodus 5 mm high stands over
// FOOT 5 / tan 2 = 143.18 mm up the substyle from the centre, which the
// dial's part holds, so the dial is drawn with date lines, FOOT in the part
// and the nodus no higher than its reach there allows; at 1 degree FOOT
// would lie 5 / tan 1 = 286.45 mm out, beyond the part: refused with that
// distance.
TEST(DialFace, LowStyleKeepsFootInTheDialsPart) {
  for (const DateLineSet dates : {DateLineSet::solstices, DateLineSet::signs}) {
    DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
    dial.dateLines = dates;
    const auto geometry = geometryOf(dial, siteAt(2.0));
    PlateLayout plan{};
    ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, 0.0L), *geometry, plan), LayoutResult::fits);
    DialFace face{};
    ASSERT_EQ(layOutDialFace(dial, *geometry, kNoYear, plan, face).result, FaceResult::fits);
    const double reach = static_cast<double>(face.centre.y - plan.dialArea.top);
    EXPECT_GE(static_cast<double>(face.nodusHeight), 5.0);
    EXPECT_LE(static_cast<double>(face.nodusHeight), reach * tanDegrees(2.0) + 1e-9);
    EXPECT_NEAR(static_cast<double>(face.centre.y - face.nodusFoot.y),
                static_cast<double>(face.nodusHeight) / tanDegrees(2.0), 1e-6);
    EXPECT_GE(static_cast<double>(face.nodusFoot.y), static_cast<double>(plan.dialArea.top));
  }
  DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  dial.dateLines = DateLineSet::solstices;
  const auto lowest = geometryOf(dial, siteAt(1.0));
  PlateLayout plan{};
  ASSERT_EQ(layOutPlate(dial, sheetOf(kA4, 0.0L), *lowest, plan), LayoutResult::fits);
  DialFace face{};
  const FaceReport report = layOutDialFace(dial, *lowest, kNoYear, plan, face);
  EXPECT_EQ(report.result, FaceResult::triangleTooLong);
  EXPECT_NEAR(static_cast<double>(report.limit), 5.0 / tanDegrees(1.0), 1e-6);
}

// --- the months' date lines ------------------------------------------------

// A year whose sun climbs a tenth of a degree a day from -10 on 1 January:
// the 1st of each month at day index 0, 31, 59, ... of a common year.
TEST(DateLines, MonthsFromTheYearsFirsts) {
  static CorrectionYear year{};
  year.year = 2027;
  year.dayCount = 365;
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int index = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= lengths[month - 1]; ++day, ++index) {
      year.days[index] = {month, day, 0.0L, -10.0L + 0.1L * index};
    }
  }
  const std::vector<DateDeclination> months = monthDeclinationsOf(year);
  ASSERT_EQ(months.size(), 12u);
  const char* highestFirst[] = {"1 Dec", "1 Nov", "1 Oct", "1 Sep", "1 Aug", "1 Jul",
                                "1 Jun", "1 May", "1 Apr", "1 Mar", "1 Feb", "1 Jan"};
  const int firstIndex[] = {334, 304, 273, 243, 212, 181, 151, 120, 90, 59, 31, 0};
  for (int i = 0; i < 12; ++i) {
    EXPECT_STREQ(months[i].label, highestFirst[i]) << i;
    EXPECT_NEAR(static_cast<double>(months[i].degrees), -10.0 + 0.1 * firstIndex[i], 1e-12) << i;
  }
  EXPECT_TRUE(dateDeclinationsOf(DateLineSet::months).empty());
}

TEST(MeanTimeLines, ClockTimesOfTheSets) {
  EXPECT_TRUE(meanTimeMinutesOf(MeanTimeSet::none, 60).empty());
  EXPECT_EQ(meanTimeMinutesOf(MeanTimeSet::noon, 15), std::vector<int>{0});
  const std::vector<int> hours = meanTimeMinutesOf(MeanTimeSet::hours, 60);
  ASSERT_EQ(hours.size(), 24u);
  EXPECT_EQ(hours.front(), -720);
  EXPECT_EQ(hours.back(), 660);
  const std::vector<int> halves = meanTimeMinutesOf(MeanTimeSet::hours, 30);
  ASSERT_EQ(halves.size(), 48u);
  EXPECT_EQ(halves[1], -690);
}

// The header's example: the noon curve of a level plate at latitude 40,
// longitude 122, meridian 120, a 100 mm nodus over the dial centre, 2027.
// The expected shadows are PyEphem's sun at 20:00 UTC (tests/model/ephem_sun.py):
// 1 January 27.0 degrees high at azimuth 177.00, 3 November 34.78 at 182.48.
// That sun is topocentric, lower by its parallax (8.8 arcseconds), which
// lengthens the shadow by up to 0.02 mm here: hence the tolerance.
TEST(MeanTimeLines, HeadersExampleOfTheNoonCurve) {
  static CorrectionYear year{};
  DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  dial.meanTime = MeanTimeSet::noon;
  const DesignSite site{40.0, 122.0f, 120.0f};
  ASSERT_TRUE(computeCorrectionYear(dial, site, {2027, false, {}}, year));
  const PlateSky sky = plateSkyOf(dial, site);
  const Nodus nodus{{0.0L, 0.0L}, 100.0L};
  const FaceBounds face{-300.0L, 300.0L, -300.0L, 300.0L};
  std::vector<MeanTimePiece> pieces;
  ASSERT_TRUE(traceMeanTimeCurve(sky, nodus, face, year, 0, pieces));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].half, 1);
  EXPECT_EQ(pieces[1].half, 2);
  // 1 July (day 181) ends the first half and begins the second.
  EXPECT_EQ(pieces[0].days.front(), 0.0L);
  EXPECT_EQ(pieces[0].days.back(), 181.0L);
  EXPECT_EQ(pieces[1].days.front(), 181.0L);
  EXPECT_EQ(pieces[1].days.back(), 364.0L);
  EXPECT_EQ(pieces[0].points.back().x, pieces[1].points.front().x);
  const struct {
    std::size_t piece;
    long double day;
    double east, north;  // mm on the plate: north up the page
  } rows[] = {
      {0, 0.0L, -10.269, 196.233},  // 196.501 from FOOT, 3.00 degrees west of north
      {1, 306.0L, 6.230, 143.835},  // 3 November: 143.970 out, east of north
  };
  for (const auto& row : rows) {
    const MeanTimePiece& piece = pieces[row.piece];
    std::size_t k = 0;
    while (k < piece.days.size() && piece.days[k] != row.day) ++k;
    ASSERT_LT(k, piece.days.size()) << static_cast<double>(row.day);
    EXPECT_NEAR(static_cast<double>(piece.points[k].x), row.east, 0.03);
    EXPECT_NEAR(static_cast<double>(piece.points[k].y), row.north, 0.03);
  }
  // Every day of the year has its point: every noon's shadow is on the face.
  EXPECT_GE(pieces[0].points.size() + pieces[1].points.size(), 366u);
}

// The same noon curve on a face whose top lies 170 mm north of FOOT: the
// noon sun stands 30.47 degrees high there (cot 30.47 = 1.70), at
// declination -19.5, about 20 January and 22 November; so each half is cut
// there, its cut end on the border exactly, and every other point is the
// uncut curve's at the same day.
TEST(MeanTimeLines, ACurveIsCutAtTheFacesBorder) {
  static CorrectionYear year{};
  DialRequest dial = dialOf(DialKind::horizontal, 0.0f);
  dial.meanTime = MeanTimeSet::noon;
  const DesignSite site{40.0, 122.0f, 120.0f};
  ASSERT_TRUE(computeCorrectionYear(dial, site, {2027, false, {}}, year));
  const PlateSky sky = plateSkyOf(dial, site);
  const Nodus nodus{{0.0L, 0.0L}, 100.0L};
  std::vector<MeanTimePiece> whole, cut;
  ASSERT_TRUE(traceMeanTimeCurve(sky, nodus, {-300.0L, 300.0L, -300.0L, 300.0L}, year, 0, whole));
  ASSERT_TRUE(traceMeanTimeCurve(sky, nodus, {-300.0L, 300.0L, -300.0L, 170.0L}, year, 0, cut));
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_GT(cut[0].days.front(), 15.0L);
  EXPECT_LT(cut[0].days.front(), 25.0L);
  EXPECT_EQ(cut[0].points.front().y, 170.0L);
  EXPECT_EQ(cut[0].days.back(), 181.0L);
  EXPECT_EQ(cut[1].days.front(), 181.0L);
  EXPECT_GT(cut[1].days.back(), 320.0L);
  EXPECT_LT(cut[1].days.back(), 330.0L);
  EXPECT_EQ(cut[1].points.back().y, 170.0L);
  for (int h = 0; h < 2; ++h) {
    for (std::size_t k = 0; k < cut[h].points.size(); ++k) {
      EXPECT_LE(cut[h].points[k].y, 170.0L);
      const long double day = cut[h].days[k];
      if (day != std::floor(day)) continue;
      std::size_t j = 0;
      while (j < whole[h].days.size() && whole[h].days[j] != day) ++j;
      ASSERT_LT(j, whole[h].days.size()) << static_cast<double>(day);
      EXPECT_EQ(cut[h].points[k].x, whole[h].points[j].x);
      EXPECT_EQ(cut[h].points[k].y, whole[h].points[j].y);
    }
  }
}

std::vector<const DrawingElement*> elementsOf(const PlateDrawing& drawing, const char* role) {
  std::vector<const DrawingElement*> found;
  for (const DrawingElement& element : drawing.elements) {
    if (std::string(element.role) == role) found.push_back(&element);
  }
  return found;
}

// Two days 0.02 degrees apart take one label, both days named; a curve of
// two pieces one; a curve 0.06 degrees from its neighbour its own.  The
// curves keep their own declinations, to four decimals.
TEST(DateLabels, DaysAsCloseAsAPrintShowsShareALabel) {
  DialFace face{};
  face.dialArea = {10, 10, 200, 250};
  face.curves = {{23.1006L, "1 Jul", nullptr, {{20, 20}, {60, 22}}},
                 {23.0806L, "1 Jun", nullptr, {{20, 21}, {60, 23}}},
                 {15.0L, "1 May", nullptr, {{20, 60}, {40, 62}}},
                 {15.0L, "1 May", nullptr, {{120, 62}, {140, 60}}},
                 {14.94L, "1 Aug", nullptr, {{20, 100}, {60, 102}}}};
  PlateDrawing drawing{};
  drawing.sheet = kA4;
  addDateCurves(face, drawing);
  addDateLabels(face, drawing);
  const auto lines = elementsOf(drawing, "date-line");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]->data[0].value, "23.1006");
  EXPECT_EQ(lines[1]->data[0].value, "23.0806");
  EXPECT_EQ(lines[2]->data[0].value, "15.00");
  EXPECT_EQ(lines[4]->data[0].value, "14.94");
  // One label for each, but the 1 May curve, whose two pieces end 120 mm
  // apart: a second at its other end.
  const auto labels = elementsOf(drawing, "date-label");
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0]->text, "1 Jul, 1 Jun \u00b7 +23.10\u00b0");
  EXPECT_EQ(labels[0]->data[0].value, "23.1006");
  EXPECT_EQ(labels[1]->text, "1 May \u00b7 +15.00\u00b0");
  EXPECT_EQ(labels[2]->text, "1 Aug \u00b7 +14.94\u00b0");
  // The second labels after every curve's first.
  EXPECT_EQ(labels[3]->text, labels[1]->text);
}

// A set's curve is labelled with its days, its signs and its declination at both of its
// ends where they lie kBothEndsApart (60 mm) or more apart; a shorter curve has one.
TEST(DateLabels, BothEndsWithSignAndDeclination) {
  DialFace face{};
  face.dialArea = {10, 30, 200, 250};
  face.curves = {{23.44L, "21 Jun", "Cancer", {{40, 100}, {100, 90}, {160, 100}}},
                 {0.0L, "equinoxes", "Aries, Libra", {{40, 150}, {100, 150}, {160, 150}}},
                 {-23.44L, "21 Dec", "Capricorn", {{12, 200}, {100, 210}, {198, 200}}}};
  PlateDrawing drawing{};
  drawing.sheet = kA4;
  addDateLabels(face, drawing);
  const auto labels = elementsOf(drawing, "date-label");
  ASSERT_EQ(labels.size(), 6u);
  EXPECT_EQ(labels[0]->text, "21 Jun \u00b7 Cancer \u00b7 +23.44\u00b0");
  EXPECT_EQ(labels[1]->text, "equinoxes \u00b7 Aries, Libra \u00b7 0.00\u00b0");
  EXPECT_EQ(labels[2]->text, "21 Dec \u00b7 Capricorn \u00b7 -23.44\u00b0");
  EXPECT_EQ(labels[2]->data[0].value, "-23.44");
  // Every curve's first label, then the second ones in the same order.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(labels[k + 3]->text, labels[k]->text);
  // Each at its end, the morning's first, running in toward the curve's middle.
  EXPECT_EQ(labels[0]->points[0].x, 40.0L);
  EXPECT_EQ(labels[3]->points[0].x, 160.0L);
  EXPECT_EQ(labels[0]->anchor, TextAnchor::start);
  EXPECT_EQ(labels[3]->anchor, TextAnchor::end);
  // Curves 50 mm long: the one end alone.
  for (DateCurvePiece& curve : face.curves) {
    curve.points = {curve.points[0],
                    {curve.points[0].x + 25, curve.points[0].y},
                    {curve.points[0].x + 50, curve.points[0].y}};
  }
  PlateDrawing narrow{};
  narrow.sheet = kA4;
  addDateLabels(face, narrow);
  EXPECT_EQ(elementsOf(narrow, "date-label").size(), 3u);
}

}  // namespace
