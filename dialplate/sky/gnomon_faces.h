// The gnomon's thickness: which of its two faces casts a line's shadow, and where that face's
// centre lies on the plate.
//
// Contract.  A gnomon of thickness t stands on the substyle, its faces t/2
// either side of it; each face's edge runs parallel to the style from the
// point of the plate t/2 square to the substyle from the dial centre (the
// face's centre), so its shadow is a ray from there in the thin style's
// shadow direction.  The shadow's edge on one side of the substyle is that
// side's face's: the other face's edge lies inside the shadow.
//   faceSideOf: left when the line's direction turns counterclockwise (in
//     the drawing's axes, y up) from the substyle's by less than a half
//     turn, right when clockwise, both when it lies along the substyle or
//     its continuation (within kAlongSubstyle degrees).
//   faceOffset: the face centre less the dial centre, mm, drawing axes.
//   Horizontal plate, substyle up the page (0), t = 6: a line at 30 degrees
//   (its shadow to the right) is right, from (3, 0); the noon line (0) is
//   both, from (-3, 0) and (3, 0).
//
// faceSideOf
//   Given:    dial, substyleDirection, lineDirection   degrees clockwise in
//             the drawing from the reference half-line (hour_lines.h)
//   Returned: left, right or both, as above.
//
// faceOffset
//   Given:    dial, substyleDirection (degrees, as above), side (left or
//             right), thickness (mm, above 0)
//   Returned: the face centre less the dial centre, mm, in the drawing's
//             axes (x right, y up): thickness / 2 square to the substyle,
//             on that side.
//
// Method.  A plate gnomon's two edges are styles of their own, parallel to
// the thin style, so each casts the same fan of hour lines from its own
// foot: the thin dial's lines moved sideways by half the thickness, the
// shadow's edge on each side the face's on that side (A. E. Waugh,
// Sundials: Their Theory and Construction, Dover, 1973, on the gnomon's
// thickness and the gap it leaves at noon).
// Accuracy.  Exact to extended arithmetic; against an independent vector
// model every face's drawn line lies on its face edge's shadow within
// 0.0012 mm (measured over the tests' sites; the drawing's coordinates are
// printed to 0.001 mm).
// Valid range.  Any thickness above 0 for a style below 90 degrees (an
// upright style is a rod, refused a thickness by the dial face,
// line_layout.h); directions of any size, folded by whole turns.
#pragma once

#include "hour_lines.h"

constexpr long double kAlongSubstyle = 1e-9L;

// A line's side of the substyle: left, right, or both (along the
// substyle, drawn from both faces); centre is no face at all, the dial
// centre of a gnomon of no thickness, which faceSideOf never gives.
enum class FaceSide { left, right, both, centre };

FaceSide faceSideOf(DialKind dial, long double substyleDirection, long double lineDirection);

// side is left or right.
PlateVector faceOffset(DialKind dial, long double substyleDirection, FaceSide side,
                       long double thickness);
