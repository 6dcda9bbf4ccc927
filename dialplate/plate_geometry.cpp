// Plate geometry: the lines' angles from the tables' arithmetic, their sides and the sun's reach.
#include "plate_geometry.h"

#include <cmath>

#include "angles.h"
#include "hour_line_angles.h"
#include "hour_line_row.h"

namespace {

constexpr long double kHalfTurn = 180.0L;
constexpr long double kFullTurn = 360.0L;
constexpr long double kRightAngle = 90.0L;
constexpr long double kMinutesPerHour = 60.0L;
// The solar declination's bounds through the year: the obliquity of the ecliptic.
constexpr long double kObliquity = 23.44L;

// A vector on the plate in the drawing's axes: x to the right, y up the page.
struct PlateVector {
  long double x;
  long double y;
};

// One condition a + b tan(declination) > 0 on the sun: above the horizon, or
// in front of the plate.  The sun's direction is cos(decl) e + sin(decl) p,
// with e the point of the celestial equator at the hour angle and p the
// elevated pole, so each condition is linear in tan(decl).
struct SunCondition {
  long double a;  // along e
  long double b;  // along p
};

// True when some declination within the obliquity meets both conditions.
bool someDeclinationMeets(const SunCondition& first, const SunCondition& second) {
  const long double bound = tangent(degreesToRadians(kObliquity));
  long double low = -bound;
  long double high = bound;
  const SunCondition conditions[] = {first, second};
  for (const SunCondition& condition : conditions) {
    if (condition.b > 0.0L) {
      low = fmaxl(low, -condition.a / condition.b);
    } else if (condition.b < 0.0L) {
      high = fminl(high, -condition.a / condition.b);
    } else if (!(condition.a > 0.0L)) {
      return false;
    }
  }
  return low < high;
}

// Local frame: east, north, up.  hourAngle positive before noon.
struct Frame {
  long double sinLatitude, cosLatitude;
  long double sinDeclination, cosDeclination;  // the wall's
};

Frame frameOf(const PlateRequest& request) {
  Frame frame{};
  const long double latitude = degreesToRadians(request.site.latitude);
  frame.sinLatitude = sine(latitude);
  frame.cosLatitude = cosine(latitude);
  const long double declination = degreesToRadians(request.declination);
  frame.sinDeclination = sine(declination);
  frame.cosDeclination = cosine(declination);
  return frame;
}

// The sine and cosine of a line's hour angle, taken once for all its uses.
struct HourAngle {
  long double sinH, cosH;
};

HourAngle hourAngleOf(long double degrees) {
  const long double h = degreesToRadians(degrees);
  return {sine(h), cosine(h)};
}

// e, the celestial equator's point at the hour angle, is
// (sin H, -cos H sin lat, cos H cos lat) in east, north, up.
bool sunReaches(const PlateRequest& request, const Frame& frame, const HourAngle& hour) {
  const long double sinH = hour.sinH;
  const long double cosH = hour.cosH;
  const SunCondition aboveHorizon{cosH * frame.cosLatitude, frame.sinLatitude};
  if (request.dial == DialKind::horizontal) return someDeclinationMeets(aboveHorizon, aboveHorizon);
  // The wall's outward normal: (-sin dec, -cos dec, 0).
  const SunCondition inFront{
      -sinH * frame.sinDeclination + cosH * frame.sinLatitude * frame.cosDeclination,
      -frame.cosLatitude * frame.cosDeclination};
  return someDeclinationMeets(aboveHorizon, inFront);
}

// e on the plate, in the drawing's axes.  A horizontal plate has the elevated
// pole up the page, so its right hand is east in the north and west in the
// south; a wall seen from in front has (cos dec, -sin dec, 0) to the right.
PlateVector equatorPointOnPlate(const PlateRequest& request, const Frame& frame,
                                const HourAngle& hour) {
  const long double sinH = hour.sinH;
  const long double cosH = hour.cosH;
  if (request.dial == DialKind::horizontal) {
    const long double side = frame.sinLatitude > 0.0L ? 1.0L : -1.0L;
    return {side * sinH, -side * cosH * frame.sinLatitude};
  }
  return {sinH * frame.cosDeclination + cosH * frame.sinLatitude * frame.sinDeclination,
          cosH * frame.cosLatitude};
}

// A direction, folded into 0 <= d < 360; adding zero turns a -0 into +0.
long double foldedDirection(long double degrees) {
  if (degrees < 0.0L) degrees += kFullTurn;
  if (degrees >= kFullTurn) degrees -= kFullTurn;
  return degrees + 0.0L;
}

// The half-line of a direction, in the drawing's axes.  A horizontal
// plate's reference points up, a wall's down.
PlateVector halfLineOf(DialKind dial, long double direction) {
  const long double d = degreesToRadians(direction);
  if (dial == DialKind::horizontal) return {sine(d), cosine(d)};
  return {-sine(d), -cosine(d)};
}

// The tables measure a horizontal plate's lines from the noon line toward
// the morning side, which is counterclockwise in the drawing; a wall's
// toward the morning side too, which there is clockwise.  The shadow falls
// away from the sun: on the half-line that points away from e.
long double shadowDirection(const PlateRequest& request, const Frame& frame, const HourAngle& hour,
                            long double tableAngle) {
  const long double principal =
      foldedDirection(request.dial == DialKind::horizontal ? -tableAngle : tableAngle);
  const PlateVector line = halfLineOf(request.dial, principal);
  const PlateVector away = equatorPointOnPlate(request, frame, hour);
  if (line.x * away.x + line.y * away.y > 0.0L) return foldedDirection(principal + kHalfTurn);
  return principal;
}

long double tableAngleOf(const PlateRequest& request, const PlateGeometry& geometry,
                         long double hour, long double hourAngle) {
  if (request.dial == DialKind::horizontal) {
    const long double sineOfLatitude = sine(degreesToRadians(request.site.latitude));
    return lineAngleOfTangent(horizontalLineTangent(sineOfLatitude, hourAngle));
  }
  return declinedRowLineAngle(
      hour, geometry.correction,
      declinedHourLineTerms(request.declination, coLatitudeOf(request.site.latitude)));
}

// The style's foot line: up the page on a horizontal plate; on a wall the
// line SD from the vertical, on the side to which the style leans out: its
// outward direction is the pole's, or the opposite one, whichever leaves
// the wall, and its foot is that direction's part in the wall's plane.
void placeStyle(const PlateRequest& request, const Frame& frame, PlateGeometry& geometry) {
  if (request.dial == DialKind::horizontal) {
    geometry.styleDistance = 0.0L;
    geometry.styleHeight = fabsl(static_cast<long double>(request.site.latitude));
    geometry.substyleDirection = 0.0L;
    return;
  }
  // Stored at single width, as plumbface stores them.
  const float distance =
      request.declination == 0.0f
          ? 0.0f
          : static_cast<float>(styleDistance(request.site.latitude, request.declination));
  const float height = static_cast<float>(styleHeight(request.site.latitude, request.declination));
  geometry.styleDistance = distance;
  geometry.styleHeight = fabsl(static_cast<long double>(height));
  // SD is counted from the downward vertical toward the right.
  const long double principal = foldedDirection(-static_cast<long double>(distance));
  const PlateVector line = halfLineOf(DialKind::vertical, principal);
  const long double outward = -frame.cosLatitude * frame.cosDeclination > 0.0L ? 1.0L : -1.0L;
  const PlateVector foot{-outward * frame.cosLatitude * frame.sinDeclination,
                         outward * frame.sinLatitude};
  geometry.substyleDirection =
      line.x * foot.x + line.y * foot.y < 0.0L ? foldedDirection(principal + kHalfTurn) : principal;
}

bool styleLiesInThePlate(const PlateRequest& request) {
  const long double latitude = fabsl(static_cast<long double>(request.site.latitude));
  if (request.dial == DialKind::horizontal) return latitude == 0.0L;
  const long double declination = fabsl(static_cast<long double>(request.declination));
  return latitude == kRightAngle || declination == kRightAngle;
}

}  // namespace

