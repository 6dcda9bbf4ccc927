// Hour-line rows: the corrected hour angle, the noon lines and the row's text.
#include "hour_line_row.h"

#include "angles.h"
#include "console.h"

namespace {

// Computes the hour angle from a clock time and the correction, and writes a table's frame, noon
// lines and rows through the console operations. A row gathers in the console's pending output
// until endLine sends it and checks for errors.
constexpr long double kMinutesPerHour = 60.0L;

void writeAngle(long double angle, AngleForm form) {
  if (form == AngleForm::twoDecimals) {
    // Six columns just hold -86.89; -100.00 would take seven and shift the rest of the row.
    writeFixed(angle, 6, 2, Precision::extendedWidth);
  } else {
    writeReal(angle, Precision::extendedWidth);
  }
}

}  // namespace

long double correctedHourAngle(std::int32_t hour, const ClockCorrection& correction) {
  const std::int32_t negatedHour = -hour;
  // Hour 1 with a correction of 0.5 gives (-1 + 0.5) * 15 = -7.5 degrees.
  return (static_cast<long double>(negatedHour) + static_cast<long double>(correction.hours)) *
         static_cast<long double>(kDegreesPerHour);
}

long double correctedHourAngleAt(std::int32_t minutes, const ClockCorrection& correction) {
  const long double negatedHours = static_cast<long double>(-minutes) / kMinutesPerHour;
  return (negatedHours + static_cast<long double>(correction.hours)) *
         static_cast<long double>(kDegreesPerHour);
}

void writeTableHead() { writeLine("morning hours first"); }

void writeTableFoot() { writeLine("afternoon hours last"); }

void writeNoonLines(std::int32_t hour) {
  // Called before each row, this sets the row of hour 0 between two noon lines.
  if (hour == 0) writeLine("noon");
  if (hour == 1) writeLine("noon");
}

void writeHourLineRow(const HourLineRow& row, const RowLabels& labels, AngleForm form) {
  writeText("Hour:  ");
  writeInt(row.hour, 0);
  writeText(labels.hourAngle);
  writeAngle(row.hourAngle, form);
  writeText(labels.lineAngle);
  writeAngle(row.lineAngle, form);
  endLine();
}
