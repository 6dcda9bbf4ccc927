// A reading of a zone's clocks, without its offset: the offset it had, or why it had none.
//
// Contract.  localClockOffset takes a date and time as the zone's clocks
// showed it and finds every offset o at which they showed it: the instant
// (the time read as UTC) - o falls in a span of offset o (zone_database.h):
//   single    one such offset (most times of the year)
//   skipped   none: the clocks jumped over that time (Europe/London,
//             2026-03-29 01:30, as summer time began)
//   repeated  two: the clocks showed it twice (Europe/London,
//             2026-10-25 01:30, at +01:00 and then +00:00)
// offsetSeconds holds the offset (east positive) when single, the earlier
// of the two when repeated, and laterOffsetSeconds the later.  A second of
// 60 (a leap second) is taken as 59: the offset is the minute's.  False
// when the zone cannot be read (zone_database.h).
#pragma once

#include <string>

#include "civil_days.h"

enum class LocalClock { single, skipped, repeated };

struct LocalClockReading {
  LocalClock kind;
  int offsetSeconds;
  int laterOffsetSeconds;
};

bool localClockOffset(const std::string& zone, const CivilDate& date, int hour, int minute,
                      int second, LocalClockReading& reading);
