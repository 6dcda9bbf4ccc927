// What a zone's clocks do in a year: its standard offset and the dates of its summer time.
//
// Contract.  zoneYearOf reads the zone's spans (zone_database.h) over its
// local year, 1 January 00:00 to 31 December 24:00 on its own clocks (and
// 400 days either side, for the neighbours of its first and last), and
// gives:
//   summer time   every span whose clocks stand ahead of a neighbour's with
//                 the other daylight-saving flag: so British summer time
//                 (+01:00, flagged) and also Ireland's (+01:00, its
//                 database's standard time, with winter's +00:00 flagged);
//   standard      the offset of the other spans, the one kept longest in
//                 the year (the later on a tie); the lowest offset of the
//                 year when every span is summer time;
//   periods       each run of summer time as the local dates of its first
//                 and last second, cut to the year, with its saving (its
//                 offset less the standard, in minutes).
//   Europe/London 2026     -> standard +0; 29 Mar .. 25 Oct, 60 minutes
//   Australia/Sydney 2026  -> standard +36000; 1 Jan .. 5 Apr and 4 Oct .. 31 Dec
//   Asia/Tokyo 2026        -> standard +32400; no periods
//   Pacific/Chatham 2026   -> standard +45900 (12:45); 1 Jan .. 5 Apr, 27 Sep .. 31 Dec
// zoneYearOfSpans is the same from spans given, for the tests.  False
// when the zone cannot be read (zone_database.h).
//
// summerPeriodsText gives the periods as a sheet writes them, the year at
// the end: "29 Mar – 25 Oct 2026", "1 Jan – 5 Apr and 4 Oct – 31 Dec 2026"
// (an en dash between the dates; "" when there are none).
// offsetText gives an offset as "+10:00", "-03:30", "+12:45", "+00:00",
// with seconds where it has them ("-00:44:30").
#pragma once

#include <string>
#include <vector>

#include "civil_days.h"
#include "zone_database.h"

struct SummerPeriod {
  CivilDate from;     // the local date of its first second
  CivilDate to;       // of its last
  int savingMinutes;  // ahead of standard time
};

struct ZoneYear {
  std::string name;
  int year;
  int standardOffsetSeconds;  // east positive
  std::vector<SummerPeriod> periods;
};

bool zoneYearOf(const std::string& name, int year, ZoneYear& zoneYear);

void zoneYearOfSpans(const std::vector<ZoneSpan>& spans, int year, ZoneYear& zoneYear);

std::string summerPeriodsText(const ZoneYear& zoneYear);

std::string offsetText(int offsetSeconds);
