// The one file that calls ERFA: UTC instants and the sun's place, for utc_instant.h and
// sun_place.h.
#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sun_place.h"
#include "time_units.h"
#include "utc_instant.h"

namespace {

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
// Days either side of the years served in which noon falls on the clock of
// some zone (at most 12 hours from UTC) on a day of those years.
constexpr double kHalfDay = 0.5;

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

// The Julian Date of 0h UTC on 1 January of a year (exact: a whole day and a half).
double newYearOf(int year) {
  double base = 0.0, dayNumber = 0.0;
  eraCal2jd(year, 1, 1, &base, &dayNumber);
  return base + dayNumber;
}

// True for an instant before 1960-01-01 0h, when UTC had not begun.
bool isBeforeUtc(const UtcInstant& instant) {
  return newYearOf(kFirstEphemerisYear) - instant.dayNumber > instant.dayFraction;
}

// True for an instant within the years served or less than half a day outside them.
bool isWithinHalfDayOfYears(const UtcInstant& instant) {
  const double before = newYearOf(kFirstEphemerisYear) - instant.dayNumber - instant.dayFraction;
  const double after = instant.dayNumber - newYearOf(kLastEphemerisYear + 1) + instant.dayFraction;
  return before < kHalfDay && after < kHalfDay;
}

// The instant of a UTC date and time of day whose fields are in range, from
// 1960 on (eraDat's table begins there).
InstantStatus instantOfUtcFields(int year, int month, int day, int hour, int minute, double second,
                                 UtcInstant& instant) {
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

// An instant before UTC began, on a clock of days of 86400 seconds.
InstantStatus instantOfPlainDay(int year, int month, int day, int hour, int minute, double second,
                                UtcInstant& instant) {
  double base = 0.0, dayNumber = 0.0;
  if (eraCal2jd(year, month, day, &base, &dayNumber) != 0) return InstantStatus::noSuchDate;
  const double seconds = hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
  instant = {base + dayNumber, seconds / (kHoursPerDay * kSecondsPerHour)};
  return InstantStatus::valid;
}

// TAI and UT1 of an instant (two-part Julian Dates): ERFA's from 1960 on;
// in the half day before it, TAI - UTC held at its value at 1960-01-01 0h,
// counted back from there, and UT1 the instant itself (dut1 = 0).
bool timeScalesOf(const UtcInstant& instant, double& tai1, double& tai2, double& ut1, double& ut2) {
  if (!isBeforeUtc(instant)) {
    return eraUtctai(instant.dayNumber, instant.dayFraction, &tai1, &tai2) >= 0 &&
           eraUtcut1(instant.dayNumber, instant.dayFraction, kNoDut1, &ut1, &ut2) >= 0;
  }
  const double first = newYearOf(kFirstEphemerisYear);
  if (eraUtctai(first, 0.0, &tai1, &tai2) < 0) return false;
  tai2 -= (first - instant.dayNumber) - instant.dayFraction;
  ut1 = instant.dayNumber;
  ut2 = instant.dayFraction;
  return true;
}

// The direction of the sun from the observer that astrom describes, on the
// axes of its matrix bpn (the Celestial Intermediate System for eraApco13's,
// the true equator and equinox of date for the sun of date's): right
// ascension and declination (radians).
void apparentPlaceOfSun(eraASTROM& astrom, double& rightAscension, double& declination) {
  double natural[3], proper[3], rotated[3];
  for (int i = 0; i < 3; ++i) natural[i] = -astrom.eh[i];
  eraAb(natural, astrom.v, astrom.em, astrom.bm1, proper);
  eraRxp(astrom.bpn, proper, rotated);
  eraC2s(rotated, &rightAscension, &declination);
  rightAscension = eraAnp(rightAscension);
}

// An instant of the sun of date on the time scales its routines take.
struct SunTimes {
  double tt1, tt2;  // TT, two-part Julian Date
  double ut1, ut2;  // UT1, two-part Julian Date
};

// The time scales of an instant within the years served or the half day either side.
bool sunTimesOf(const UtcInstant& instant, SunTimes& times) {
  if (!isWithinHalfDayOfYears(instant)) return false;
  double tai1 = 0.0, tai2 = 0.0;
  return timeScalesOf(instant, tai1, tai2, times.ut1, times.ut2) &&
         eraTaitt(tai1, tai2, &times.tt1, &times.tt2) >= 0;
}

// TT days from one instant to another.
double daysBetween(const SunTimes& from, const SunTimes& to) {
  return (to.tt1 - from.tt1) + (to.tt2 - from.tt2);
}

// The Earth's place at an instant as eraApcg takes it: barycentric
// position and velocity (au, au/day) and heliocentric position (au).
struct EarthPlace {
  double barycentric[2][3];
  double heliocentric[3];
};

// The Earth's ephemeris at one instant: the heliocentric position and
// velocity, and the Sun's barycentric ones (the barycentric Earth less the
// heliocentric), between which apparentSunOfDays interpolates.
struct EarthSample {
  double heliocentric[2][3];
  double sunBarycentric[2][3];
};

EarthSample earthSampleAt(double tt1, double tt2) {
  double heliocentric[2][3], barycentric[2][3];
  // Status +1 (outside 1900..2100) is the week past 2100 sun_place.h allows.
  eraEpv00(tt1, tt2, heliocentric, barycentric);
  EarthSample sample{};
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 3; ++i) {
      sample.heliocentric[k][i] = heliocentric[k][i];
      sample.sunBarycentric[k][i] = barycentric[k][i] - heliocentric[k][i];
    }
  }
  return sample;
}

