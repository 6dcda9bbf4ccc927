// Plane lines: the style along the earth's axis, each hour's plane through it cut by the face.
#include "plane_lines.h"

#include <cmath>

#include "angles.h"
#include "hour_angle.h"
#include "parallel_lines.h"
#include "plate_vectors.h"
#include "time_units.h"

namespace {

// Degrees: the turn from noon at which the morning side of the lines is told.
constexpr long double kMorningProbe = 1.0L;

long double turnBetween(PlateVector from, PlateVector to) {
  return radiansToDegrees(atan2l(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y));
}

// The shadow's half-line at an hour angle, in the drawing's axes.
PlateVector shadowAlong(const PlateSky& sky, const DirectionOnPlate& style, long double hourAngle) {
  const DirectionOnPlate e = sunOver(sky, hourAngle, 0.0L);
  return {e.overPlate * style.along.x - style.overPlate * e.along.x,
          e.overPlate * style.along.y - style.overPlate * e.along.y};
}

// The line's angle from the noon line, as lines (-90..90), counterclockwise positive.
long double lineTurn(PlateVector noon, PlateVector line) {
  long double turn = turnBetween(noon, line);
  if (turn > kRightAngle) turn -= kHalfTurn;
  if (turn < -kRightAngle) turn += kHalfTurn;
  return turn;
}

}  // namespace

PlateResult computePlaneLines(const DialRequest& dial, const DesignSite& site,
                              PlateGeometry& geometry) {
  geometry.sky = plateSkyOf(dial, site);
  const PlateSky& sky = geometry.sky;
  geometry.correction = plateCorrectionOf(dial, site);
  geometry.parallelStyle = false;
  geometry.styleAlong = geometry.styleAcross = PlateVector{0.0L, 0.0L};
  if (styleParallelToPlate(sky)) return placeParallelLines(dial, geometry);
  const DirectionOnPlate pole = poleOver(sky);
  // The style leaves the face toward the pole, or toward its opposite.
  const long double outward = pole.overPlate > 0.0L ? 1.0L : -1.0L;
  const DirectionOnPlate style{{outward * pole.along.x, outward * pole.along.y},
                               outward * pole.overPlate,
                               outward * pole.altitude};
  const long double footLength = std::hypot(style.along.x, style.along.y);
  if (footLength < kStyleInPlaneSine) {
    geometry.styleHeightDegrees = kRightAngle;
    geometry.styleDistanceDegrees = 0.0L;
    geometry.substyleDirectionDegrees = 0.0L;
  } else {
    geometry.styleHeightDegrees = radiansToDegrees(asinl(fminl(style.overPlate, 1.0L)));
    geometry.styleDistanceDegrees =
        radiansToDegrees(atan2l(fabsl(style.along.x), fabsl(style.along.y)));
    geometry.substyleDirectionDegrees = directionOf(dial.kind, style.along);
  }
  const PlateVector noon = shadowAlong(sky, style, 0.0L);
  const long double morning =
      lineTurn(noon, shadowAlong(sky, style, kMorningProbe)) > 0.0L ? 1.0L : -1.0L;
  geometry.lineCount = 0;
  for (int minutes = -kMinutesPerDay / 2; minutes < kMinutesPerDay / 2;
       minutes += dial.stepMinutes) {
    const long double hourAngle = correctedHourAngleAt(minutes, geometry.correction);
    if (!sunReachesPlate(sky, hourAngle)) continue;
    const PlateVector along = shadowAlong(sky, style, hourAngle);
    PlateLine& line = geometry.lines[geometry.lineCount++];
    line.minutes = minutes;
    line.hourAngleDegrees = hourAngle;
    line.tableAngleDegrees = morning * lineTurn(noon, along) + 0.0L;
    line.directionDegrees = directionOf(dial.kind, along);
  }
  if (geometry.lineCount == 0) return PlateResult::faceNeverLit;
  return PlateResult::computed;
}

PlateResult computeDialPlate(const DialRequest& dial, const DesignSite& site,
                             PlateGeometry& geometry) {
  if (dial.kind == DialKind::planar) return computePlaneLines(dial, site, geometry);
  return computePlate(dial, site, geometry);
}
