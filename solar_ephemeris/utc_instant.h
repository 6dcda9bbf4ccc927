// Instants of UTC: from a civil clock reading, back to a UTC date and time, and the years served.
//
// Contract.  An instant is ERFA's two-part quasi Julian Date of UTC: the
// Julian Date of the day's 0h (dayNumber) and the elapsed part of that day
// (dayFraction), where a day that ends in a leap second has 86401 seconds,
// so that 23:59:60 is an instant of its own.  Instants come from
// utcInstantOf or utcInstantOfHours, which check everything they are given.
//
//   {2026, 12, 24, 11, 32, 10, +60}  -> 2026-12-24 10:32:10 UTC (+01:00 taken off)
//   {2016, 12, 31, 23, 59, 60.5, 0}  -> the leap second's middle
//   {2017, 1, 1, 0, 59, 60, +60}     -> the same leap second, on a clock at +01:00
//   {2015, 12, 31, 23, 59, 60, 0}    -> notALeapSecond (none was inserted there)
//   {2026, 2, 29, ...}               -> noSuchDate
//   {2150, 1, 1, ...}                -> outsideYears
//
// The years served, kFirstEphemerisYear..kLastEphemerisYear (1960..2100),
// are where both models underneath are documented: UTC, and ERFA's table of
// its steps (eraDat), begins in 1960 (eraDat marks earlier years dubious and
// gives them no offset at all), and ERFA's Earth ephemeris (eraEpv00) is
// documented over 1900..2100 and warns outside it.  A year is the year of
// the instant in UTC, not on the clock: 2101-01-01T00:30+01:00 is served.
// From 1960 to 1971 UTC ran at an offset rate and stepped, as eraDat's table
// has it.  eraDat marks dubious every year more than five after its release
// (with this ERFA, from 2027): UTC then keeps the last leap-second count
// known (TAI - UTC = 37 s).  Each leap second announced later and unknown
// here puts Terrestrial Time one second off, which moves the sun along the
// ecliptic by 0.04 arcseconds: far below the accuracy stated in sun_place.h.
#pragma once

constexpr int kFirstEphemerisYear = 1960;
constexpr int kLastEphemerisYear = 2100;

// True for a year within kFirstEphemerisYear..kLastEphemerisYear.
constexpr bool isEphemerisYear(int year) {
  return year >= kFirstEphemerisYear && year <= kLastEphemerisYear;
}

// A date and time as a clock shows it, with the clock's offset from UTC.
struct CivilTime {
  int year;   // Gregorian calendar
  int month;  // 1..12
  int day;    // 1..the month's length
  int hour;   // 0..23
  int minute;
  double second;      // 0 <= second < 60; up to < 61 in a leap second
  int offsetMinutes;  // the clock's offset from UTC, east positive: +01:00 is 60;
                      // less than a day either way
};

struct UtcInstant {
  double dayNumber;    // Julian Date of 0h UTC of the day
  double dayFraction;  // 0 <= fraction < 1 of that day (of 86401 s in a leap second's day)
};

enum class InstantStatus {
  valid,
  noSuchDate,      // a month outside 1..12 or a day outside the month
  noSuchTime,      // an hour, minute or second out of its range, or not finite
  notALeapSecond,  // second 60 in a minute of UTC that had no leap second
  outsideYears,    // the UTC year lies outside kFirstEphemerisYear..kLastEphemerisYear
};

// The instant a clock reading names.  The offset moves the hour and minute
// (and perhaps the date) to UTC; the seconds stay as they are, so a leap
// second is valid only where it falls in 23:59 UTC of a day that had one.
// instant is set only when the result is valid.
InstantStatus utcInstantOf(const CivilTime& time, UtcInstant& instant);

// The instant of a UTC date and `hours` past its 0h, hours within -48..72:
// outside 0..24 it falls on an earlier or later day, as 12 + meridian / 15
// does for noon on the clock of a zone (meridian positive west).  Never in
// a leap second: 24 hours after a day's 0h is the next day's 0h even when
// the day had 86401 seconds.
//   utcInstantOfHours(2026, 3, 20, 13.5, t)  -> 2026-03-20 13:30:00 UTC
//   utcInstantOfHours(2026, 1, 1, -1, t)     -> 2025-12-31 23:00:00 UTC
InstantStatus utcInstantOfHours(int year, int month, int day, double hours, UtcInstant& instant);

// The UTC date and time of an instant, to the nearest whole second (with
// the carry into the minute, hour and day; 60 inside a leap second) and
// offset 0.  False, with time untouched, for an instant ERFA cannot place
// (one that no function above made).
bool utcCivilTimeOf(const UtcInstant& instant, CivilTime& time);
