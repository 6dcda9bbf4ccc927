// The clock correction through a year: the minutes to add to a dial's reading to get clock
// time, for every day, from the solar ephemeris.
//
// Contract, as the ephemeris states its routines.
//
// computeCorrectionYear
//   Given:    request   the site's longitude and legal meridian (degrees,
//                       positive west, the calculators' single-width
//                       values), whether the lines are of sun time, the year
//                       (within the years the ephemeris serves, 1960..2100)
//   Returned: year.days  one entry for each day of that year, 1 January
//                        first: month, day, and minutes, the minutes to add
//                        to the dial's reading to get the zone's clock time
//                        (standard time), at 12:00 of that clock on that day:
//                          clock-time lines: -E
//                          sun-time lines:   -E + 4 (longitude - meridian)
//                        where E is the equation of time, apparent less mean
//                        solar time (sun_place.h), so that in early November,
//                        the dial about 16.4 minutes fast, clock-time lines
//                        get about -16.4; the longitude term has the sign
//                        of the calculators' correction to shadow.
//   Status:   false when the ephemeris refuses an instant: none of the
//             years it serves, since it serves the half day either side of
//             them that the zones' noons of their first and last days take.
//   Method:   the instant 12:00 of the zone's clock is 12 + meridian / 15
//             hours of UTC on that date; apparentSunOfDays gives E at all
//             of the year's instants in one run, each day's once.
//   Accuracy: that of the ephemeris's runs of days, within 0.02 s
//             (sun_place.h).
//   Example:  longitude 122, meridian 120, sun-time lines, 2026-11-03 at
//             20:00 UTC: E is +16.45, so the entry is -16.45 + 8 = -8.45.
#pragma once

#include "plate_request.h"

constexpr int kMaxDaysOfYear = 366;

struct DayCorrection {
  int month;            // 1..12
  int day;              // 1..31
  long double minutes;  // to add to the dial's reading
};

struct CorrectionYear {
  int year;
  int dayCount;  // 365 or 366
  DayCorrection days[kMaxDaysOfYear];
};

bool computeCorrectionYear(const PlateRequest& request, CorrectionYear& year);
