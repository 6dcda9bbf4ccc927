// Named planes: the declination and reclination of each at the site's latitude.
#include "named_planes.h"

#include <cmath>

namespace {

// Turns a plane's name into a kind, declination and reclination in degrees, working on copies so
// the caller's dial stays as it was. The name itself is kept, so a resolved dial can be resolved
// again at another latitude or switched to its opposite equatorial face.
constexpr long double kUpright = 90.0L;
constexpr float kFacingSouth = 0.0f;
constexpr float kFacingNorth = 180.0f;
constexpr float kFacingEast = -90.0f;
constexpr float kFacingWest = 90.0f;

// A plane facing the equator, or the elevated pole, reclined by that much.
DialRequest planeFacing(DialRequest dial, long double latitude, bool facesEquator,
                        long double reclination) {
  // Latitude 0 counts as north.
  const bool north = latitude >= 0.0L;
  dial.kind = DialKind::planar;
  // Equal flags mean south: at -30 a plane facing the equator gets 180.
  dial.declination = facesEquator == north ? kFacingSouth : kFacingNorth;
  dial.reclination = reclination;
  return dial;
}

DialRequest wallFacing(DialRequest dial, float declination) {
  dial.kind = DialKind::vertical;
  dial.declination = declination;
  dial.reclination = 0.0L;
  return dial;
}

}  // namespace

DialRequest resolvedPlaneOf(const DialRequest& dial, long double latitude) {
  const long double height = fabsl(latitude);
  switch (dial.plane) {
    case PlaneName::none:
      return dial;
    case PlaneName::polar:
      // At latitude 50 this reclines 40 degrees; at the equator, 90.
      return planeFacing(dial, latitude, true, kUpright - height);
    case PlaneName::equatorialUpper:
      return planeFacing(dial, latitude, false, height);
    case PlaneName::equatorialLower:
      // Negated because this face is the underside: at 50 it faces south, reclined -50.
      return planeFacing(dial, latitude, true, -height);
    case PlaneName::east:
      return wallFacing(dial, kFacingEast);
    case PlaneName::west:
      return wallFacing(dial, kFacingWest);
  }
  return dial;
}

DialRequest otherEquatorialFace(const DialRequest& dial, long double latitude) {
  DialRequest other = dial;
  // Both tests read dial, not other, or the second would undo the first swap.
  if (dial.plane == PlaneName::equatorialUpper) other.plane = PlaneName::equatorialLower;
  if (dial.plane == PlaneName::equatorialLower) other.plane = PlaneName::equatorialUpper;
  return resolvedPlaneOf(other, latitude);
}
