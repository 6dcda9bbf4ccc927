// Plane words: the facing, the tilt and the setting of a plane, as the sheet prints them.
#include "plane_words.h"

#include <cmath>

#include "angles.h"
#include "decimal_text.h"
#include "plate_vectors.h"

namespace {

// The compass words of a horizontal direction of the sky: "N 20.00 E".
std::string compassText(SkyVector v) {
  // With east as the first argument the angle runs from north, positive toward east: east 1 and
  // north -1 give 135, which prints as "S 45.00 E".
  const long double azimuth = radiansToDegrees(atan2l(v.east, v.north));
  const long double magnitude = fabsl(azimuth);
  const char* side = azimuth < 0.0L ? " W" : " E";
  if (magnitude == 0.0L) return "due N";
  if (magnitude == kHalfTurn) return "due S";
  // Due east has no words of its own here: 90 falls in this branch and reads "N 90.00 E", where
  // facingText would say "due E".
  if (magnitude <= kRightAngle) return "N " + twoDecimals(magnitude) + side;
  return "S " + twoDecimals(kHalfTurn - magnitude) + side;
}

// The three exact values are taken first, so the sign tests below see only slopes in between. An
// inclining angle is negated for printing: -30 reads 30.00.
std::string tiltText(long double reclination) {
  if (reclination == kRightAngle) return "level, face up";
  if (reclination == -kRightAngle) return "level, face down";
  if (reclination == 0.0L) return "upright";
  if (reclination > 0.0L) return "reclining " + twoDecimals(reclination);
  return "inclining " + twoDecimals(-reclination) + " (leaning forward)";
}

bool isLevel(const DialRequest& dial) { return fabsl(dial.reclination) == kRightAngle; }

}  // namespace

std::string facingText(float declination) {
  const long double d = declination;
  if (d == 0.0L) return "due S";
  const long double magnitude = d < 0.0L ? -d : d;
  if (magnitude == kHalfTurn) return "due N";
  // Declination counts from south, positive toward west, so the signs run opposite to
  // compassText's: 135 leaves 180 - 135 = 45 and gives "N 45.00 W".
  const char* side = d < 0.0L ? " E" : " W";
  if (magnitude == kRightAngle) return d < 0.0L ? "due E" : "due W";
  if (magnitude <= kRightAngle) return "S " + twoDecimals(magnitude) + side;
  return "N " + twoDecimals(kHalfTurn - magnitude) + side;
}

std::string planeTitle(const DialRequest& dial) {
  const std::string plane =
      "plane facing " + facingText(dial.declination) + ", " + tiltText(dial.reclination);
  switch (dial.plane) {
    case PlaneName::polar:
      return "Polar sundial, " + plane;
    case PlaneName::equatorialUpper:
      return "Equatorial sundial, upper face (lit from the spring to the autumn equinox), " + plane;
    case PlaneName::equatorialLower:
      return "Equatorial sundial, lower face (lit from the autumn to the spring equinox), " + plane;
    default:
      return "Sundial on a " + plane;
  }
}

std::string planeSetting(const DialRequest& dial, const PlateSky& sky) {
  // Level is asked first: only then is the way up the page a horizontal direction, which compass
  // words alone can describe.
  if (isLevel(dial)) {
    return std::string(dial.reclination > 0.0L ? "Seen from above" : "Seen from below") +
           ", up the page toward " + compassText(sky.up);
  }
  if (dial.reclination == 0.0L) return "Seen from in front, the zenith up the page";
  return "Seen from in front: up the page is up the slope, " +
         twoDecimals(fabsl(dial.reclination)) + " from upright; its horizontal lines level";
}

// The caller must keep the returned string alive: addMountingGuides holds it in a local because
// its guide stores only a pointer to the characters.
std::string planeUpGuide(const DialRequest& dial, const PlateSky& sky) {
  if (isLevel(dial)) return "toward " + compassText(sky.up);
  if (dial.reclination == 0.0L) return "plumb line";
  return "slope line: up the slope";
}
