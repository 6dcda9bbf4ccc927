// Civil days: the Gregorian calendar's 400-year eras, March first, so leap days fall last.
#include "civil_days.h"

namespace {

// Both conversions count years from 1 March, which puts a leap day at the end of its year, and
// work inside one 400-year era whose day count never varies. floorDivide picks the era, so the
// year and day within it stay non-negative even for dates before year 0.
constexpr long long kDaysPerEra = 146097;  // 400 years
constexpr long long kYearsPerEra = 400;
// 1970-01-01 counted from 0000-03-01.
constexpr long long kEpochShift = 719468;

}  // namespace

long long floorDivide(long long numerator, long long denominator) {
  const long long quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                : quotient;
}

long long daysFromCivil(int year, int month, int day) {
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  const long long era = floorDivide(y, kYearsPerEra);
  const long long yearOfEra = y - era * kYearsPerEra;
  // Months from March, each run of five of them 153 days long.
  const long long monthFromMarch = month > 2 ? month - 3 : month + 9;
  // Gives the days before the month, then adds the day: April is month 1, (153 + 2) / 5 = 31, the
  // length of March.
  const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPerEra + dayOfEra - kEpochShift;
}

CivilDate civilFromDays(long long days) {
  const long long shifted = days + kEpochShift;
  const long long era = floorDivide(shifted, kDaysPerEra);
  const long long dayOfEra = shifted - era * kDaysPerEra;
  // Takes out the leap days so that 365 divides evenly. On the era's last day, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; without the last term it would give 400.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const long long year = yearOfEra + era * kYearsPerEra + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}
