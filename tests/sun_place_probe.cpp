// A driver of the solar ephemeris alone, for its comparison with an independent ephemeris.
//
// Each line of standard input is a UTC instant, "YEAR MONTH DAY HOURS", or
// an instant and a site, "YEAR MONTH DAY HOURS LATITUDE LONGITUDE HEIGHT"
// (longitude positive west); each line of output is the sun's apparent
// declination and the equation of time, or its azimuth and altitude, in
// full, or "refused" where the library gives no value.  A line "year YEAR
// HOURS" takes HOURS past 0h UTC of every day of YEAR as one run of days
// (apparentSunOfDays) and gives a line for each day, or one "refused".
#include <cstdio>
#include <cstring>
#include <vector>

#include "sun_place.h"
#include "utc_instant.h"

namespace {

constexpr int kMonths = 12;

// The sun of date at HOURS on every day of YEAR, through one run of days.
void printRunOfYear(int year, double hours) {
  std::vector<UtcInstant> instants;
  for (int month = 1; month <= kMonths; ++month) {
    for (int day = 1; day <= 31; ++day) {
      UtcInstant instant{};
      const InstantStatus status = utcInstantOfHours(year, month, day, hours, instant);
      if (status == InstantStatus::noSuchDate) continue;
      if (status != InstantStatus::valid) {
        puts("refused");
        return;
      }
      instants.push_back(instant);
    }
  }
  std::vector<SunOfDate> suns(instants.size());
  if (!apparentSunOfDays(instants, suns)) {
    puts("refused");
    return;
  }
  for (const SunOfDate& sun : suns) printf("%.9f %.9f\n", sun.declination, sun.equationOfTime);
}

}  // namespace

int main() {
  char line[256];
  while (fgets(line, sizeof line, stdin) != nullptr) {
    int runYear = 0;
    double runHours = 0.0;
    if (sscanf(line, "year %d %lf", &runYear, &runHours) == 2) {
      printRunOfYear(runYear, runHours);
      continue;
    }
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
