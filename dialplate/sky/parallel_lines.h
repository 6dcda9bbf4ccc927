// Parallel-line dials: a plate whose style lies in its plane, the style standing over it at a
// height, and each hour line's place across the substyle per millimetre of that height.
//
// Contract, as the routines of an astronomy library state theirs.
//
// styleParallelToPlate
//   Given:    sky   the plate's axes (plateSkyOf, sun_over_plate.h)
//   Returned: true when the earth's axis lies within kParallelSine (the sine
//             of its angle) of the plate's plane: a level plate on the
//             equator, a wall at a pole or facing due east or west, and any
//             plane so near those that a style built parallel to the face
//             casts its lines within 0.05 mm of the true axis's on a sheet
//             as large as a metre (the shadow's offset moves by about
//             2.5 kParallelSine of itself, at the steepest sun drawn).
//
// parallelStyleOf
//   Returned: the style's direction on the plate, drawing axes, unit: the
//             pole's part in the plate, toward the north celestial pole
//             (along); and along turned a right angle clockwise (across).
//
// parallelLineOffset
//   Given:    hourAngle (degrees, positive before noon)
//   Returned: false when on no day of solar declination within +-kObliquity
//             the sun at that hour stands above the horizon and kLowestParallelSun or
//             more over the face (a line nearer grazing runs off toward
//             infinity); otherwise true with offset o: the hour's line lies
//             o h mm along `across` from the substyle for a style h mm high.
//   Method:   the style's shadow at a sun s is the plane through the style
//             and s, cut by the face.  With the style along the pole p,
//             s = cos(d) e(H) + sin(d) p, so the plane holds e(H) whatever
//             the day: from the style h over the substyle it meets the face
//             at -h e'/(e.n), e' the part of e(H) in the plate and n the
//             face's normal; its offset across the substyle is
//             o h = -h (e.q)/(e.n), q the sky vector of `across`.  In the
//             equator's plane e = cos(t) n + sin(t) q with t the hour angle
//             from the substyle's hour, so o = -tan(t) (sign aside, the
//             classic h tan t of the east, west and polar dials: A. E. Waugh,
//             Sundials: Their Theory and Construction, Dover, 1973).
//   Example:  a wall facing due east at latitude 50, sun time: the style
//             rises toward the north at 50 degrees, along (0.643, 0.766),
//             across (0.766, -0.643); o = cot H, so 6 in the morning
//             (H = 90, the sun square to the wall) is the substyle, 9
//             (H = 45) lies h along `across` and 11 (H = 15) 3.73 h; 4
//             (H = 120, the sun up in June) lies 0.577 h the other side.
//   Accuracy: extended arithmetic; the lines lie on an independent vector
//             model's shadows to within 0.001 mm (the tests' sites).
//
// shadowShiftPerHeight
//   Returned: how far along the style a point's shadow falls from the point's
//             foot, per mm of the style's height: the shadow of the style's
//             point s along it lies at s + h * shift on the hour's line,
//             -(sun.along . along) / sun.overPlate.
#pragma once

#include "plate_vectors.h"
#include "sun_over_plate.h"

// Degrees: the lowest elevation over the plate at which a parallel-line
// dial's line is drawn.  Its distance from the substyle grows as the
// tangent of the sun's angle from the face's normal, running off toward
// infinity as the sun grazes the face, and its shadow blurs (the sun's
// disc, half a degree wide, spreads it by 0.3 style heights at 10 degrees).
constexpr long double kLowestParallelSun = 10.0L;

// The sine of the largest angle between the earth's axis and a plate drawn
// with its style parallel to it (0.0057 degrees: 0.1 mm in a metre).
constexpr long double kParallelSine = 1e-4L;

struct ParallelStyle {
  PlateVector along, across;
};

bool styleParallelToPlate(const PlateSky& sky);

// The sun above the horizon and kLowestParallelSun or more over the plate.
bool litHighOverPlate(const DirectionOnPlate& sun);

// The solar declinations within +-kObliquity that light the plate
// kLowestParallelSun or more at the hour angle; false when none does.
bool highLitDeclinations(const PlateSky& sky, long double hourAngle, Arc& days);

ParallelStyle parallelStyleOf(const PlateSky& sky);

bool parallelLineOffset(const PlateSky& sky, const ParallelStyle& style, long double hourAngle,
                        long double& offset);

long double shadowShiftPerHeight(const ParallelStyle& style, const DirectionOnPlate& sun);
