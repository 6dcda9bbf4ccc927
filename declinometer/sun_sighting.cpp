// The sun's place at each reading, and the refusal of a sun below the horizon or at the zenith.
#include "sun_sighting.h"

#include <cstring>
#include <string>

#include "number_text.h"
#include "reading_input.h"
#include "sun_place.h"
#include "utc_text.h"

namespace {

constexpr int kDecimals = 2;
constexpr double kZenithAltitude = 90.0;

// A positive angle as fixed text, without blanks.
std::string degreesText(double degrees, int decimals) {
  const NumberText text = formatFixed(degrees, 0, decimals, Precision::doubleWidth);
  return std::string(text.chars, static_cast<size_t>(text.length));
}

// To kDecimals, or to as many more as show a digit that is not 0; a depth
// too small for every decimal the width allows is written in exponent form.
std::string depthText(double depth) {
  const int most = digitBudget(Precision::doubleWidth).digits;
  for (int decimals = kDecimals; decimals <= most; ++decimals) {
    const std::string text = degreesText(depth, decimals);
    if (text.find_first_of("123456789") != std::string::npos) return text;
  }
  const NumberText text = formatExponent(depth, Precision::doubleWidth);
  return std::string(text.chars + strspn(text.chars, " "));
}

std::string heightText(const Reading& reading) {
  return placeOfReading(reading.line, "--at") + ": the sun is " +
         degreesText(reading.sunAltitude, kDecimals) + " degrees high at " +
         utcText(reading.instant);
}

}  // namespace

bool sightSun(const SurveySite& site, Readings& readings, Refusal& refusal) {
  const ObserverSite observer{site.latitude, site.longitude, site.height};
  for (Reading& reading : readings) {
    const std::string place = placeOfReading(reading.line, "--at");
    SunInSky sun{};
    if (!topocentricSunOf(reading.instant, observer, sun)) {
      refusal.message =
          place + ": the solar ephemeris has no place of the sun at " + utcText(reading.instant);
      return false;
    }
    if (sun.altitude < 0.0) {
      refusal.message = place + ": the sun is " + depthText(-sun.altitude) +
                        " degrees below the horizon at " + utcText(reading.instant);
      return false;
    }
    reading.sunAzimuth = sun.azimuth;
    reading.sunAltitude = sun.altitude;
    if (sun.altitude >= kZenithAltitude - kZenithMargin) {
      refusal.message = heightText(reading) + ", within " + degreesText(kZenithMargin, 0) +
                        " degree of the zenith: its azimuth there gives no declination";
      return false;
    }
  }
  return true;
}

std::vector<std::string> highSunWarnings(const Readings& readings) {
  std::vector<std::string> warnings;
  for (const Reading& reading : readings) {
    if (reading.sunAltitude < kHighSunAltitude) continue;
    warnings.push_back(heightText(reading) + ", " + degreesText(kHighSunAltitude, 0) +
                       " or more, where its azimuth can turn fast: a few seconds' error in the "
                       "time can move the declination by a tenth of a degree or more");
  }
  return warnings;
}
