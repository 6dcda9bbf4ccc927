// UTC instants: clock readings with offsets, leap seconds, the calendar and the years served.
#include "utc_instant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Julian Dates of 0h UTC, counted by hand from 2000-01-01 (2451544.5):
// 365 days a year and one more for each leap year passed.
constexpr double kJd20161231 = 2457753.5;  // 2000 + 17 years, 5 of them leap, less a day
constexpr double kJd20150630 = 2457203.5;
constexpr double kJd20251231 = 2461040.5;
constexpr double kJd20260101 = 2461041.5;  // 26 years, 7 of them leap
constexpr double kJd20260320 = 2461119.5;  // + 31 + 28 + 19
constexpr double kJd20260621 = 2461212.5;  // + 171
constexpr double kJd20261224 = 2461398.5;  // + 357
constexpr double kJd20270101 = 2461406.5;
// Forty years before 2000, 10 of them leap: 2451544.5 - 14610. The next constant is the last UTC
// day served.
constexpr double kJd19600101 = 2436934.5;
constexpr double kJd21001231 = 2488433.5;
constexpr double kSecondsPerDay = 86400.0;
// A day that ends in a leap second is divided into this many seconds, so 23:59:60 is 86400 / 86401
// of it and stays below 1.
constexpr double kSecondsOfLeapDay = 86401.0;
// Tight enough to notice a leap second's day divided by 86400 instead of 86401: at 23:59:59 the
// two fractions differ by about 1.2e-5.
constexpr double kFractionTolerance = 1e-11;  // a microsecond of a day

// A clock reading and the instant it must give. The fraction is kept as seconds and a divisor, so
// it can be checked by hand: 10:32:10 is 36000 + 1920 + 10 = 37930.
struct InstantRow {
  const char* what;
  // Year, month, day, hour, minute, second, then the offset in minutes, positive east of
  // Greenwich; it is subtracted to reach UTC.
  CivilTime clock;
  double dayNumber;
  double secondsOfDay;
  double secondsInDay;
};

// The offset moves the date as well as the time: 00:30 at +60 is 23:30 the day before, 84600 s,
// and 22:00 at -300 is 03:00 the day after, 10800 s. The leap second is placed in UTC, so it reads
// 00:59:60 at +01:00 and 22:59:60 at -01:00.
const InstantRow kValidRows[] = {
    {"the issue's reading, +01:00",
     {2026, 12, 24, 11, 32, 10, 60},
     kJd20261224,
     37930,
     kSecondsPerDay},
    {"Z, seconds given", {2026, 6, 21, 9, 15, 0, 0}, kJd20260621, 33300, kSecondsPerDay},
    {"an offset back over midnight",
     {2026, 1, 1, 0, 30, 0, 60},
     kJd20251231,
     84600,
     kSecondsPerDay},
    {"west of Greenwich, into the next year",
     {2026, 12, 31, 22, 0, 0, -300},
     kJd20270101,
     10800,
     kSecondsPerDay},
    {"a half-hour offset", {2026, 3, 20, 19, 0, 0, 330}, kJd20260320, 48600, kSecondsPerDay},
    {"the first instant served", {1960, 1, 1, 0, 0, 0, 0}, kJd19600101, 0, kSecondsPerDay},
    {"the last second served", {2100, 12, 31, 23, 59, 59, 0}, kJd21001231, 86399, kSecondsPerDay},
    {"a UTC year served on a clock already in 2101",
     {2101, 1, 1, 0, 30, 0, 60},
     kJd21001231,
     84600,
     kSecondsPerDay},
    {"the leap second's middle",
     {2016, 12, 31, 23, 59, 60.5, 0},
     kJd20161231,
     86400.5,
     kSecondsOfLeapDay},
    {"the leap second on a clock at +01:00",
     {2017, 1, 1, 0, 59, 60, 60},
     kJd20161231,
     86400,
     kSecondsOfLeapDay},
    {"the leap second on a clock at -01:00",
     {2016, 12, 31, 22, 59, 60, -60},
     kJd20161231,
     86400,
     kSecondsOfLeapDay},
    {"a mid-year leap second", {2015, 6, 30, 23, 59, 60, 0}, kJd20150630, 86400, kSecondsOfLeapDay},
    {"the second before a leap second",
     {2016, 12, 31, 23, 59, 59, 0},
     kJd20161231,
     86399,
     kSecondsOfLeapDay},
    {"a leap year's 29 February", {2024, 2, 29, 12, 0, 0, 0}, 2460369.5, 43200, kSecondsPerDay},
};

TEST(UtcInstant, ClockReadingsGiveTheirInstants) {
  for (const InstantRow& row : kValidRows) {
    UtcInstant instant{};
    ASSERT_EQ(utcInstantOf(row.clock, instant), InstantStatus::valid) << row.what;
    // Day numbers ending in .5 are exact in a double, so no tolerance is needed. Midnight must be
    // fraction 0 of its own day, not 1 of the day before.
    EXPECT_EQ(instant.dayNumber, row.dayNumber) << row.what;
    EXPECT_NEAR(instant.dayFraction, row.secondsOfDay / row.secondsInDay, kFractionTolerance)
        << row.what;
  }
}

