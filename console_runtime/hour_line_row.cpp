// Hour-line rows: the frame lines, the noon lines and the row's text.
#include "hour_line_row.h"

#include "console.h"

namespace {

void writeAngle(long double angle, AngleForm form) {
  // A width of 6 with two decimals lines the angles up: -86.89 fills all six places, while 92.00
  // gets one blank before it.
  if (form == AngleForm::twoDecimals) {
    writeFixed(angle, 6, 2, Precision::extendedWidth);
  } else {
    writeReal(angle, Precision::extendedWidth);
  }
}

}  // namespace

void writeTableHead() { writeLine("morning hours first"); }

void writeTableFoot() { writeLine("afternoon hours last"); }

void writeNoonLines(std::int32_t hour) {
  if (hour == 0) writeLine("noon");
  if (hour == 1) writeLine("noon");
}

void writeHourLineRow(const HourLineRow& row, const RowLabels& labels, AngleForm form) {
  writeText("Hour:  ");
  writeInt(row.hour, 0);
  // Nothing is added between the pieces, so each label must bring its own blanks, as " hour angle:
  // " does.
  writeText(labels.hourAngle);
  writeAngle(row.hourAngle, form);
  writeText(labels.lineAngle);
  writeAngle(row.lineAngle, form);
  endLine();
}
