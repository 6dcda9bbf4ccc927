// Horizontal dial tables: the rows of shadow time and of clock time.
#include "hour_line_table.h"

#include <cstdint>

#include "angles.h"
#include "console.h"
#include "hour_angle.h"
#include "hour_line_angles.h"
#include "hour_line_row.h"
#include "time_units.h"

namespace {

constexpr RowLabels kLabels{" hour angle: ", " Angle: "};

// The uncorrected angle is formed in whole numbers and so is exact.
long double uncorrectedHourAngle(std::int32_t hour) {
  return static_cast<long double>((-hour) * kDegreesPerHour);
}

}  // namespace

void printHourLineTable(const DesignSite& site, const ClockCorrection& correction, bool corrected) {
  // The same for every row, so it is taken once: the value each row's first
  // step would give it.
  const long double sineOfLatitude = sine(degreesToRadians(site.latitude));
  auto computeRow = [&](std::int32_t hour) __attribute__((always_inline)) {
    HourLineRow row{hour, 0.0L, 0.0L};
    row.hourAngle = corrected ? correctedHourAngle(hour, correction) : uncorrectedHourAngle(hour);
    row.lineAngle = lineAngleOfTangent(horizontalLineTangent(sineOfLatitude, row.hourAngle));
    return row;
  };
  writeHourLineTable(kLabels, corrected ? AngleForm::twoDecimals : AngleForm::exponentForm,
                     computeRow);
  endLineWithBlank();
}
