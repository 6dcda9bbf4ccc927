// An instant as the programs print it: its UTC date and time, to the second.
//
// Contract.  utcText gives "YYYY-MM-DDThh:mm:ssZ", the seconds rounded to
// the nearest whole one with the carry into the minute, hour and day, and
// 60 inside a leap second:
//   2026-12-24T11:32:10+01:00 -> "2026-12-24T10:32:10Z"
//   2016-12-31T23:59:60.2Z    -> "2016-12-31T23:59:60Z"
// An instant that utc_instant.h did not make gives "(no time)".
#pragma once

#include <string>

#include "utc_instant.h"

std::string utcText(const UtcInstant& instant);
