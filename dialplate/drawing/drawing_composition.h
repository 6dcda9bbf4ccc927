// A template's drawing as records: every line, shape and text on the sheet.
//
// Contract.  composeDrawing lays the geometry, the sheet's plan, the dial
// face (its centre and lines as the face settles them) and the gnomon's cut
// out once, as a
// list of elements (drawing_records.h) in millimetres on the sheet (origin
// at its top left, y down), in the order they are drawn.  Each writer (SVG,
// and any other format) turns the same list into its own text and has no
// geometry of its own, so the formats cannot disagree.  The gnomon's
// triangle is placed after the clock correction's chart, in the room they
// leave on the sheet; where none is, the row under the dial says where it is
// drawn instead (the next page, its own pages, its own sheet), or, with no
// file named for it, its base and angle and --gnomon-sheet.
// sheetWidthNeeded: the width of the narrowest sheet on which every text
// with a room fits at kSmallestTextSize or more (a room grows with the
// sheet's width, one to one); the sheet's own width when all fit.  A
// narrower sheet is to be refused with that width (narrowSheetMessage).
#pragma once

#include <string>

#include "correction_year.h"
#include "drawing_records.h"
#include "gnomon_cut.h"
#include "line_layout.h"

// year: the clock correction for the chart and the table (correction_chart.h).
PlateDrawing composeDrawing(const PlateRequest& request, const PlateGeometry& geometry,
                            const PlateLayout& layout, const DialFace& face, const GnomonCut& cut,
                            const CorrectionYear& year);

// The gnomon's own sheet (gnomon_drawing.h), titled with the header's first
// line, when the dial's drawing has no room for its triangle; a sheet with no
// elements when it has (or for an upright rod, drawn in the row).
PlateDrawing composeGnomonSheet(const PlateRequest& request, const PlateGeometry& geometry,
                                const GnomonCut& cut, const PlateDrawing& drawing);

long double sheetWidthNeeded(const PlateDrawing& drawing);

// The refusal of a sheet narrower than sheetWidthNeeded: "--paper: the sheet
// is too narrow for the template's text: it needs a width of 230 mm or more".
std::string narrowSheetMessage(long double needed);
