// Two plates on one sheet: the faces of an equatorial dial side by side, for the formats of one
// sheet.
//
// Contract.  sideBySide puts the drawings, in their order, left to right on
// one sheet as wide as their widths together and as tall as the tallest,
// each element moved right by the widths of the drawings before it, nothing
// else changed: each plate keeps its own scale bar, check cross and texts.
//   Two A4 drawings (210 x 297) -> one sheet 420 x 297; a point (10, 20) of
//   the second -> (220, 20).
// None fails; one drawing comes back as it is.
#pragma once

#include <vector>

#include "drawing_records.h"

PlateDrawing sideBySide(const std::vector<PlateDrawing>& drawings);
