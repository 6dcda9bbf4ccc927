// Times of the readings as ISO 8601 texts with their offset from UTC.
//
// Contract.  readTimeText accepts, and nothing else:
//   date    YYYY-MM-DD (four digits of year, two of month and day)
//   then    "T", "t" or one blank
//   time    hh:mm, hh:mm:ss or hh:mm:ss.f (any number of digits after the point)
//   offset  "Z" or "z" (UTC), or a sign and hh:mm, hhmm or hh, minutes up to
//           59 ("-00:00" is UTC as well), within -12:00..+14:00, the
//           offsets of the world's clocks: one beyond is offsetBeyondZones
//
//   "2026-12-24T11:32:10+01:00" -> 2026-12-24 11:32:10, offset +60 minutes
//   "2026-06-21 09:15:00Z"      -> 2026-06-21 09:15:00, offset 0
//   "2026-06-21T09:15-0530"     -> 09:15:00, offset -330 minutes
//   "2026-06-21T09:15:00"       -> noOffset (the time is good, its zone missing)
//   "2026-06-21T09:15+14:01", "2026-06-21T09:15-1201" -> offsetBeyondZones
//   "2026-6-21T09:15Z", "2026-06-21T9:15Z", "2026-06-21T09:15:00+1:00" -> notATime
//
// Only the form is checked here; whether the date is in the calendar and
// the time in the day (and a second 60 a leap second) is for
// utcInstantOf (utc_instant.h).
#pragma once

#include <cstddef>
#include <string>

#include "time_units.h"
#include "utc_instant.h"

enum class TimeTextStatus { read, noOffset, offsetBeyondZones, notATime };

// The offsets of the world's clocks from UTC, in minutes: Baker Island's
// -12:00 to the Line Islands' +14:00.
constexpr int kWestmostOffset = -12 * kMinutesPerHour;
constexpr int kEastmostOffset = 14 * kMinutesPerHour;

// "-12:00..+14:00", for messages.
std::string offsetRangeText();

// text[0..length) as a time; time is set when the status is read.
TimeTextStatus readTimeText(const char* text, std::size_t length, CivilTime& time);

// The same, but a time without an offset, a reading of a zone's clocks,
// is read too: noOffset then comes with time set and its offset 0.
//   "2026-06-21T09:15:00" -> noOffset, 2026-06-21 09:15:00 (offset 0)
TimeTextStatus readClockText(const char* text, std::size_t length, CivilTime& time);

// True when text[0..length) is a date alone, YYYY-MM-DD, the first half of a
// time written with a blank.
bool isDateText(const char* text, std::size_t length);
