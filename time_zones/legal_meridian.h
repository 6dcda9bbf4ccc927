// Legal meridians: a zone's meridian from its offset, and a warning for one far from the site.
//
// Contract.  Meridians and longitudes count positive west of Greenwich, as
// the calculators take them; offsets positive east, as clocks show them.
// meridianOfOffset gives 15 degrees for each hour of a clock's offset from
// UTC, west positive:
//   +36000 (UTC+10) -> -150     +45900 (UTC+12:45) -> -191.25
//   -18000 (UTC-5)  -> 75       +50400 (UTC+14)    -> -210
// meridianGap gives longitude - meridian wrapped into (-180, 180]: the
// angle of the earth's turn between them, whichever way round is shorter.
//   (175.2, -195) -> 10.2 (Tonga, UTC+13)     (-151.21, 150) -> 58.79
// farMeridianWarning gives "" when that gap is within kFarMeridian
// degrees either way, else a line that says so and how the signs go:
//   (-151.21, 150) -> "the meridian is 58.79° from the longitude: is its
//   sign right? (-150 would be 1.21° from it) West of Greenwich both are
//   positive, east negative: Sydney, UTC+10, is -150"
// degreesText writes a value to 0.01 with no trailing zeros: "-150",
// "-191.25", "58.79", "0".  None fails.
#pragma once

#include <string>

// Degrees: three hours of time, beyond any zone's reach from its own
// meridian (Spain's clocks, the farthest, are about 18 degrees off).
constexpr long double kFarMeridian = 45.0L;

long double meridianOfOffset(int offsetSeconds);

long double meridianGap(long double longitude, long double meridian);

std::string farMeridianWarning(long double longitude, long double meridian);

std::string degreesText(long double value);
