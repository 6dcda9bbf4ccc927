// Parallel-line dials: the style's direction in the plate and each hour line's offset across it.
#include "parallel_lines.h"

#include <cmath>

#include "angles.h"

namespace {

long double dotProduct(PlateVector a, PlateVector b) { return a.x * b.x + a.y * b.y; }

}  // namespace

bool styleParallelToPlate(const PlateSky& sky) {
  return fabsl(poleOver(sky).overPlate) < kParallelSine;
}

bool litHighOverPlate(const DirectionOnPlate& sun) {
  // The altitude is tested too because the sun can stand in front of a wall while below the
  // horizon; overPlate is a sine, so 10 degrees means at least 0.174.
  return sun.altitude > 0.0L && sun.overPlate >= sine(degreesToRadians(kLowestParallelSun));
}

bool highLitDeclinations(const PlateSky& sky, long double hourAngle, Arc& days) {
  return litDeclinationsAbove(sky, hourAngle, -kObliquity, kObliquity,
                              sine(degreesToRadians(kLowestParallelSun)), days);
}

ParallelStyle parallelStyleOf(const PlateSky& sky) {
  const PlateVector pole = poleOver(sky).along;
  const long double length = std::hypot(pole.x, pole.y);
  // Needs a pole with some part in the plate: the length is near 1 when styleParallelToPlate
  // holds, but zero for a pole square to the plate.
  const PlateVector along{pole.x / length, pole.y / length};
  return {along, {along.y, -along.x}};
}

bool parallelLineOffset(const PlateSky& sky, const ParallelStyle& style, long double hourAngle,
                        long double& offset) {
  Arc days{};
  if (!highLitDeclinations(sky, hourAngle, days)) return false;
  // The equator's point at the hour: the sun of declination 0.
  const DirectionOnPlate equator = sunOver(sky, hourAngle, 0.0L);
  // The divisor stays above zero even if this equinox sun is below the horizon: with the pole in
  // the plate, a day's overPlate is cos(declination) times this one, and some day reached 0.174.
  offset = -dotProduct(equator.along, style.across) / equator.overPlate;
  return true;
}

long double shadowShiftPerHeight(const ParallelStyle& style, const DirectionOnPlate& sun) {
  return -dotProduct(sun.along, style.along) / sun.overPlate;
}
