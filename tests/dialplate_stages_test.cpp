// dialplate's pure parts, stage by stage: folds of angles, boxes, text measures and the sky.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plate_vectors.h"
#include "sheet_measures.h"
#include "sun_over_plate.h"
#include "text_measures.h"

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
constexpr double kRadian = 3.14159265358979323846 / 180.0;

struct FoldRow {
  long double (*fold)(long double, long double);
  long double x, bound, expected;
};

// The header's examples first, then the edges: a bound met exactly, a far value.
TEST(PlateVectors, FoldsByWholeTurns) {
  const FoldRow rows[] = {
      {turnedUpTo, -190.0L, -180.0L, 170.0L},
      {turnedBelow, 540.0L, 180.0L, -180.0L},
      {turnedToAtMost, 400.0L, 100.0L, 40.0L},
      {turnedUpTo, -180.0L, -180.0L, -180.0L},  // at the bound: no turn
      {turnedBelow, 180.0L, 180.0L, -180.0L},   // the limit itself is not below
      {turnedToAtMost, 100.0L, 100.0L, 100.0L},
      {turnedUpTo, -1e30L, 0.0L, fmodl(-1e30L, 360.0L) + 360.0L},
      {turnedBelow, 3600.5L, 360.0L, 0.5L},  // ten turns: reduced first, exactly
  };
  for (const FoldRow& row : rows) {
    EXPECT_EQ(row.fold(row.x, row.bound), row.expected) << static_cast<double>(row.x);
  }
}

TEST(PlateVectors, FoldedDegreesWithinAHalfTurnEitherSide) {
  const long double rows[][2] = {{190.0L, -170.0L}, {-180.0L, -180.0L}, {180.0L, -180.0L},
                                 {725.0L, 5.0L},    {-725.0L, -5.0L},   {0.0L, 0.0L}};
  for (const auto& row : rows) EXPECT_EQ(foldedDegrees(row[0]), row[1]);
}

// A loop that added turns until its bound would never end here.
TEST(PlateVectors, InfiniteAndNanArgumentsEnd) {
  EXPECT_TRUE(std::isnan(foldedDegrees(kInfinity)));
  EXPECT_TRUE(std::isnan(foldedDegrees(-kInfinity)));
  EXPECT_TRUE(std::isnan(turnedUpTo(std::nanl(""), 0.0L)));
  EXPECT_TRUE(std::isnan(turnedToAtMost(kInfinity, 0.0L)));
}

TEST(SheetMeasures, BoxWidenedToHoldPoints) {
  Box box = widenedToHold(boxAt({0.0L, 0.0L}), {3.0L, -2.0L});
  EXPECT_EQ(box.left, 0.0L);
  EXPECT_EQ(box.top, -2.0L);
  EXPECT_EQ(box.right, 3.0L);
  EXPECT_EQ(box.bottom, 0.0L);
  box = widenedToHold(box, {-1.0L, 5.0L});
  EXPECT_EQ(box.left, -1.0L);
  EXPECT_EQ(box.bottom, 5.0L);
}

// Widths from DejaVu Sans's advances, summed by hand: "Horizontal sundial"
// is 9020 thousandths of an em (H 752, o 612 x2, r 412, i 278 x2, z 525,
// n 634 x2, t 393, a 613 x2, l 278 x2, space 318, s 521, u 634, d 635).
TEST(TextMeasures, WidthsOfTheHeadersExamples) {
  EXPECT_NEAR(static_cast<double>(textWidth("Horizontal sundial", 3.5L)), 31.57, 1e-12);
  EXPECT_NEAR(static_cast<double>(textWidth("2 \xc3\x97 3", 3.5L)), 10.185, 1e-12);
  EXPECT_EQ(textWidth("", 3.5L), 0.0L);
}

struct BoxRow {
  TextAnchor anchor;
  double left, right;
};

TEST(TextMeasures, BoxOnEachAnchor) {
  // 31.57 mm wide at (100, 50); 0.75 and 0.22 of 3.5 mm above and below.
  const BoxRow rows[] = {{TextAnchor::middle, 84.215, 115.785},
                         {TextAnchor::start, 100.0, 131.57},
                         {TextAnchor::end, 68.43, 100.0}};
  for (const BoxRow& row : rows) {
    const Box box = textBox("Horizontal sundial", 3.5L, row.anchor, {100.0L, 50.0L},
                            kCharacterHeight, kCharacterDepth);
    EXPECT_NEAR(static_cast<double>(box.left), row.left, 1e-12);
    EXPECT_NEAR(static_cast<double>(box.right), row.right, 1e-12);
    EXPECT_NEAR(static_cast<double>(box.top), 47.375, 1e-12);
    EXPECT_NEAR(static_cast<double>(box.bottom), 50.77, 1e-12);
  }
}

PlateSky horizontalSkyAt(float latitude) {
  DialRequest dial{};
  dial.kind = DialKind::horizontal;
  DesignSite site{};
  site.latitude = latitude;
  return plateSkyOf(dial, site);
}

// The sun against the closed forms of a level plate at latitude 40:
// at noon on the equator it stands 90 - 40 = 50 degrees high, due south
// (down the page); it lights the plate from its rising to its setting,
// where cos(H) = -tan(d) tan 40: H = 90 on the equator, 111.33 at 23.44.
TEST(SunOverPlate, HorizontalPlateAtLatitude40) {
  const PlateSky sky = horizontalSkyAt(40.0f);
  const DirectionOnPlate noon = sunOver(sky, 0.0L, 0.0L);
  EXPECT_NEAR(static_cast<double>(noon.along.x), 0.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(noon.along.y), -std::cos(50.0 * kRadian), 1e-12);
  EXPECT_NEAR(static_cast<double>(noon.overPlate), std::sin(50.0 * kRadian), 1e-12);
  EXPECT_NEAR(static_cast<double>(noon.altitude), std::sin(50.0 * kRadian), 1e-12);
  EXPECT_TRUE(sunReachesPlate(sky, 105.0L));   // 5 in the morning: up on 21 June
  EXPECT_FALSE(sunReachesPlate(sky, 180.0L));  // midnight
  const std::vector<Arc> arcs = litHourArcs(sky, 0.0L);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(static_cast<double>(arcs[0].low), -90.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(arcs[0].high), 90.0, 1e-9);
  const std::vector<Arc> june = litHourArcs(sky, 23.44L);
  ASSERT_EQ(june.size(), 1u);
  const double rising = std::acos(-std::tan(23.44 * kRadian) * std::tan(40.0 * kRadian)) / kRadian;
  EXPECT_NEAR(static_cast<double>(june[0].low), -rising, 1e-9);
  EXPECT_NEAR(static_cast<double>(june[0].high), rising, 1e-9);
}

// Angles a turn apart on an arc; and near the pole the summer sun lights a level plate all day.
TEST(SunOverPlate, ArcsHoldAnglesByWholeTurns) {
  const Arc arc{170.0L, 200.0L};
  EXPECT_TRUE(arcHolds(arc, -170.0L));  // 190, a turn on
  EXPECT_FALSE(arcHolds(arc, 0.0L));
  EXPECT_FALSE(arcHolds(arc, kInfinity));
  const std::vector<Arc> summer = litHourArcs(horizontalSkyAt(89.0f), 23.44L);
  ASSERT_EQ(summer.size(), 1u);
  EXPECT_GE(summer[0].high - summer[0].low, 360.0L);
}

}  // namespace
