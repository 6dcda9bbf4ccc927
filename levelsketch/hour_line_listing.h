// The corrected hour-line listing of the horizontal dial that is also sketched.
//
// Contract.  After the heading "Corrected hour line angles  (hit enter)" and
// a wait for Enter, writes "morning hours first", the rows of hours -6 to 6
// ("noon" before hour 0 and again before hour 1) and "afternoon hours last".
// A row reads
//   "Hour:  " hour " solar hour angle: " hourAngle " Hour Line Angle: " lineAngle
// with hourAngle = (-hour + hours) * 15 and tan(lineAngle) = sin(latitude) *
// tan(hourAngle); each hour goes to the sketch right after its row.
//   latitude 40, no correction: "Hour:  -5 solar hour angle:  75.00 Hour Line Angle:  67.37"
#pragma once

#include "clock_correction.h"
#include "design_site.h"
#include "dial_sketch.h"

void listHourLines(const DesignSite& site, const ClockCorrection& correction, SketchGrid& grid);
