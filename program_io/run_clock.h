// The run's "now": the system clock, or SOURCE_DATE_EPOCH where it is set.
//
// Contract.  readRunClock gives the instant a run takes as "now", in seconds
// since 1970-01-01 00:00 UTC.  Where the environment sets SOURCE_DATE_EPOCH
// (the reproducible-builds convention), that value is taken instead of the
// system clock, so that a build or a test gives the same output on every
// day.  Its text must be a whole number of seconds as `date +%s` prints it:
// an optional minus sign and decimal digits, nothing else, within time_t.
//   SOURCE_DATE_EPOCH=1924992000  -> 1924992000 (2031-01-01T00:00:00Z)
//   SOURCE_DATE_EPOCH=-1          -> -1 (1969-12-31T23:59:59Z)
//   SOURCE_DATE_EPOCH=1.5, "", " 1", "1e9"    -> notWhole
//   SOURCE_DATE_EPOCH=99999999999999999999    -> outOfRange (beyond time_t)
// Unless read, `text` holds the variable's value for the caller's message.
// yearInUtc: the calendar year of an instant, in UTC.
#pragma once

#include <ctime>
#include <string>

constexpr const char* kSourceDateVariable = "SOURCE_DATE_EPOCH";

enum class ClockReading { read, notWhole, outOfRange };

ClockReading readRunClock(std::time_t& now, std::string& text);

// Whether SOURCE_DATE_EPOCH is set (and so gives the run's "now").
bool runClockIsFixed();

int yearInUtc(std::time_t instant);
