// A template's drawing as records: every line, shape and text on the sheet.
//
// Contract.  composeDrawing lays the geometry and the layout out once, as a
// list of elements (drawing_records.h) in millimetres on the sheet, in the
// order they are drawn.  Each writer (SVG, and any other format) turns the
// same list into its own text and has no geometry of its own, so the
// formats cannot disagree.
#pragma once

#include "drawing_records.h"

PlateDrawing composeDrawing(const PlateRequest& request, const PlateGeometry& geometry,
                            const PlateLayout& layout);
