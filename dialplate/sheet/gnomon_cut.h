// The gnomon as a maker cuts it: its triangle at the dial's size, the nodus's notch, the part
// that stands on the plate, its footprint on the dial, and the outline of the dial's face.
//
// Contract.  cutGnomon runs after layOutDialFace and makes the gnomon's own
// record from the face, which it leaves as it is; of the request it reads
// the dial alone (the style length and the thickness asked for), of the sky
// the style's height and the substyle's direction.
//   - The style stands over styleLength mm of substyle from the dial centre
//     (ROOT): --style-length, or else the reach of the longest hour line
//     drawn (face.radius), and never less than the nodus's foot, so that the
//     style's shadow covers every line to its end; but no further than the
//     substyle runs inside the face's outline, where the plate ends.  Unasked,
//     a style so steep that its triangle would stand higher than the paper
//     less kGnomonSheetRoom (80 mm, the margins, title and scale bar of the
//     gnomon's own sheet) is shortened to that height (shortened says so), as
//     the sheet of a style near 90 degrees could hold no more.  The triangle is ROOT,
//     FOOT (styleLength along the base), TIP (height = styleLength ×
//     tan(SH) above FOOT), its angle at ROOT the style height and its right
//     angle at FOOT; the style is the edge ROOT–TIP.
//       A horizontal plate at latitude 51.5, radius 500 -> base 500,
//       height 628.59 mm, style 803.19 mm.
//   - With date lines the nodus lies on the style nodusAlong = h / tan(SH)
//     from ROOT along the base, h above it: a notch on the style, TIP beyond
//     it unless the style ends there.
//   - With the dial centre off the sheet, the plate begins cutFrom mm from
//     ROOT along the substyle (where the drawn substyle enters the dial's
//     part): only the part of the triangle over [cutFrom, styleLength] stands
//     on it.
//   - On the dial: the substyle is drawn from face.substyleStart to
//     plateEnd, the point styleLength along it; a gnomon of thickness
//     t stands on the band t wide centred on that drawn substyle
//     (footprint, four corners) and casts its lines from the two face centres
//     t/2 either side of the dial centre (gnomon_faces.h).
//   - faceOutline is where the plate is cut: the box of what the face draws
//     (every hour line's segment, the date curves, the drawn substyle, the
//     footprint, the centre on the sheet) widened by kLabelRoom for their
//     labels, and kept 1 mm inside the dial's part; its four corners
//     clockwise from the top left (on the sheet, y down).  What the drawing
//     places in the room left (the clock correction's chart, the triangle)
//     stays outside it.
// Results:
//   made
//   upright          a --style-length for a style at 90 degrees, a rod with
//                    no substyle to stand over
//   shorterThanNodus a --style-length below nodusAlong; limit is nodusAlong
//                    (with the centre off the sheet the plate begins before
//                    the nodus, so a style that reaches it stands on the plate)
//   beyondThePlate   a --style-length past where the substyle leaves the
//                    face's outline; limit is that distance from ROOT
//   tooHigh          a --style-length whose triangle stands higher than the
//                    largest sheet (kMaxSheetSide) less kGnomonSheetRoom;
//                    limit is the longest base that fits
// An upright style (90 degrees) has no triangle: styleLength 0, and the
// rod is the plan's (sheet_plan.h).
#pragma once

#include <vector>

#include "line_layout.h"

enum class CutResult { made, upright, shorterThanNodus, beyondThePlate, tooHigh };

struct GnomonCut {
  bool upright;              // a style at 90 degrees: the plan's rod, no triangle
  long double styleLength;   // mm, ROOT to FOOT along the base
  bool shortened;            // unasked, cut to the paper's height
  long double height;        // mm, FOOT to TIP
  long double styleEdge;     // mm, ROOT to TIP
  long double angleDegrees;  // at ROOT: the style height
  bool hasNodus;
  long double nodusAlong, nodusHeight;  // mm from ROOT along the base, and above it
  long double cutFrom;                  // mm from ROOT where the plate begins; 0 on the plate
  Point plateStart, plateEnd;           // the substyle drawn on the dial
  long double thickness;                // mm
  std::vector<Point> footprint;         // with a thickness: the band it stands on
  std::vector<Point> faceCentres;       // with a thickness: the two faces' centres
  std::vector<Point> faceOutline;       // the dial's part, where the plate is cut
};

struct CutReport {
  CutResult result;
  long double limit;  // mm, with shorterThanNodus, beyondThePlate and tooHigh
};

CutReport cutGnomon(const DialRequest& dial, const PlateGeometry& geometry, const PlateLayout& plan,
                    const DialFace& face, GnomonCut& cut);
