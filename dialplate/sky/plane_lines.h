// Hour lines of a plane of any declination and reclination, from the vector geometry of the style.
//
// Contract, as the routines of an astronomy library state theirs.
//
// computePlaneLines
//   Given:    dial      a planar plate: declination D (degrees, -180..180,
//                       0 facing due south, positive toward west) and
//                       reclination R (degrees, -90..90 from upright,
//                       positive leaning back); sun time or clock time; the
//                       step between lines (minutes, a divisor of 60)
//             site      latitude, longitude and legal meridian (degrees,
//                       longitudes positive west), the calculators' widths
//   Returned: geometry as computePlate returns it (hour_lines.h), with
//               sky                   plateSkyOf's axes for the plane
//               styleHeightDegrees    the style's angle over the face,
//                                     asin |n.p| (n the normal, p the pole),
//                                     0..90; exactly 90 where the style
//                                     stands square to the face (the
//                                     equatorial dial), which has no
//                                     substyle (its direction then 0)
//               styleDistanceDegrees  the substyle's angle from the page's
//                                     up-down line (the line of steepest
//                                     slope; a wall's vertical), 0..90
//               substyleDirectionDegrees  the foot of the outward style:
//                                     the part in the face of the pole, or
//                                     of its opposite, whichever leaves the
//                                     face
//               lines       one for every time the sun reaches (as
//                           computePlate's), with its hour angle, its
//                           direction (the half-line the style's shadow
//                           falls on, degrees clockwise from straight down
//                           the page) and its table angle (from the noon
//                           line's, as a line, -90..90, positive toward the
//                           morning side)
//   Status:   a plate whose style lies in the face (styleParallelToPlate,
//             parallel_lines.h: a polar dial, a level plate on the equator,
//             ...) has parallel lines with no centre, from
//             placeParallelLines (hour_lines.h); faceNeverLit when the sun at no hour of
//             any day of the year stands above the horizon in front of the
//             face (a ceiling).
//   Method:   the style is the line through the dial centre along the
//             earth's axis; at hour angle H the sun lies, whatever the day,
//             in the plane through the style and the equator's point e(H),
//             and the line is that plane cut by the face.  With S the
//             outward style and E = e(H), both in the plate's axes (x, y in
//             the face, z along its normal), a shadow point of the style is
//             L S - t s (t > 0, the sun s = cos d E + sin d S' in front of
//             the face), whose part in the face points along
//             E_z S_xy - S_z E_xy for every declination d: the shadow's
//             half-line, the same on every day that the sun lights the face.
//             (The gnomonic projection of the hour circles, as R. R. J.
//             Rohr, Sundials: History, Theory, and Practice, Dover, 1996,
//             draws the declining-reclining dial.)
//   Example:  a plane facing due south reclining 90 at latitude 40 is a
//             level plate: 9 in the morning, sun time (H = 45), lies 32.73
//             degrees from noon (tan X = sin 40 tan 45), its shadow up
//             the page and to the left (north up, west left), direction
//             147.27.
//   Accuracy: extended arithmetic; against an independent vector model of
//             the sun (and against a real ephemeris) every lit instant's
//             shadow lies on its drawn line within 0.002 mm at the line's end
//             (the drawing's coordinates are printed to 0.001 mm).
//   Valid range: every latitude -90..90, declination -180..180 and
//             reclination -90..90.
#pragma once

#include "hour_lines.h"

// The sine of the angle under which a style counts as square to the face
// (its foot, and so its substyle, none): it then leans less than 0.01 mm
// over a metre, which no print can show.
constexpr long double kStyleInPlaneSine = 1e-5L;

PlateResult computePlaneLines(const DialRequest& dial, const DesignSite& site,
                              PlateGeometry& geometry);

// Any plate: a planar one by computePlaneLines, a level plate or a wall by
// computePlate (hour_lines.h), on the calculators' arithmetic.
PlateResult computeDialPlate(const DialRequest& dial, const DesignSite& site,
                             PlateGeometry& geometry);
