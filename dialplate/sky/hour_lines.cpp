// Plate geometry: the lines' angles from the tables' arithmetic, their sides and the sun's reach.
#include "hour_lines.h"

#include <cmath>

#include "angles.h"
#include "correction_year.h"
#include "hour_angle.h"
#include "hour_line_angles.h"
#include "parallel_lines.h"
#include "plate_vectors.h"
#include "time_units.h"

namespace {

// A direction, folded into 0 <= d < 360; adding zero turns a -0 into +0.
long double foldedDirection(long double degrees) {
  return turnedBelow(turnedUpTo(degrees, 0.0L), kFullTurn) + 0.0L;
}

long double dotProduct(PlateVector a, PlateVector b) { return a.x * b.x + a.y * b.y; }

// The tables measure a horizontal plate's lines from the noon line toward
// the morning side, which is counterclockwise in the drawing; a wall's
// toward the morning side too, which there is clockwise.  The shadow falls
// away from the sun, on the same half-line every day: the one that points
// away from the equinox sun.
long double shadowDirection(const DialRequest& dial, const PlateSky& sky, long double hourAngle,
                            long double tableAngle) {
  const long double principal =
      foldedDirection(dial.kind == DialKind::horizontal ? -tableAngle : tableAngle);
  const PlateVector line = directionVector(dial.kind, principal);
  const PlateVector sun = sunOver(sky, hourAngle, 0.0L).along;
  if (dotProduct(line, sun) > 0.0L) return foldedDirection(principal + kHalfTurn);
  return principal;
}

// What every line's table angle needs of the site, taken once for the
// plate as the tables take it once for a table.
struct TableTerms {
  long double sineOfLatitude;  // horizontal plate
  WallTerms wall;              // wall
};

TableTerms tableTermsOf(const DialRequest& dial, const DesignSite& site) {
  TableTerms terms{};
  if (dial.kind == DialKind::horizontal) {
    terms.sineOfLatitude = sine(degreesToRadians(site.latitude));
  } else {
    terms.wall = declinedWallTerms(dial.declination, coLatitudeOf(site.latitude));
  }
  return terms;
}

long double tableAngleOf(const DialRequest& dial, const PlateGeometry& geometry,
                         const TableTerms& terms, long double hour, long double hourAngle) {
  if (dial.kind == DialKind::horizontal) {
    return lineAngleOfTangent(horizontalLineTangent(terms.sineOfLatitude, hourAngle));
  }
  return declinedRowLineAngle(hour, geometry.correction, terms.wall);
}

// The style's foot line: up the page on a horizontal plate; on a wall the
// line SD from the vertical, on the side to which the style leans out: its
// outward direction is the pole's, or the opposite one, whichever leaves
// the wall, and its foot is that direction's part in the wall's plane.
bool placeStyle(const DialRequest& dial, const DesignSite& site, const PlateSky& sky,
                PlateGeometry& geometry) {
  if (dial.kind == DialKind::horizontal) {
    geometry.styleDistanceDegrees = 0.0L;
    geometry.styleHeightDegrees = fabsl(static_cast<long double>(site.latitude));
    geometry.substyleDirectionDegrees = 0.0L;
    return true;
  }
  // Stored at single width, as plumbface stores them.
  const float distance = dial.declination == 0.0f
                             ? 0.0f
                             : static_cast<float>(styleDistance(site.latitude, dial.declination));
  long double height = 0.0L;
  if (!styleHeight(site.latitude, dial.declination, height)) return false;
  geometry.styleDistanceDegrees = distance;
  geometry.styleHeightDegrees = fabsl(static_cast<long double>(static_cast<float>(height)));
  // SD is counted from the downward vertical toward the right.
  const long double principal = foldedDirection(-static_cast<long double>(distance));
  const PlateVector line = directionVector(DialKind::vertical, principal);
  const DirectionOnPlate pole = poleOver(sky);
  const long double outward = pole.overPlate > 0.0L ? 1.0L : -1.0L;
  const PlateVector foot{outward * pole.along.x, outward * pole.along.y};
  geometry.substyleDirectionDegrees =
      dotProduct(line, foot) < 0.0L ? foldedDirection(principal + kHalfTurn) : principal;
  return true;
}

}  // namespace

