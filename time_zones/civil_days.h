// Days and seconds of the proleptic Gregorian calendar, counted from 1970-01-01.
//
// Contract.  daysFromCivil gives the number of days from 1970-01-01 to a
// date (negative before it); civilFromDays is its inverse.  Any date of
// years -1000000..1000000 is exact; neither checks that a date exists.
//   daysFromCivil(1970, 1, 1) -> 0      daysFromCivil(2026, 3, 29) -> 20541
//   daysFromCivil(1960, 1, 1) -> -3653  civilFromDays(-1) -> 1969-12-31
// floorDivide divides rounding toward minus infinity, as dates need for
// instants before 1970: floorDivide(-1, 86400) -> -1.
#pragma once

constexpr long long kSecondsPerDay = 86400;
constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerMinute = 60;

struct CivilDate {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

long long daysFromCivil(int year, int month, int day);

CivilDate civilFromDays(long long days);

long long floorDivide(long long numerator, long long denominator);
