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

static_assert(kLastHour == -kFirstHour, "the afternoon hours mirror the morning ones");

// The uncorrected angle is formed in whole numbers and so is exact.
long double uncorrectedHourAngle(std::int32_t hour) {
  return static_cast<long double>((-hour) * kDegreesPerHour);
}

}  // namespace

void printHourLineTable(const DesignSite& site, const ClockCorrection& correction, bool corrected) {
  // The same for every row, so it is taken once: the value each row's first
  // step would give it.
  const long double sineOfLatitude = sine(degreesToRadians(site.latitude));
  // The uncorrected hour angles are the multiples -15 h, the same at every
  // site, and the hours -h and h give angles of opposite sign.  For these six
  // pairs the platform's tangent is odd to the bit (angles_test holds it to
  // that), so a row after noon takes the negated tangent of its morning
  // twin, which the table has already taken.
  long double morningTangents[-kFirstHour + 1];
  auto computeRow = [&](std::int32_t hour) __attribute__((always_inline)) {
    HourLineRow row{hour, 0.0L, 0.0L};
    if (corrected) {
      row.hourAngle = correctedHourAngle(hour, correction);
      row.lineAngle = lineAngleOfTangent(horizontalLineTangent(sineOfLatitude, row.hourAngle));
      return row;
    }
    row.hourAngle = uncorrectedHourAngle(hour);
    long double hourAngleTangent = 0.0L;
    if (hour <= 0) {
      hourAngleTangent = tangent(degreesToRadians(row.hourAngle));
      morningTangents[-hour] = hourAngleTangent;
    } else {
      hourAngleTangent = -morningTangents[hour];
    }
    row.lineAngle = lineAngleOfTangent(horizontalLineTangentOf(sineOfLatitude, hourAngleTangent));
    return row;
  };
  writeHourLineTable(kLabels, corrected ? AngleForm::twoDecimals : AngleForm::exponentForm,
                     computeRow);
  endLineWithBlank();
}
