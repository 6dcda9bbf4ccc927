// Horizontal dial tables: the rows of shadow time and of clock time.
#include "hour_line_table.h"

#include <cstdint>

#include "angles.h"
#include "console.h"

namespace {

constexpr std::int32_t kFirstHour = -6;
constexpr std::int32_t kLastHour = 6;
constexpr std::int32_t kDegreesPerHour = 15;
constexpr long double kDegreesPerHourExtended = 15.0L;

// The uncorrected angle is formed in whole numbers and so is exact.
long double uncorrectedHourAngle(std::int32_t hour) {
  return static_cast<long double>((-hour) * kDegreesPerHour);
}

long double correctedHourAngle(std::int32_t hour, const ClockCorrection& correction) {
  return (static_cast<long double>(-hour) + static_cast<long double>(correction.hours)) *
         kDegreesPerHourExtended;
}

void writeRow(std::int32_t hour, long double hourAngle, long double lineAngle, bool corrected) {
  writeText("Hour:  ");
  writeInt(hour, 0);
  writeText(" hour angle: ");
  if (corrected) {
    writeFixed(hourAngle, 6, 2, Precision::extendedWidth);
  } else {
    writeReal(hourAngle, Precision::extendedWidth);
  }
  writeText(" Angle: ");
  if (corrected) {
    writeFixed(lineAngle, 6, 2, Precision::extendedWidth);
  } else {
    writeReal(lineAngle, Precision::extendedWidth);
  }
  endLine();
}

}  // namespace

long double hourLineAngle(long double sineOfLatitude, long double hourAngle) {
  const long double product = sineOfLatitude * tangent(degreesToRadians(hourAngle));
  return radiansToDegrees(arctangent(product));
}

void printHourLineTable(const DesignSite& site, const ClockCorrection& correction, bool corrected) {
  writeLine("morning hours first");
  for (std::int32_t hour = kFirstHour; hour <= kLastHour; ++hour) {
    if (hour == 0) writeLine("noon");
    if (hour == 1) writeLine("noon");
    const long double sineOfLatitude = sine(degreesToRadians(site.latitude));
    const long double hourAngle =
        corrected ? correctedHourAngle(hour, correction) : uncorrectedHourAngle(hour);
    const long double lineAngle = hourLineAngle(sineOfLatitude, hourAngle);
    writeRow(hour, hourAngle, lineAngle, corrected);
  }
  writeLine("afternoon hours last");
  writeChar(' ');
  endLine();
}
