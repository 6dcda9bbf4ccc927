// Hour angles: whole hours and any minute of the day, shifted by the correction.
#include "hour_angle.h"

#include "time_units.h"

long double correctedHourAngle(std::int32_t hour, const ClockCorrection& correction) {
  const std::int32_t negatedHour = -hour;
  return (static_cast<long double>(negatedHour) + static_cast<long double>(correction.hours)) *
         static_cast<long double>(kDegreesPerHour);
}

long double correctedHourAngleAt(std::int32_t minutes, const ClockCorrection& correction) {
  const long double negatedHours =
      static_cast<long double>(-minutes) / static_cast<long double>(kMinutesPerHour);
  return (negatedHours + static_cast<long double>(correction.hours)) *
         static_cast<long double>(kDegreesPerHour);
}
