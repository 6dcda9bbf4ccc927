// The sun at each reading: its azimuth and altitude from the site, from the solar ephemeris.
//
// Contract.  sightSun fills each reading's sunAzimuth (degrees from north
// through east) and sunAltitude (degrees, without refraction: the sun's true
// direction, which is what casts the shadow's line on a level board) from
// topocentricSunOf (sun_place.h), at the site's latitude, longitude
// (positive west) and height.  A reading whose sun stands below the horizon,
// or within a degree of the zenith (where its azimuth turns through every
// direction within minutes, and at the zenith has none), refuses the run,
// naming the reading:
//   line 3: the sun is 4.20 degrees below the horizon at 2026-12-24T22:00:00Z
//   line 5: the sun is 89.98 degrees high at 2026-06-21T12:01:40Z, within 1
//           degree of the zenith: its azimuth there gives no declination
// The depth and the height are written to 0.01 degree, the depth to as many
// more decimals as it takes to show a digit that is not 0 ("0.004").
//
// highSunWarnings gives a line for each reading whose sun stands 80 degrees
// high or more (short of the zenith's degree), for standard error; the run
// goes on.  Near the top of its path the sun's azimuth turns at 0.02 degree
// a second with the sun 80 degrees high, and faster higher up:
//   line 4: the sun is 85.12 degrees high at 2026-06-21T11:50:00Z, 80 or
//   more, where its azimuth can turn fast: a few seconds' error in the time
//   can move the declination by a tenth of a degree or more
#pragma once

#include <string>
#include <vector>

#include "survey.h"

// Degrees: the sun this near the zenith, or nearer, refuses a reading ...
constexpr double kZenithMargin = 1.0;
// ... and this high or higher, short of that, warns of it.
constexpr double kHighSunAltitude = 80.0;

bool sightSun(const SurveySite& site, Readings& readings, Refusal& refusal);

std::vector<std::string> highSunWarnings(const Readings& readings);
