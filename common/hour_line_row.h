// Hour-line rows: the record, the hours they run over and how a row is written.
//
// Contract.  Every table is framed by "morning hours first" (writeTableHead)
// and "afternoon hours last" (writeTableFoot) and runs over the whole hours
// kFirstHour..kLastHour (-6 to 6, negative before noon) with the line "noon"
// before the rows of hours 0 and 1 (writeNoonLines).  A row is written as
//   "Hour:  " hour <hour-angle label> hourAngle <line-angle label> lineAngle
// with the hour in as many digits as it needs and both angles in one form:
//   {-6, 92, -86.89}, " hour angle: ", " Angle: ", two decimals
//     -> "Hour:  -6 hour angle:  92.00 Angle: -86.89"
#pragma once

#include <cstdint>

#include "site_dialogue.h"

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

// ((-hour) + hours) * 15: the negated hour widened exactly, the stored
// single-width correction added, then the product with 15.  The hour is
// negated as an integer, so noon's is +0: with a correction of -0 the sum
// is then -0 + +0 = +0, where a negated +0.0 would give -0.
long double correctedHourAngle(std::int32_t hour, const ClockCorrection& correction);

// The same for a clock time `minutes` from noon, whole hour or not: the
// negated hours are the negated minutes (an integer) over 60, exact for a
// whole hour, so there the angle is correctedHourAngle's to the bit.
long double correctedHourAngleAt(std::int32_t minutes, const ClockCorrection& correction);

void writeTableHead();

void writeTableFoot();

// "noon" on a line of its own before the rows of hours 0 and 1.
void writeNoonLines(std::int32_t hour);

void writeHourLineRow(const HourLineRow& row, const RowLabels& labels, AngleForm form);
