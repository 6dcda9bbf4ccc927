// The clock correction through a year: the minutes to add to a dial's reading to get clock
// time, for every day, from the solar ephemeris.
//
// Contract, as the ephemeris states its routines.
//
// computeCorrectionYear
//   Given:    dial      whether the lines are of sun time, and whether
//                       the dial has figure eights (nothing else is read)
//             site      longitude and legal meridian (degrees, positive
//                       west, the calculators' single-width values); the
//                       latitude is not read
//             clock     the year (within the years the ephemeris serves,
//                       1960..2100); the zone is not read: the correction
//                       is to the zone's standard time
//   Returned: year.days  one entry for each day of that year, 1 January
//                        first: month, day, and minutes, the minutes to add
//                        to the dial's reading to get the zone's clock time
//                        (standard time), at 12:00 of that clock on that day:
//                          clock-time lines: -E
//                          sun-time lines:   -E + 4 (longitude - meridian),
//                                            the difference within -180..180
//                        where E is the equation of time, apparent less mean
//                        solar time (sun_place.h), so that in early November,
//                        the dial about 16.4 minutes fast, clock-time lines
//                        get about -16.4; the longitude term has the sign
//                        of the calculators' correction to shadow; and
//                        declination, the sun's apparent declination at
//                        that instant (sun_place.h), for the months' date
//                        lines;
//             year.zoneStartHours, year.longitudeMinutes  meridian / 15 and
//                        longitudeCorrectionMinutes, for any lines' time;
//             year.suns  with figure eights only (dial.meanTime): the sun's
//                        apparent declination and the equation of time every
//                        kSunStepHours through the year (sunCount of them),
//                        each marked unserved where its instant lies more
//                        than half a day outside the years the ephemeris
//                        serves (1 January 1960 and 31 December 2100 in
//                        zones far from Greenwich); mean_time_lines.h reads
//                        them between the steps
//   Status:   false when the ephemeris refuses an instant: none of the
//             years it serves, since it serves the half day either side of
//             them that the zones' noons of their first and last days take.
//   Method:   the instant 12:00 of the zone's clock is 12 + meridian / 15
//             hours of UTC on that date; apparentSunOfDays gives E at all
//             of the year's instants in one run, each day's once: the
//             equation of time of IAU 2000B precession-nutation on ERFA's
//             Earth ephemeris (sun_place.h), apparent solar time
//             less mean solar time, the sun's Greenwich hour angle less
//             that of the mean sun (J. Meeus, Astronomical Algorithms, 2nd
//             ed., 1998, chapter 28, defines it).
//   Accuracy: that of the ephemeris's runs of days, within 0.02 s of its
//             day-by-day sun (sun_place.h); against PyEphem the year's
//             equation of time agrees within 0.05 s over 1961..2100, the
//             chart's drawn curve within 0.07 s, and the JSON's minutes,
//             printed to 0.01 minute, within 0.34 s (measured).
//   Valid range: the years 1960..2100; every longitude and meridian.
//   Example:  longitude 122, meridian 120, sun-time lines, 2026-11-03 at
//             20:00 UTC: E is +16.45, so the entry is -16.45 + 8 = -8.45.
//
// longitudeCorrectionMinutes
//   Given:    site      the longitude and legal meridian (degrees, positive
//                       west, single width)
//   Returned:           minutes of time, 4 (longitude - meridian) with the
//                       difference taken the short way round the Earth,
//                       within -180..180 degrees, so within -720..720
//                       minutes: the calculators' correctionMinutes
//                       (clock_correction.h) to the bit where the
//                       difference lies within that range already, and a
//                       whole day less (or more) where it does not.  The
//                       sun-time lines' term above, and the clock-time hour
//                       lines' correction (hour_lines.h), are this.
//   Example:  longitude 170, meridian -170: 340 degrees apart one way, 20
//             the other, so -80 minutes (not the 1360 of the calculators,
//             which take the difference as it is typed).
#pragma once

#include "design_site.h"
#include "plate_request.h"

constexpr int kMaxDaysOfYear = 366;
// The sun through the year for the figure eights: every kSunStepHours from
// kSunStepHours before 0:00 of the zone's clock on 1 January, past 24:00 of
// its 31 December by more than two steps.
constexpr int kSunStepHours = 6;
constexpr int kSunStepsPerDay = 24 / kSunStepHours;
constexpr int kMaxYearSuns = (kMaxDaysOfYear + 2) * kSunStepsPerDay;

// The sun at one step: false where the ephemeris does not serve the instant.
struct SunStep {
  bool served;
  double declination;     // degrees
  double equationOfTime;  // minutes
};

struct DayCorrection {
  int month;                // 1..12
  int day;                  // 1..31
  long double minutes;      // to add to the dial's reading
  long double declination;  // degrees: the sun's apparent declination at that instant
};

struct CorrectionYear {
  int year;
  int dayCount;  // 365 or 366
  DayCorrection days[kMaxDaysOfYear];
  // The zone's clock for the figure eights (mean_time_lines.h), whatever
  // the lines' time: hours of UTC at 0:00 of its clock (meridian / 15), and
  // longitudeCorrectionMinutes of the site.
  double zoneStartHours;
  long double longitudeMinutes;
  // With figure eights (dial.meanTime), the sun every kSunStepHours, suns[0]
  // at zoneStartHours - kSunStepHours of UTC on 1 January; sunCount 0 without.
  int sunCount;
  SunStep suns[kMaxYearSuns];
};

bool computeCorrectionYear(const DialRequest& dial, const DesignSite& site,
                           const ClockRequest& clock, CorrectionYear& year);

long double longitudeCorrectionMinutes(const DesignSite& site);
