// The hour-line tables of a horizontal dial.
//
// Contract.  One table is 18 lines: "morning hours first", the rows of hours
// -6 to -1, "noon", the row of hour 0, "noon", the rows of hours 1 to 6,
// "afternoon hours last" and a line holding one blank.  Each row is
//   "Hour:  " hour " hour angle: " hourAngle " Angle: " lineAngle
// with tan(lineAngle) = sin(latitude) * tan(hourAngle).  The uncorrected table
// uses hour angles of whole multiples of 15 degrees (shadow time) and writes
// both angles in exponent form; the corrected one shifts each hour by the
// correction's stored hours (clock time) and writes them with two decimals:
//   latitude 40, correction 8/60 h: "Hour:  -6 hour angle:  92.00 Angle: -86.89"
#pragma once

#include "clock_correction.h"
#include "design_site.h"

void printHourLineTable(const DesignSite& site, const ClockCorrection& correction, bool corrected);
