// What a careful surveyor would distrust in a survey that is still measured: warnings, not
// refusals.
//
// Contract.  surveyWarnings gives one line for each doubt, in this order:
//   - the legal meridian, when it is known, more than kFarMeridian degrees
//     from the longitude (legal_meridian.h);
//   - the readings kept spread more than kLargestSpread degrees:
//       "the readings spread 1.51° (more than 0.3°): check the clock, the
//        board's level and the angles"
//   - every time shifted by the same whole hour (of -kLargestShift..
//     kLargestShift) that brings all the readings within a quarter of
//     their spread, when that is above kLargestSpread and there are three
//     readings or more (the best such shift):
//       "the readings agree far better with every time 1 hour later
//        (spread 0.03° against 1.51°): an hour's error in the clock or
//        summer time?"
//   - each reading whose sun stands under kLowSun degrees:
//       "line 3: the sun is only 1.42° high (under 10°): a long, blurred
//        shadow, turned by any tilt of the board"
//   - each reading whose angle lies within kGlancing degrees of ±90:
//       "line 4: the angle 87.50 is within 5° of 90: a glancing shadow,
//        nearly along the wall, is hard to mark"
// The readings have their sun and declinations (sun_sighting.h,
// wall_declination.h) and the result is theirs (survey_statistics.h).
// meridian is set with hasMeridian.  Nothing here fails: a shifted time
// whose sun cannot be placed or sets leaves that shift out.
#pragma once

#include <string>
#include <vector>

#include "survey.h"

constexpr double kLargestSpread = 0.3;  // degrees: three times a board's resolution
constexpr double kLowSun = 10.0;        // degrees over the horizon
constexpr double kGlancing = 5.0;       // degrees from the wall's own line
constexpr int kLargestShift = 2;        // hours

std::vector<std::string> surveyWarnings(const SurveySite& site, bool hasMeridian, double meridian,
                                        const Readings& readings, const SurveyResult& result);
