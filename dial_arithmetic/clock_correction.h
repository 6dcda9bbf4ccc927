// The correction from clock time to shadow (sun) time of a design site.
//
// Contract.  With both longitudes counted positive to the west,
//   minutes = (longitude - legalMeridian) * 4, in extended precision from the
//             two single-width fields;
//   hours   = minutes / 60, stored at single width: the value the corrected
//             tables use (and print with one decimal).
//   longitude 122, legal meridian 120 -> minutes 8, hours 8/60 at single
//   width (0.13333334...).
// A positive correction means that shadow time runs behind clock time.
// Neither step can fault for values the site's fields can hold.
#pragma once

#include "design_site.h"

struct ClockCorrection {
  long double minutes;  // (longitude - legalMeridian) * 4
  float hours;          // minutes / 60, the value the corrected tables use
};

long double correctionMinutes(const DesignSite& site);

float correctionHours(long double minutes);
