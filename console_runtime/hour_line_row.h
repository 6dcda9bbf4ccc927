// Hour-line tables: the record of a row, the hours they run over and how a table is written.
//
// Contract.  Every table is framed by "morning hours first" and "afternoon
// hours last" and runs over the whole hours kFirstHour..kLastHour (-6 to 6,
// negative before noon) with the line "noon" before the rows of hours 0 and
// 1.  A row is written as
//   "Hour:  " hour <hour-angle label> hourAngle <line-angle label> lineAngle
// with the hour in as many digits as it needs and both angles in one form:
//   {-6, 92, -86.89}, " hour angle: ", " Angle: ", two decimals
//     -> "Hour:  -6 hour angle:  92.00 Angle: -86.89"
// writeHourLineTable computes each row only after the lines before it are
// written, so a fault in a row leaves every earlier line (its "noon" line
// too) on the output.  It is always inlined, and so must be the row
// functions given to it: a failure report's chain then names the routines
// of the table's own caller, as if its loop were written out there.
#pragma once

#include <cstdint>

constexpr std::int32_t kFirstHour = -6;
constexpr std::int32_t kLastHour = 6;

struct HourLineRow {
  std::int32_t hour;      // from noon, negative before it
  long double hourAngle;  // degrees, 15 to the hour, positive before noon
  long double lineAngle;  // degrees on the dial plate, strictly within -90..90 (or 0)
};

enum class AngleForm { twoDecimals, exponentForm };

struct RowLabels {
  const char* hourAngle;
  const char* lineAngle;
};

void writeTableHead();

void writeTableFoot();

// "noon" on a line of its own before the rows of hours 0 and 1.
void writeNoonLines(std::int32_t hour);

void writeHourLineRow(const HourLineRow& row, const RowLabels& labels, AngleForm form);

// The head, then for each hour its noon lines, the row computeRow(hour)
// gives, written, and afterRow(row); then the foot.
template <typename ComputeRow, typename AfterRow>
[[gnu::always_inline]] inline void writeHourLineTable(const RowLabels& labels, AngleForm form,
                                                      ComputeRow computeRow, AfterRow afterRow) {
  writeTableHead();
  for (std::int32_t hour = kFirstHour; hour <= kLastHour; ++hour) {
    writeNoonLines(hour);
    const HourLineRow row = computeRow(hour);
    writeHourLineRow(row, labels, form);
    afterRow(row);
  }
  writeTableFoot();
}

template <typename ComputeRow>
[[gnu::always_inline]] inline void writeHourLineTable(const RowLabels& labels, AngleForm form,
                                                      ComputeRow computeRow) {
  writeHourLineTable(labels, form, computeRow,
                     [](const HourLineRow&) __attribute__((always_inline)){});
}