struct RefusedRow {
  const char* what;
  CivilTime clock;
  InstantStatus status;
};

// Second 60 in the wrong place is notALeapSecond, while 61 is noSuchTime even on a leap second's
// day. The years are judged after the offset is taken off: 1960-01-01 00:30 at +60 is 23:30 on
// 1959-12-31 in UTC, hence outsideYears.
const RefusedRow kRefusedRows[] = {
    {"no leap second at the end of 2015",
     {2015, 12, 31, 23, 59, 60, 0},
     InstantStatus::notALeapSecond},
    {"a leap second's day, but not its last minute",
     {2016, 12, 31, 23, 58, 60, 0},
     InstantStatus::notALeapSecond},
    {"23:59:60 on the clock at +01:00 is 22:59:60 UTC",
     {2016, 12, 31, 23, 59, 60, 60},
     InstantStatus::notALeapSecond},
    {"past the leap second", {2016, 12, 31, 23, 59, 61, 0}, InstantStatus::noSuchTime},
    {"29 February of a common year", {2026, 2, 29, 12, 0, 0, 0}, InstantStatus::noSuchDate},
    {"31 April", {2026, 4, 31, 12, 0, 0, 0}, InstantStatus::noSuchDate},
    {"month 13", {2026, 13, 1, 12, 0, 0, 0}, InstantStatus::noSuchDate},
    {"month 0", {2026, 0, 1, 12, 0, 0, 0}, InstantStatus::noSuchDate},
    {"day 0", {2026, 1, 0, 12, 0, 0, 0}, InstantStatus::noSuchDate},
    {"hour 24", {2026, 1, 1, 24, 0, 0, 0}, InstantStatus::noSuchTime},
    {"minute 60", {2026, 1, 1, 12, 60, 0, 0}, InstantStatus::noSuchTime},
    {"a negative second", {2026, 1, 1, 12, 0, -1, 0}, InstantStatus::noSuchTime},
    {"a NaN second",
     {2026, 1, 1, 12, 0, std::numeric_limits<double>::quiet_NaN(), 0},
     InstantStatus::noSuchTime},
    {"an offset of a whole day", {2026, 1, 1, 12, 0, 0, 1440}, InstantStatus::noSuchTime},
    {"the last second before 1960", {1959, 12, 31, 23, 59, 59, 0}, InstantStatus::outsideYears},
    {"1960 on the clock, 1959 in UTC", {1960, 1, 1, 0, 30, 0, 60}, InstantStatus::outsideYears},
    {"the first instant of 2101", {2101, 1, 1, 0, 0, 0, 0}, InstantStatus::outsideYears},
    {"a year beyond any calendar", {1000000000, 1, 1, 0, 0, 0, 0}, InstantStatus::outsideYears},
};

TEST(UtcInstant, ImpossibleReadingsAreRefusedWithTheirReason) {
  for (const RefusedRow& row : kRefusedRows) {
    // No day number served is negative, so -1 still in place shows that a refusal did not write
    // it.
    UtcInstant instant{-1.0, -1.0};
    EXPECT_EQ(utcInstantOf(row.clock, instant), row.status) << row.what;
    EXPECT_EQ(instant.dayNumber, -1.0) << row.what << ": the instant was touched";
  }
}

TEST(UtcInstant, TheYearsServedAreNamedOnce) {
  static_assert(kFirstEphemerisYear == 1960 && kLastEphemerisYear == 2100);
  static_assert(!isEphemerisYear(1959) && isEphemerisYear(1960) && isEphemerisYear(2100) &&
                !isEphemerisYear(2101));
  // A year past the leap-second table's horizon is served (with the last count).
  UtcInstant instant{};
  EXPECT_EQ(utcInstantOf({2099, 6, 1, 0, 0, 0, 0}, instant), InstantStatus::valid);
}

struct HoursRow {
  const char* what;
  int year, month, day;
  // Counted from 0h UTC of the date; negative values and values past 24 reach into the
  // neighbouring days.
  double hours;
  double dayNumber;
  double secondsOfDay;
};

// A day counts as 24 hours even when it ends in a leap second: 24.0 on 2016-12-31 is 0h on
// 2017-01-01, not 86400 / 86401 of the old day. 72.0 from 2025-12-30 passes three whole days, to
// 2026-01-02.
const HoursRow kHoursRows[] = {
    {"half past one", 2026, 3, 20, 13.5, kJd20260320, 48600},
    {"an hour before the day", 2026, 1, 1, -1.0, kJd20251231, 82800},
    {"three hours past the day, into the next year", 2026, 12, 31, 27.0, kJd20270101, 10800},
    {"noon of a zone at 180 east", 2026, 1, 1, 0.0, kJd20260101, 0},
    {"24 hours after a leap second's day began", 2016, 12, 31, 24.0, kJd20161231 + 1.0, 0},
    {"the latest allowed", 2025, 12, 30, 72.0, kJd20260101 + 1.0, 0},
};

