// The one file that calls ERFA: UTC instants and the sun's place, for utc_instant.h and
// sun_place.h.
#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "sun_place.h"
#include "utc_instant.h"

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kMinutesPerHour = 60;
constexpr int kLastHour = 23;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kHoursPerDay = 24.0;
constexpr double kLeapSecondEnd = 61.0;  // a minute holds at most one leap second
constexpr double kEarliestHours = -48.0;
constexpr double kLatestHours = 72.0;
constexpr double kRightAngleDegrees = 90.0;
constexpr double kNoDut1 = 0.0;  // UT1 - UTC, taken as zero (see sun_place.h)
// eraApco13's weather: no pressure means no refraction; the others then do not matter.
constexpr double kNoPressure = 0.0;
constexpr double kTemperature = 0.0;
constexpr double kHumidity = 0.0;
constexpr double kWavelength = 0.55;  // micrometres, visible light
constexpr double kNoPolarMotion = 0.0;

// Floor division, so that minutes before 0h fall on the day before.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The UTC year of an instant, or a year no range holds when ERFA cannot place it.
int utcYearOf(const UtcInstant& instant) {
  int year = 0, month = 0, day = 0;
  double fraction = 0.0;
  if (eraJd2cal(instant.dayNumber, instant.dayFraction, &year, &month, &day, &fraction) != 0) {
    return kFirstEphemerisYear - 1;
  }
  return year;
}

// The instant of a UTC date and time of day whose fields are in range.
InstantStatus instantOfUtcFields(int year, int month, int day, int hour, int minute, double second,
                                 UtcInstant& instant) {
  if (!isEphemerisYear(year)) return InstantStatus::outsideYears;
  double dayNumber = 0.0, fraction = 0.0;
  // Status +1 (a year past the leap-second table's horizon) is served as
  // utc_instant.h says; +2 and +3: the second runs past the end of the day.
  const int status = eraDtf2d("UTC", year, month, day, hour, minute, second, &dayNumber, &fraction);
  if (status >= 2) return InstantStatus::notALeapSecond;
  if (status == -1 || status == -2 || status == -3) return InstantStatus::noSuchDate;
  if (status < 0) return InstantStatus::noSuchTime;
  instant = {dayNumber, fraction};
  return InstantStatus::valid;
}

// The direction of the sun from the observer that astrom describes, in the
// Celestial Intermediate System: right ascension and declination (radians).
void intermediatePlaceOfSun(eraASTROM& astrom, double& rightAscension, double& declination) {
  double natural[3], proper[3], intermediate[3];
  for (int i = 0; i < 3; ++i) natural[i] = -astrom.eh[i];
  eraAb(natural, astrom.v, astrom.em, astrom.bm1, proper);
  eraRxp(astrom.bpn, proper, intermediate);
  eraC2s(intermediate, &rightAscension, &declination);
  rightAscension = eraAnp(rightAscension);
}

}  // namespace

InstantStatus utcInstantOf(const CivilTime& time, UtcInstant& instant) {
  if (time.hour < 0 || time.hour > kLastHour || time.minute < 0 || time.minute >= kMinutesPerHour ||
      !(time.second >= 0.0 && time.second < kLeapSecondEnd) ||
      std::abs(time.offsetMinutes) >= kMinutesPerDay) {
    return InstantStatus::noSuchTime;
  }
  double base = 0.0, dayNumber = 0.0;
  if (eraCal2jd(time.year, time.month, time.day, &base, &dayNumber) != 0) {
    return InstantStatus::noSuchDate;
  }
  // The offset moves whole minutes: the seconds, a leap second among them, stay.
  const int minutes = time.hour * kMinutesPerHour + time.minute - time.offsetMinutes;
  const int days = floorDiv(minutes, kMinutesPerDay);
  const int ofDay = minutes - days * kMinutesPerDay;
  int year = 0, month = 0, day = 0;
  double fraction = 0.0;
  if (eraJd2cal(base, dayNumber + days, &year, &month, &day, &fraction) != 0) {
    return InstantStatus::outsideYears;
  }
  return instantOfUtcFields(year, month, day, ofDay / kMinutesPerHour, ofDay % kMinutesPerHour,
                            time.second, instant);
}

