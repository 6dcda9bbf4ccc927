// Parallel-line dials: the style's direction in the plate and each hour line's offset across it.
#include "parallel_lines.h"

#include <cmath>

namespace {

long double dotProduct(PlateVector a, PlateVector b) { return a.x * b.x + a.y * b.y; }

}  // namespace

bool styleParallelToPlate(const PlateSky& sky) {
  return fabsl(poleOver(sky).overPlate) < kParallelSine;
}

ParallelStyle parallelStyleOf(const PlateSky& sky) {
  const PlateVector pole = poleOver(sky).along;
  const long double length = std::hypot(pole.x, pole.y);
  const PlateVector along{pole.x / length, pole.y / length};
  return {along, {along.y, -along.x}};
}

bool parallelLineOffset(const PlateSky& sky, const ParallelStyle& style, long double hourAngle,
                        long double& offset) {
  Arc days{};
  if (!litDeclinations(sky, hourAngle, -kObliquity, kObliquity, days)) return false;
  // The equator's point at the hour: the sun of declination 0.
  const DirectionOnPlate equator = sunOver(sky, hourAngle, 0.0L);
  offset = -dotProduct(equator.along, style.across) / equator.overPlate;
  return true;
}

long double shadowShiftPerHeight(const ParallelStyle& style, const DirectionOnPlate& sun) {
  return -dotProduct(sun.along, style.along) / sun.overPlate;
}
