// The legal meridian of the command lines: --meridian, --zone or --utc-offset, and their agreement.
//
// Contract.  Each take function reads one option's value into options and
// gives "" or the whole message that refuses it:
//   takeMeridian   a number within kLowestMeridian..kHighestMeridian as
//                  typed (west positive: UTC+14 is -210, UTC-12 is 180)
//                    "--meridian: '-211' is beyond -210..180"
//   takeZone       a zone of the system's database (zone_database.h)
//                    "--zone: '../etc/passwd' is not a zone name (such as
//                     Europe/London or Australia/Sydney)"
//                    "--zone: 'Europe/Londn' is not a zone of this system's
//                     time-zone database (/usr/share/zoneinfo)"
//   takeUtcOffset  a sign, one or two digits of hours and optionally ":"
//                  and two of minutes, within -12:00..+14:00: "+10",
//                  "+05:30", "-3", "+12:45", "-00:00"
//                    "--utc-offset: '+15' is not an offset from UTC within
//                     -12:00..+14:00 (as +10, +05:30 or -03:00)"
// resolveMeridian then gives the meridian of whichever were given, for
// the year named (a zone's standard offset is the one it keeps that year,
// zone_year.h), and sets zone when --zone was given; when two or three
// were given they must give the same meridian:
//   "--meridian -150 does not agree with --zone Europe/London, whose
//    standard time in 2026 is UTC+00:00 (meridian 0)"
// It gives "" with known false when none was given.
#pragma once

#include <string>

#include "zone_year.h"

constexpr long long kLowestMeridian = -210;  // UTC+14, Kiribati's Line Islands
constexpr long long kHighestMeridian = 180;  // UTC-12

struct MeridianOptions {
  const char* meridianText;  // null: not given
  long double meridian;
  const char* zoneName;    // null: not given
  const char* offsetText;  // null: not given
  int offsetSeconds;       // east positive
};

std::string takeMeridian(const char* text, MeridianOptions& options);

std::string takeZone(const char* text, MeridianOptions& options);

std::string takeUtcOffset(const char* text, MeridianOptions& options);

struct ResolvedMeridian {
  bool known;  // one of the three was given
  long double meridian;
  bool hasZone;
  ZoneYear zone;  // with hasZone
};

std::string resolveMeridian(const MeridianOptions& options, int year, ResolvedMeridian& resolved);