// The Earth's place a fraction u (0..1) of the way from sample a to sample
// b, step days later: the heliocentric position and velocity from the
// cubic Hermite interpolant of both samples' positions and velocities, the
// Sun's barycentric place linearly.
EarthPlace earthBetween(const EarthSample& a, const EarthSample& b, double step, double u) {
  const double u2 = u * u, u3 = u2 * u;
  // The Hermite basis for the position, and its derivative per unit of u.
  const double h00 = 2.0 * u3 - 3.0 * u2 + 1.0, h10 = u3 - 2.0 * u2 + u;
  const double h01 = -2.0 * u3 + 3.0 * u2, h11 = u3 - u2;
  const double d00 = 6.0 * u2 - 6.0 * u, d10 = 3.0 * u2 - 4.0 * u + 1.0;
  const double d01 = -d00, d11 = 3.0 * u2 - 2.0 * u;
  EarthPlace place{};
  for (int i = 0; i < 3; ++i) {
    const double pa = a.heliocentric[0][i], va = a.heliocentric[1][i] * step;
    const double pb = b.heliocentric[0][i], vb = b.heliocentric[1][i] * step;
    const double position = h00 * pa + h10 * va + h01 * pb + h11 * vb;
    const double velocity = (d00 * pa + d10 * va + d01 * pb + d11 * vb) / step;
    place.heliocentric[i] = position;
    place.barycentric[0][i] =
        position + (1.0 - u) * a.sunBarycentric[0][i] + u * b.sunBarycentric[0][i];
    place.barycentric[1][i] =
        velocity + (1.0 - u) * a.sunBarycentric[1][i] + u * b.sunBarycentric[1][i];
  }
  return place;
}

EarthPlace earthPlaceOf(const EarthSample& sample) {
  return earthBetween(sample, sample, 1.0, 0.0);
}

// The sun of date seen from the Earth at its place (sun_place.h, Method).
SunOfDate sunSeenFrom(const SunTimes& times, EarthPlace earth) {
  eraASTROM astrom;
  eraApcg(times.tt1, times.tt2, earth.barycentric, earth.heliocentric, &astrom);
  double nutationLongitude = 0.0, nutationObliquity = 0.0, meanObliquity = 0.0;
  double bias[3][3], precession[3][3], biasPrecession[3][3], nutation[3][3];
  eraPn00b(times.tt1, times.tt2, &nutationLongitude, &nutationObliquity, &meanObliquity, bias,
           precession, biasPrecession, nutation, astrom.bpn);
  double rightAscension = 0.0, declination = 0.0;
  apparentPlaceOfSun(astrom, rightAscension, declination);
  const double siderealTime = eraGmst00(times.ut1, times.ut2, times.tt1, times.tt2) +
                              eraEe00(times.tt1, times.tt2, meanObliquity, nutationLongitude);
  // Mean solar time at Greenwich is UT1 itself, a turn a day from 0h;
  // apparent solar time is the sun's hour angle plus half a turn.
  const double hourAngle = siderealTime - rightAscension;
  const double ut1Turns = std::fmod(times.ut1 - 0.5, 1.0) + std::fmod(times.ut2, 1.0);
  const double difference = eraAnpm(hourAngle + ERFA_DPI - ERFA_D2PI * ut1Turns);
  return {declination * ERFA_DR2D, difference / ERFA_D2PI * kMinutesPerDay};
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
  if (eraJd2cal(base, dayNumber + days, &year, &month, &day, &fraction) != 0 ||
      !isEphemerisYear(year)) {
    return InstantStatus::outsideYears;
  }
  return instantOfUtcFields(year, month, day, ofDay / kMinutesPerHour, ofDay % kMinutesPerHour,
                            time.second, instant);
}

