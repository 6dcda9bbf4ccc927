// Named planes: the polar, equatorial, east and west dials as the plates they stand for.
//
// Contract.  A plane is given by its declination D (degrees, 0 facing due
// south, positive turned toward west, beyond +-90 facing north of west or
// east) and its reclination R (degrees from upright, positive leaning back
// so that the face looks up, 90 a level face looking up, -90 a ceiling).
//
// resolvedPlaneOf
//   Given:    dial      with its plane named (PlaneName, plate_request.h)
//             latitude  degrees, positive north, -90..90
//   Returned: the dial with its kind, declination and reclination those of
//             the named plane at that latitude; unchanged for no name.
//               polar             the plane through the east-west line
//                                 parallel to the earth's axis, facing the
//                                 equator: planar, D 0 (180 south of the
//                                 equator), R 90 - |latitude|
//               equatorialUpper   parallel to the equator, the face toward
//                                 the elevated pole: planar, D 180 (0 south
//                                 of the equator), R |latitude|
//               equatorialLower   its other face: D 0 (180), R -|latitude|
//               east, west        a wall facing due east or west: vertical,
//                                 D -90 or 90
//   Example:  polar at latitude 40: planar, D 0, R 50; its normal is
//             perpendicular to the pole (0, cos 40, sin 40).  Equatorial
//             at latitude 40: upper D 180, R 40 (its normal the pole), lower
//             D 0, R -40.
// None fails.
#pragma once

#include "plate_request.h"

DialRequest resolvedPlaneOf(const DialRequest& dial, long double latitude);

// The other face of an equatorial dial: its lower face for its upper and
// the upper for the lower, resolved at the latitude; dial as it is otherwise.
DialRequest otherEquatorialFace(const DialRequest& dial, long double latitude);
