// The sun at each reading: its azimuth and altitude from the site, from the solar ephemeris.
//
// Contract.  sightSun fills each reading's sunAzimuth (degrees from north
// through east) and sunAltitude (degrees, without refraction: the sun's true
// direction, which is what casts the shadow's line on a level board) from
// topocentricSunOf (sun_place.h), at the site's latitude, longitude
// (positive west) and height.  A reading whose sun stands below the horizon
// refuses the run, naming the reading:
//   line 3: the sun is 4.2 degrees below the horizon at 2026-12-24T22:00:00Z
#pragma once

#include "survey.h"

bool sightSun(const SurveySite& site, Readings& readings, Refusal& refusal);