PlateVector directionVector(DialKind dial, long double direction) {
  const long double d = degreesToRadians(direction);
  if (dial == DialKind::horizontal) return {sine(d), cosine(d)};
  return {-sine(d), -cosine(d)};
}

long double directionOf(DialKind dial, PlateVector v) {
  const long double clockwise =
      dial == DialKind::horizontal ? atan2l(v.x, v.y) : atan2l(-v.x, -v.y);
  return foldedDirection(radiansToDegrees(clockwise));
}

ClockCorrection plateCorrectionOf(const DialRequest& dial, const DesignSite& site) {
  ClockCorrection correction{};
  if (!dial.sunTime) {
    correction.minutes = longitudeCorrectionMinutes(site);
    correction.hours = correctionHours(correction.minutes);
  }
  return correction;
}

// A plate whose style lies in it: the style over the substyle, each line parallel to it.
PlateResult placeParallelLines(const DialRequest& dial, PlateGeometry& geometry) {
  const ParallelStyle style = parallelStyleOf(geometry.sky);
  geometry.parallelStyle = true;
  geometry.styleAlong = style.along;
  geometry.styleAcross = style.across;
  geometry.substyleDirectionDegrees = directionOf(dial.kind, style.along);
  // A wall's substyle from the vertical; a level plate's lies on the meridian.
  geometry.styleDistanceDegrees = dial.kind == DialKind::horizontal
                                      ? 0.0L
                                      : radiansToDegrees(acosl(fminl(1.0L, fabsl(style.along.y))));
  geometry.styleHeightDegrees = 0.0L;
  geometry.lineCount = 0;
  for (int minutes = -kMinutesPerDay / 2; minutes < kMinutesPerDay / 2;
       minutes += dial.stepMinutes) {
    const long double hourAngle = correctedHourAngleAt(minutes, geometry.correction);
    long double offset = 0.0L;
    if (!parallelLineOffset(geometry.sky, style, hourAngle, offset)) continue;
    PlateLine& line = geometry.lines[geometry.lineCount++];
    line.minutes = minutes;
    line.hourAngleDegrees = hourAngle;
    // Adding zero turns the substyle's -0 into +0.
    line.offsetPerHeight = offset + 0.0L;
    line.tableAngleDegrees = radiansToDegrees(atanl(offset)) + 0.0L;
    line.directionDegrees = geometry.substyleDirectionDegrees;
  }
  return geometry.lineCount > 0 ? PlateResult::computed : PlateResult::faceNeverLit;
}

PlateResult computePlate(const DialRequest& dial, const DesignSite& site, PlateGeometry& geometry) {
  geometry.correction = plateCorrectionOf(dial, site);
  geometry.sky = plateSkyOf(dial, site);
  const PlateSky& sky = geometry.sky;
  geometry.parallelStyle = false;
  geometry.styleAlong = geometry.styleAcross = PlateVector{0.0L, 0.0L};
  if (styleParallelToPlate(sky)) return placeParallelLines(dial, geometry);
  if (!placeStyle(dial, site, sky, geometry)) return PlateResult::noStyleHeight;
  const TableTerms terms = tableTermsOf(dial, site);
  geometry.lineCount = 0;
  for (int minutes = -kMinutesPerDay / 2; minutes < kMinutesPerDay / 2;
       minutes += dial.stepMinutes) {
    // A whole hour is exact, so its angles are the tables' to the last bit.
    const long double hour =
        static_cast<long double>(minutes) / static_cast<long double>(kMinutesPerHour);
    const long double hourAngle = correctedHourAngleAt(minutes, geometry.correction);
    if (!sunReachesPlate(sky, hourAngle)) continue;
    PlateLine& line = geometry.lines[geometry.lineCount++];
    line.minutes = minutes;
    line.hourAngleDegrees = hourAngle;
    line.tableAngleDegrees = tableAngleOf(dial, geometry, terms, hour, hourAngle);
    line.directionDegrees = shadowDirection(dial, sky, hourAngle, line.tableAngleDegrees);
    line.offsetPerHeight = 0.0L;
  }
  return PlateResult::computed;
}

long double styleHeightTangent(const PlateGeometry& geometry) {
  return tangent(degreesToRadians(geometry.styleHeightDegrees));
}
