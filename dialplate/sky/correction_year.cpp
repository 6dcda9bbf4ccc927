// Correction year: the equation of time at the zone's noon on every day, and the longitude term.
#include "correction_year.h"

#include "sun_place.h"
#include "time_units.h"

namespace {

constexpr int kMonths = 12;
constexpr int kDaysOfMonth[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr double kZoneNoon = 12.0;
constexpr double kHoursOfDay = 24.0;
// Four minutes of time a degree: the Earth's half turn is half a day.
constexpr long double kHalfTurnMinutes = kMinutesPerDay / 2;

// The sun every kSunStepHours through the year, for the figure eights; false
// when the ephemeris refuses the run.
bool computeYearSuns(const ClockRequest& clock, CorrectionYear& year) {
  year.sunCount = (year.dayCount + 2) * kSunStepsPerDay;
  UtcInstant instants[kMaxYearSuns];
  std::size_t served = 0;
  for (int j = 0; j < year.sunCount; ++j) {
    const double hours = year.zoneStartHours + (j - 1) * kSunStepHours;
    // From the 0h of a day of the year (hours within -48..72 of it).
    int k = hours < 0.0 ? 0 : static_cast<int>(hours / kHoursOfDay);
    if (k > year.dayCount - 1) k = year.dayCount - 1;
    const DayCorrection& day = year.days[k];
    year.suns[j] = {false, 0.0, 0.0};
    if (utcInstantOfHours(clock.year, day.month, day.day, hours - kHoursOfDay * k,
                          instants[served]) == InstantStatus::valid) {
      year.suns[j].served = true;
      ++served;
    }
  }
  SunOfDate suns[kMaxYearSuns];
  if (!apparentSunOfDays({instants, served}, suns)) return false;
  std::size_t next = 0;
  for (int j = 0; j < year.sunCount; ++j) {
    if (!year.suns[j].served) continue;
    year.suns[j].declination = suns[next].declination;
    year.suns[j].equationOfTime = suns[next].equationOfTime;
    ++next;
  }
  return true;
}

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
  year.sunCount = 0;
  return dial.meanTime == MeanTimeSet::none || computeYearSuns(clock, year);
}

long double longitudeCorrectionMinutes(const DesignSite& site) {
  // Exact: the calculators' minutes are exact, and so is a day added to them.
  const long double minutes = correctionMinutes(site);
  if (minutes > kHalfTurnMinutes) return minutes - kMinutesPerDay;
  if (minutes < -kHalfTurnMinutes) return minutes + kMinutesPerDay;
  return minutes;
}