bool computePlate(const PlateRequest& request, PlateGeometry& geometry) {
  if (styleLiesInThePlate(request)) return false;
  geometry.correction = ClockCorrection{};
  if (!request.sunTime) {
    geometry.correction.minutes = correctionMinutes(request.site);
    geometry.correction.hours = correctionHours(geometry.correction.minutes);
  }
  const Frame frame = frameOf(request);
  placeStyle(request, frame, geometry);
  geometry.lineCount = 0;
  for (int minutes = -kMinutesPerDay / 2; minutes < kMinutesPerDay / 2;
       minutes += request.stepMinutes) {
    // A whole hour is exact, so its angles are the tables' to the last bit.
    const long double hour = static_cast<long double>(minutes) / kMinutesPerHour;
    const long double hourAngle = correctedHourAngleAt(minutes, geometry.correction);
    const HourAngle sun = hourAngleOf(hourAngle);
    if (!sunReaches(request, frame, sun)) continue;
    PlateLine& line = geometry.lines[geometry.lineCount++];
    line.minutes = minutes;
    line.hourAngle = hourAngle;
    line.tableAngle = tableAngleOf(request, geometry, hour, hourAngle);
    line.direction = shadowDirection(request, frame, sun, line.tableAngle);
  }
  return true;
}

long double styleHeightTangent(const PlateGeometry& geometry) {
  return tangent(degreesToRadians(geometry.styleHeight));
}
