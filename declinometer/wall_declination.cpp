// The declination of each reading: the sun's azimuth less the board's angle, from due south.
#include "wall_declination.h"

#include <cmath>

#include "angles.h"

namespace {

constexpr double kFullTurnDegrees = 2.0 * static_cast<double>(kHalfTurnDegrees);

}  // namespace

double wrapHalfTurn(double degrees) {
  const double half = static_cast<double>(kHalfTurnDegrees);
  double wrapped = std::remainder(degrees, kFullTurnDegrees);  // exact, within [-180, 180]
  if (wrapped <= -half) wrapped += kFullTurnDegrees;
  return wrapped;
}

double wallDeclination(double sunAzimuth, double angle) {
  return wrapHalfTurn(sunAzimuth - static_cast<double>(kHalfTurnDegrees) - angle);
}

void measureDeclinations(Readings& readings) {
  for (Reading& reading : readings) {
    reading.declination = wallDeclination(reading.sunAzimuth, reading.angle);
  }
}
