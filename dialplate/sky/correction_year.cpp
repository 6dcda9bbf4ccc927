// Correction year: the equation of time at the zone's noon on every day, and the longitude term.
#include "correction_year.h"

#include "sun_place.h"
#include "time_units.h"

namespace {

constexpr int kMonths = 12;
constexpr int kDaysOfMonth[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kZoneNoon = 12.0;
// Four minutes of time a degree: the Earth's half turn is half a day.
constexpr long double kHalfTurnMinutes = kMinutesPerDay / 2;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysOfMonth(int year, int month) {
  return month == 2 && isLeapYear(year) ? kDaysOfMonth[1] + 1 : kDaysOfMonth[month - 1];
}

}  // namespace

bool computeCorrectionYear(const DialRequest& dial, const DesignSite& site,
                           const ClockRequest& clock, CorrectionYear& year) {
  year.year = clock.year;
  year.dayCount = 0;
  // The zone's clock runs meridian / 15 hours behind UTC (meridian positive west).
  year.zoneStartHours =
      static_cast<double>(site.legalMeridian) / static_cast<double>(kDegreesPerHour);
  year.longitudeMinutes = longitudeCorrectionMinutes(site);
  const double noon = kZoneNoon + year.zoneStartHours;
  const long double longitudeTerm = dial.sunTime ? longitudeCorrectionMinutes(site) : 0.0L;
  // Every day's instant first, so that the ephemeris takes the year as one run.
  UtcInstant instants[kMaxDaysOfYear];
  for (int month = 1; month <= kMonths; ++month) {
    for (int day = 1; day <= daysOfMonth(clock.year, month); ++day) {
      if (utcInstantOfHours(clock.year, month, day, noon, instants[year.dayCount]) !=
          InstantStatus::valid) {
        return false;
      }
      year.days[year.dayCount++] = {month, day, 0.0L, 0.0L};
    }
  }
  SunOfDate suns[kMaxDaysOfYear];
  if (!apparentSunOfDays({instants, static_cast<std::size_t>(year.dayCount)}, suns)) return false;
  for (int i = 0; i < year.dayCount; ++i) {
    year.days[i].minutes = longitudeTerm - suns[i].equationOfTime;
    year.days[i].declination = suns[i].declination;
  }
  return true;
}

long double longitudeCorrectionMinutes(const DesignSite& site) {
  // Exact: the calculators' minutes are exact, and so is a day added to them.
  const long double minutes = correctionMinutes(site);
  if (minutes > kHalfTurnMinutes) return minutes - kMinutesPerDay;
  if (minutes < -kHalfTurnMinutes) return minutes + kMinutesPerDay;
  return minutes;
}
