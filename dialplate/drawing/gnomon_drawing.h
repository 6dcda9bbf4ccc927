// The gnomon's drawing at full size: its triangle with its corners, sides and angle named, the
// nodus's notch, the part that stands on the plate; its footprint on the dial; the face's
// cutting outline; and the sheet of its own that a triangle too large for the dial's sheet gets.
//
// Contract.  Every function reads the gnomon's cut (gnomon_cut.h) and appends
// records to a drawing, in millimetres on its sheet:
//   addFaceOutline   <polygon class="face-outline">, the dial's part of the
//                    sheet, where the plate is cut (the DXF's cut layer)
//   addFootprint     with a thickness, <polygon class="gnomon-footprint">,
//                    the band the gnomon stands on along the drawn substyle,
//                    and a <circle class="gnomon-face-centre"> on each face's
//                    centre when the dial centre is on the sheet
//   placeGnomon      the triangle at full size where it fits on the drawn
//                    sheet, clear of everything drawn before it (free_space.h,
//                    kGnomonClearance): true, or false when it fits nowhere
//   holdsGnomon      whether a drawing holds the triangle's figure
//   gnomonSheetOf    the gnomon's own sheet: the paper, grown where the
//                    triangle needs more, with a title, the triangle and the
//                    100 mm scale bar
// The triangle ROOT, FOOT, TIP (gnomonFigure) is <polygon class="gnomon">,
// its points ROOT, FOOT, TIP in that order; with the dial centre off the
// sheet the polygon is the part that stands on the plate, from cutFrom to
// FOOT, its points (cutFrom, 0), FOOT, TIP, and the style over cutFrom, and
// the part cut away is the dashed <polygon class="gnomon-cut-away">.  Its
// words (<text class="gnomon-word">) stand outside the outline: ROOT under
// its corner, FOOT under its own, TIP over its own (NODUS
// when the nodus ends the style), the base's and the upright side's lengths
// and the style's, "style (ROOT–TIP) ... mm", over the style's edge.  A
// nodus is marked on the style (<line class="gnomon-nodus">, a notch square
// to the style into the triangle, and a dotted line down to the base), and
// its place is said under the triangle (<text class="gnomon-note">), after
// the base's length and the angle at ROOT, with what the cut and the
// thickness ask of the maker.  An arc
// (<polyline class="gnomon-angle">) marks the angle at ROOT.
#pragma once

#include <string>

#include "drawing_records.h"
#include "gnomon_cut.h"

// mm kept clear round the triangle's figure on the dial's sheet.
constexpr long double kGnomonClearance = 2.0L;

void addFaceOutline(const GnomonCut& cut, PlateDrawing& drawing);

// The points of the drawing's face outline, or cut (the gnomon cut's) where it has none.
std::vector<Point> faceOutlineOf(const PlateDrawing& drawing, const std::vector<Point>& cut);
void addFootprint(const GnomonCut& cut, PlateDrawing& drawing);
bool placeGnomon(const GnomonCut& cut, PlateDrawing& drawing);
bool holdsGnomon(const PlateDrawing& drawing);
PlateDrawing gnomonSheetOf(const GnomonCut& cut, const Sheet& paper, const std::string& title);
