// The figure eights on the drawing: the mean-time curves, their hour labels and the header's note.
//
// Contract.  Each function appends records to the drawing
// (drawing_composition.h) from the laid-out face (line_layout.h), and none
// without --mean-time:
//   addMeanTimeCurves  <polyline class="mean-time-line" data-minutes="M"
//                      data-half="1|2">, one per piece: M the clock time's
//                      minutes from noon of the zone's standard time (as an
//                      hour line's), half 1 (1 January to 1 July) solid,
//                      half 2 (1 July to 31 December) dashed
//   addMeanTimeLabels  a <text class="mean-time-label" data-minutes="M"> for
//                      each clock time, "9" for 9:00, "10:20" between the
//                      hours: beyond the end of its curve nearest FOOT or
//                      the one furthest from it, on the line from FOOT, of
//                      the two ends of every piece the one whose label
//                      crowds the texts drawn before it least (the nearest
//                      end of the first piece on a tie)
//   meanTimeNote       what the header's third line adds: "" without
//                      --mean-time; "; figure eights: clock time at the
//                      nodus's shadow, Jan-Jun solid"
#pragma once

#include <string>

#include "drawing_records.h"
#include "line_layout.h"

void addMeanTimeCurves(const DialFace& face, PlateDrawing& drawing);
void addMeanTimeLabels(const DialFace& face, PlateDrawing& drawing);
std::string meanTimeNote(const PlateRequest& request);
