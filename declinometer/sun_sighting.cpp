// The sun's place at each reading, and the refusal of a sun below the horizon.
#include "sun_sighting.h"

#include <string>

#include "number_text.h"
#include "reading_input.h"
#include "sun_place.h"
#include "utc_text.h"

// Gives each reading the sun's azimuth and altitude at its instant, and stops at the first one
// without a usable sun, leaving those after it unfilled. The instants must be set before it runs.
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
    // Strictly below: an altitude of exactly 0 passes. The depth is shown positive, -4.2 as 4.2.
    if (sun.altitude < 0.0) {
      refusal.message = place + ": the sun is " +
                        formatFixed(-sun.altitude, 0, 1, Precision::doubleWidth).chars +
                        " degrees below the horizon at " + utcText(reading.instant);
      return false;
    }
    reading.sunAzimuth = sun.azimuth;
    reading.sunAltitude = sun.altitude;
  }
  return true;
}