InstantStatus utcInstantOfHours(int year, int month, int day, double hours, UtcInstant& instant) {
  if (!(hours >= kEarliestHours && hours <= kLatestHours)) return InstantStatus::noSuchTime;
  double base = 0.0, dayNumber = 0.0;
  if (eraCal2jd(year, month, day, &base, &dayNumber) != 0) return InstantStatus::noSuchDate;
  const double days = std::floor(hours / kHoursPerDay);
  int utcYear = 0, utcMonth = 0, utcDay = 0;
  double fraction = 0.0;
  if (eraJd2cal(base, dayNumber + days, &utcYear, &utcMonth, &utcDay, &fraction) != 0) {
    return InstantStatus::outsideYears;
  }
  // Rounding may leave the time a hair outside its day: each field is held in its range.
  double seconds = (hours - days * kHoursPerDay) * kSecondsPerHour;
  const int hour =
      static_cast<int>(std::clamp(std::floor(seconds / kSecondsPerHour), 0.0, double{kLastHour}));
  seconds -= hour * kSecondsPerHour;
  const int minute = static_cast<int>(
      std::clamp(std::floor(seconds / kSecondsPerMinute), 0.0, kSecondsPerMinute - 1.0));
  seconds -= minute * kSecondsPerMinute;
  seconds = std::clamp(seconds, 0.0, std::nextafter(kSecondsPerMinute, 0.0));
  return instantOfUtcFields(utcYear, utcMonth, utcDay, hour, minute, seconds, instant);
}

bool utcCivilTimeOf(const UtcInstant& instant, CivilTime& time) {
  int year = 0, month = 0, day = 0, fields[4] = {};
  if (eraD2dtf("UTC", 0, instant.dayNumber, instant.dayFraction, &year, &month, &day, fields) < 0) {
    return false;
  }
  time = {year, month, day, fields[0], fields[1], static_cast<double>(fields[2]), 0};
  return true;
}

bool apparentSunOfDate(const UtcInstant& instant, SunOfDate& sun) {
  if (!isEphemerisYear(utcYearOf(instant))) return false;
  double tai1 = 0.0, tai2 = 0.0, tt1 = 0.0, tt2 = 0.0, ut1 = 0.0, ut2 = 0.0;
  if (eraUtctai(instant.dayNumber, instant.dayFraction, &tai1, &tai2) < 0 ||
      eraTaitt(tai1, tai2, &tt1, &tt2) < 0 ||
      eraUtcut1(instant.dayNumber, instant.dayFraction, kNoDut1, &ut1, &ut2) < 0) {
    return false;
  }
  eraASTROM astrom;
  double equationOfOrigins = 0.0;
  eraApci13(tt1, tt2, &astrom, &equationOfOrigins);
  double rightAscension = 0.0, declination = 0.0;
  intermediatePlaceOfSun(astrom, rightAscension, declination);
  // Mean solar time at Greenwich is UT1 itself, a turn a day from 0h;
  // apparent solar time is the sun's hour angle plus half a turn.
  const double hourAngle = eraEra00(ut1, ut2) - rightAscension;
  const double ut1Turns = std::fmod(ut1 - 0.5, 1.0) + std::fmod(ut2, 1.0);
  const double difference = eraAnpm(hourAngle + ERFA_DPI - ERFA_D2PI * ut1Turns);
  sun.declination = declination * ERFA_DR2D;
  sun.equationOfTime = difference / ERFA_D2PI * kMinutesPerDay;
  return true;
}

bool topocentricSunOf(const UtcInstant& instant, const ObserverSite& site, SunInSky& sun) {
  if (!isEphemerisYear(utcYearOf(instant))) return false;
  eraASTROM astrom;
  double equationOfOrigins = 0.0;
  if (eraApco13(instant.dayNumber, instant.dayFraction, kNoDut1, -site.longitude * ERFA_DD2R,
                site.latitude * ERFA_DD2R, site.height, kNoPolarMotion, kNoPolarMotion, kNoPressure,
                kTemperature, kHumidity, kWavelength, &astrom, &equationOfOrigins) < 0) {
    return false;
  }
  double rightAscension = 0.0, declination = 0.0;
  intermediatePlaceOfSun(astrom, rightAscension, declination);
  double azimuth = 0.0, zenithDistance = 0.0, hourAngle = 0.0, observedDeclination = 0.0,
         observedRightAscension = 0.0;
  eraAtioq(rightAscension, declination, &astrom, &azimuth, &zenithDistance, &hourAngle,
           &observedDeclination, &observedRightAscension);
  sun.azimuth = azimuth * ERFA_DR2D;
  sun.altitude = kRightAngleDegrees - zenithDistance * ERFA_DR2D;
  return true;
}
