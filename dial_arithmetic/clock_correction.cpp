// Clock correction: minutes of time between the longitude and the legal meridian.
#include "clock_correction.h"

#include "time_units.h"

namespace {

// The sun's hour angle gains a degree in four minutes of time.
constexpr long double kMinutesPerDegree = 4.0L;

}  // namespace

long double correctionMinutes(const DesignSite& site) {
  return (static_cast<long double>(site.longitude) - static_cast<long double>(site.legalMeridian)) *
         kMinutesPerDegree;
}

float correctionHours(long double minutes) {
  return static_cast<float>(minutes / static_cast<long double>(kMinutesPerHour));
}
