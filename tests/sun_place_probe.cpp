// A driver of the solar ephemeris alone, for its comparison with an independent ephemeris.
//
// Each line of standard input is a UTC instant, "YEAR MONTH DAY HOURS", or
// an instant and a site, "YEAR MONTH DAY HOURS LATITUDE LONGITUDE HEIGHT"
// (longitude positive west); each line of output is the sun's apparent
// declination and the equation of time, or its azimuth and altitude, in
// full, or "refused" where the library gives no value.
#include <cstdio>
#include <cstring>

#include "sun_place.h"
#include "utc_instant.h"

int main() {
  char line[256];
  while (fgets(line, sizeof line, stdin) != nullptr) {
    int year = 0, month = 0, day = 0;
    double hours = 0.0;
    ObserverSite site{};
    const int fields = sscanf(line, "%d %d %d %lf %lf %lf %lf", &year, &month, &day, &hours,
                              &site.latitude, &site.longitude, &site.height);
    UtcInstant instant{};
    if (fields < 4 || utcInstantOfHours(year, month, day, hours, instant) != InstantStatus::valid) {
      puts("refused");
      continue;
    }
    if (fields == 7) {
      SunInSky sun{};
      if (topocentricSunOf(instant, site, sun)) {
        printf("%.9f %.9f\n", sun.azimuth, sun.altitude);
      } else {
        puts("refused");
      }
    } else {
      SunOfDate sun{};
      if (apparentSunOfDate(instant, sun)) {
        printf("%.9f %.9f\n", sun.declination, sun.equationOfTime);
      } else {
        puts("refused");
      }
    }
  }
  return 0;
}
