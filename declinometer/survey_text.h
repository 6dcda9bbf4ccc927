// The survey as text or JSON: the readings, the wall's declination and the command that draws its
// dial.
//
// Contract.  Both texts carry the same values, rounded alike by
// formatFixed (number_text.h): angles, azimuths, altitudes and
// declinations to 0.01 degree, times in UTC to the second (utc_text.h).
// An azimuth that rounds to 360.00 is written 0.00, a declination that
// rounds to -180.00 is written 180.00, and no value is written -0.00.
//
// The text: a heading and a line per reading (its line in the input, or
// "--at"), then the result and the command,
//   line  time (UTC)            sun azimuth  altitude  declination
//      3  2026-12-24T10:32:10Z       215.97     14.56        23.47
//      4  2026-12-24T10:40:00Z       217.60     14.80        31.02  outlier
//   ...
//   wall declination: 23.47 degrees (facing S 23.47 W), from 5 readings, spread 0.12
//   dialplate --dial vertical --latitude 40 --longitude 122 --meridian MERIDIAN --declination 23.47
// where an outlier's line ends "  outlier", the result line adds ", 1
// outlier left out" when there are outliers, one reading gives "from 1
// reading" and no spread, and fewer than three readings add the line
// "fewer than 3 readings: none could be held against the others".  The
// facing is a bearing from south or north toward west or east ("S 23.47 W",
// "N 10.00 E"; "due S", "due W", "due N", "due E").  The dialplate command
// repeats --latitude and --longitude as they were given, and --meridian
// when it was, or MERIDIAN for the user to fill in.
//
// JSON: an object with "site", "readings" (each with "line", null for the
// command line's, "time", "angle", "sun_azimuth", "sun_altitude",
// "declination", "outlier"), "declination", "facing", "readings_kept",
// "spread" (null below two readings), "outliers", "outliers_tested" and
// "dialplate".
#pragma once

#include <string>

#include "survey.h"

std::string surveyAsText(const SurveySite& site, const Readings& readings,
                         const SurveyResult& result);

std::string surveyAsJson(const SurveySite& site, const Readings& readings,
                         const SurveyResult& result);

// "S 23.47 W" and the like, for a declination in (-180, 180].
std::string facingOf(double declination);

// A declination to 0.01 degree, as the texts write it ("23.47", "180.00").
std::string declinationText(double declination);
