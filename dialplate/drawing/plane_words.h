// Plane words: what the sheet says of a plane, which it is and how it is set.
//
// Contract.  Degrees with two decimals (twoDecimals, decimal_text.h).
//
// facingText(declination)
//   The compass words of a face's facing: "due S" for 0, "S 30.00 W" for
//   30, "S 20.00 E" for -20, "N 60.00 W" for 120, "due N" for 180 or -180,
//   "due E" for -90 and "due W" for 90.
//
// planeTitle(dial)
//   The sheet's first words for a planar dial: its name (a polar dial, an
//   equatorial dial's upper or lower face, and when the face is lit), then
//   the plane: "Sundial on a plane facing S 20.00 W, reclining 30.00";
//   leaning forward, "..., inclining 30.00 (leaning forward)"; upright,
//   "..., upright"; 90, "level, face up"; -90, "level, face down".
//
// planeSetting(dial, sky)
//   How to set it: up the page is the way up the slope, the page's level
//   line level ("Seen from in front: the page's up is up the slope, 30.00
//   from upright; its horizontal lines level"); a level face has no slope,
//   so the page's up is given as a compass direction ("Seen from above, up
//   the page toward N 20.00 E").
//
// planeUpGuide(dial, sky)
//   The words of the guide up the page on a planar dial's face: "slope
//   line: up the slope" (a wall's "plumb line" upright), or on a level face
//   "toward N 20.00 E".
//
// None fails.
#pragma once

#include <string>

#include "plate_request.h"
#include "sun_over_plate.h"

std::string facingText(float declination);

std::string planeTitle(const DialRequest& dial);

std::string planeSetting(const DialRequest& dial, const PlateSky& sky);

std::string planeUpGuide(const DialRequest& dial, const PlateSky& sky);
