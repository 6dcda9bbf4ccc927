// A template's drawing as records: every line, shape and text on the sheet.
//
// Contract.  composeDrawing lays the geometry, the sheet's plan and the dial
// face (its centre, lines and triangle as the face settles them) out once, as a
// list of elements (drawing_records.h) in millimetres on the sheet (origin
// at its top left, y down), in the order they are drawn.  Each writer (SVG,
// and any other format) turns the same list into its own text and has no
// geometry of its own, so the formats cannot disagree.
// sheetWidthNeeded: the width of the narrowest sheet on which every text
// with a room fits at kSmallestTextSize or more (a room grows with the
// sheet's width, one to one); the sheet's own width when all fit.  A
// narrower sheet is to be refused with that width (narrowSheetMessage).
#pragma once

#include <string>

#include "correction_year.h"
#include "drawing_records.h"
#include "line_layout.h"

// year: the clock correction for the chart and the table (correction_chart.h).
PlateDrawing composeDrawing(const PlateRequest& request, const PlateGeometry& geometry,
                            const PlateLayout& layout, const DialFace& face,
                            const CorrectionYear& year);

long double sheetWidthNeeded(const PlateDrawing& drawing);

// The refusal of a sheet narrower than sheetWidthNeeded: "--paper: the sheet
// is too narrow for the template's text: it needs a width of 230 mm or more".
std::string narrowSheetMessage(long double needed);
