// The system's time-zone database: the one file that asks the C library about a zone's clocks.
//
// Contract.  A zone is named as the database names it ("Europe/London",
// "Australia/Sydney", "Pacific/Chatham", "UTC").
//
// checkZoneName says whether a name may be asked for:
//   malformed  empty, longer than kLongestZoneName, beginning with "/",
//              holding "..", or a byte outside A-Z a-z 0-9 _ + - /
//              ("../etc/passwd", "/etc/localtime", "Europe/London\n")
//   unknown    well formed, but no zone file of that name (a regular file
//              that begins with the database's mark, "TZif") lies in the
//              zone folder: TZDIR where that is set, else
//              /usr/share/zoneinfo ("Europe/Londn", "Europe", "Mars/Olympus")
//   valid      otherwise.
// The C library reads an unknown name as UTC without a word, so every
// other function here refuses a name that is not valid.
//
// zoneSpans gives the offsets the zone's clocks show from instant `from`
// up to `to` (seconds of UTC since 1970-01-01, leap seconds not counted,
// from < to) as consecutive spans [start, end): the first starts at from,
// each next one where the last ends, the last ends at to.  Each holds the
// clocks' offset from UTC in seconds, east positive (+3600 for British
// summer time), and the database's daylight-saving flag, as the C
// library's localtime_r gives them with TZ=":name".
//   Europe/London, 2026-03-29T00:00Z .. 2026-03-30T00:00Z ->
//     [..01:00Z) +0 standard, [01:00Z..) +3600 daylight saving
// Method: the offset is read every kProbeStep seconds and each change is
// found to the second by halving; two changes closer together than
// kProbeStep are not seen (the database has none since 1960).  False, with
// spans untouched, for a name that is not valid or an instant the C
// library cannot convert.  The process's TZ is restored before it returns.
#pragma once

#include <string>
#include <vector>

constexpr std::size_t kLongestZoneName = 128;
constexpr long long kProbeStep = 6 * 3600;  // seconds

enum class ZoneName { valid, malformed, unknown };

ZoneName checkZoneName(const std::string& name);

struct ZoneSpan {
  long long start;    // seconds of UTC since 1970-01-01, included
  long long end;      // excluded
  int offsetSeconds;  // the clocks' offset from UTC, east positive
  bool daylight;      // the database's daylight-saving flag
};

bool zoneSpans(const std::string& name, long long from, long long to, std::vector<ZoneSpan>& spans);
