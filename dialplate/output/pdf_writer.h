// The PDF of a template: each drawing a page of its sheet's exact size, drawn by cairo.
//
// Contract.  writePdf draws the drawings in their order, one page each, the
// page as large as the drawing's sheet: a millimetre of the drawing is a
// millimetre of paper (72 / 25.4 points: an A4 sheet is a page of
// 595.276 x 841.890 points), origin at the top left, y down.
// Each element is drawn as the SVG writer writes it: the same lines,
// polylines, polygons and circles at the same coordinates, stroked black at
// their widths (the dashed ones in dashes of 2 mm and gaps of 1 mm, the
// dash-dotted with a 0.3 mm dot in each gap); texts
// in black at their anchor on the baseline, in fontconfig's sans-serif
// (DejaVu Sans on Debian) at their size, oblique when italic, the font
// embedded; a group whose beginGroup has two points clips what it holds to
// that rectangle.  The document's title is kDrawingTitle.  The same drawings
// give the same bytes (no creation date is written).  It releases cairo's
// and fontconfig's caches when it is done.  It fails only when
// cairo does (out of memory): false, with message saying so
// ("cannot draw the PDF: out of memory").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "drawing_records.h"

bool writePdf(const std::vector<PlateDrawing>& pages, std::string& pdf, char* message,
              std::size_t size);
