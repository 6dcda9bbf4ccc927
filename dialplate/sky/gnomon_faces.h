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