TEST(UtcInstant, HoursOfAUtcDayGiveTheirInstants) {
  for (const HoursRow& row : kHoursRows) {
    UtcInstant instant{};
    ASSERT_EQ(utcInstantOfHours(row.year, row.month, row.day, row.hours, instant),
              InstantStatus::valid)
        << row.what;
    EXPECT_EQ(instant.dayNumber, row.dayNumber) << row.what;
    // Dividing by 86400 suits every row, as none of the resulting days ends in a leap second.
    EXPECT_NEAR(instant.dayFraction, row.secondsOfDay / kSecondsPerDay, kFractionTolerance)
        << row.what;
  }
  UtcInstant instant{};
  // 72.0 is accepted in the table, so the upper limit lies between that and 72.5.
  EXPECT_EQ(utcInstantOfHours(2026, 1, 1, 72.5, instant), InstantStatus::noSuchTime);
  EXPECT_EQ(utcInstantOfHours(2026, 1, 1, -48.5, instant), InstantStatus::noSuchTime);
  // NaN makes every ordered comparison false, so a check that only looks for hours too low or too
  // high would let it through.
  EXPECT_EQ(utcInstantOfHours(2026, 1, 1, std::nan(""), instant), InstantStatus::noSuchTime);
  EXPECT_EQ(utcInstantOfHours(2026, 2, 30, 12.0, instant), InstantStatus::noSuchDate);
  // A real date with allowed hours can still leave the years served: this is 0h on 2101-01-01, and
  // the next call is 23:30 on 1959-12-31.
  EXPECT_EQ(utcInstantOfHours(2100, 12, 31, 24.0, instant), InstantStatus::outsideYears);
  EXPECT_EQ(utcInstantOfHours(1960, 1, 1, -0.5, instant), InstantStatus::outsideYears);
  // Just below 24 hours stays in the day, however the seconds round.
  ASSERT_EQ(utcInstantOfHours(2026, 1, 1, std::nextafter(24.0, 0.0), instant),
            InstantStatus::valid);
  // The argument is the largest double below 24, about 3.6e-15 hours short. Rounded up to a full
  // day, it would give a fraction of 1 or the next day's number.
  EXPECT_EQ(instant.dayNumber, kJd20260101);
  EXPECT_LT(instant.dayFraction, 1.0);
}

struct BackRow {
  const char* what;
  CivilTime clock;
  CivilTime utc;  // to the whole second
};

// 59.7 rounds to 60, which carries into the next minute on an ordinary day but is a real second on
// 2016-12-31. There the carry comes at 61, as 60.6 shows.
const BackRow kBackRows[] = {
    {"the offset taken off", {2026, 12, 24, 11, 32, 10, 60}, {2026, 12, 24, 10, 32, 10, 0}},
    {"rounded up", {2026, 12, 24, 10, 32, 9.6, 0}, {2026, 12, 24, 10, 32, 10, 0}},
    {"rounded down", {2026, 12, 24, 10, 32, 9.4, 0}, {2026, 12, 24, 10, 32, 9, 0}},
    {"the carry into the next year", {2025, 12, 31, 23, 59, 59.7, 0}, {2026, 1, 1, 0, 0, 0, 0}},
    {"the carry into a leap second",
     {2016, 12, 31, 23, 59, 59.7, 0},
     {2016, 12, 31, 23, 59, 60, 0}},
    {"the carry out of a leap second", {2016, 12, 31, 23, 59, 60.6, 0}, {2017, 1, 1, 0, 0, 0, 0}},
};

TEST(UtcInstant, InstantsGoBackToTheirUtcDateAndTime) {
  for (const BackRow& row : kBackRows) {
    UtcInstant instant{};
    ASSERT_EQ(utcInstantOf(row.clock, instant), InstantStatus::valid) << row.what;
    CivilTime utc{};
    ASSERT_TRUE(utcCivilTimeOf(instant, utc)) << row.what;
    EXPECT_EQ(utc.year, row.utc.year) << row.what;
    EXPECT_EQ(utc.month, row.utc.month) << row.what;
    EXPECT_EQ(utc.day, row.utc.day) << row.what;
    EXPECT_EQ(utc.hour, row.utc.hour) << row.what;
    EXPECT_EQ(utc.minute, row.utc.minute) << row.what;
    EXPECT_EQ(utc.second, row.utc.second) << row.what;
    EXPECT_EQ(utc.offsetMinutes, 0) << row.what;
  }
  CivilTime untouched{1, 2, 3, 4, 5, 6, 7};
  // A day number this far back has no date to give, so the call returns false, and the year still
  // at 1 shows that it was not written.
  EXPECT_FALSE(utcCivilTimeOf({-1e10, 0.0}, untouched));
  EXPECT_EQ(untouched.year, 1);
}

}  // namespace
