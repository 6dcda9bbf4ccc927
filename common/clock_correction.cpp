// Clock correction: minutes of time between the longitude and the legal meridian.
#include "clock_correction.h"

#include "site_dialogue.h"

namespace {

constexpr long double kMinutesPerDegree = 4.0L;
constexpr long double kMinutesPerHour = 60.0L;

}  // namespace

long double correctionMinutes(const DesignSite& site) {
  return (static_cast<long double>(site.longitude) - static_cast<long double>(site.legalMeridian)) *
         kMinutesPerDegree;
}

float correctionHours(long double minutes) { return static_cast<float>(minutes / kMinutesPerHour); }