InstantStatus utcInstantOfHours(int year, int month, int day, double hours, UtcInstant& instant) {
  if (!(hours >= kEarliestHours && hours <= kLatestHours)) return InstantStatus::noSuchTime;
  double base = 0.0, dayNumber = 0.0;
  if (eraCal2jd(year, month, day, &base, &dayNumber) != 0) return InstantStatus::noSuchDate;
  if (!isEphemerisYear(year)) return InstantStatus::outsideYears;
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
  if (isEphemerisYear(utcYear)) {
    return instantOfUtcFields(utcYear, utcMonth, utcDay, hour, minute, seconds, instant);
  }
  // Past the years served: less than half a day is served.
  UtcInstant outside{};
  const InstantStatus status =
      utcYear < kFirstEphemerisYear
          ? instantOfPlainDay(utcYear, utcMonth, utcDay, hour, minute, seconds, outside)
          : instantOfUtcFields(utcYear, utcMonth, utcDay, hour, minute, seconds, outside);
  if (status != InstantStatus::valid) return status;
  if (!isWithinHalfDayOfYears(outside)) return InstantStatus::outsideYears;
  instant = outside;
  return InstantStatus::valid;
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
  SunTimes times{};
  if (!sunTimesOf(instant, times)) return false;
  sun = sunSeenFrom(times, earthPlaceOf(earthSampleAt(times.tt1, times.tt2)));
  return true;
}

bool apparentSunOfDays(std::span<const UtcInstant> instants, std::span<SunOfDate> suns) {
  if (suns.size() < instants.size()) return false;
  if (instants.empty()) return true;
  std::vector<SunTimes> times(instants.size());
  std::size_t earliest = 0;
  for (std::size_t i = 0; i < instants.size(); ++i) {
    if (!sunTimesOf(instants[i], times[i])) return false;
    if (daysBetween(times[earliest], times[i]) < 0.0) earliest = i;
  }
  double span = 0.0;
  for (const SunTimes& instant : times)
    span = std::max(span, daysBetween(times[earliest], instant));
  if (!(span <= kLongestSunRun)) return false;
  // The ephemeris every kSunRunStep days from the earliest instant, the last at or past the latest.
  const SunTimes& start = times[earliest];
  const int intervals = std::max(1, static_cast<int>(std::ceil(span / kSunRunStep)));
  std::vector<EarthSample> samples;
  samples.reserve(static_cast<std::size_t>(intervals) + 1);
  for (int k = 0; k <= intervals; ++k) {
    samples.push_back(earthSampleAt(start.tt1, start.tt2 + k * kSunRunStep));
  }
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double steps = daysBetween(start, times[i]) / kSunRunStep;
    const int k = std::clamp(static_cast<int>(std::floor(steps)), 0, intervals - 1);
    const EarthPlace earth =
        earthBetween(samples[static_cast<std::size_t>(k)], samples[static_cast<std::size_t>(k) + 1],
                     kSunRunStep, steps - k);
    suns[i] = sunSeenFrom(times[i], earth);
  }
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
  apparentPlaceOfSun(astrom, rightAscension, declination);
  double azimuth = 0.0, zenithDistance = 0.0, hourAngle = 0.0, observedDeclination = 0.0,
         observedRightAscension = 0.0;
  eraAtioq(rightAscension, declination, &astrom, &azimuth, &zenithDistance, &hourAngle,
           &observedDeclination, &observedRightAscension);
  sun.azimuth = azimuth * ERFA_DR2D;
  sun.altitude = kRightAngleDegrees - zenithDistance * ERFA_DR2D;
  return true;
}
