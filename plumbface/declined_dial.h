// The vertical declining dial: style, co-latitude and the corrected hour-line table.
//
// Contract.  declination is in degrees, positive for a wall facing between
// south and west, negative between south and east.  reportStyle writes
// "non declining dial" for a declination equal to zero; otherwise the style
// distance SD (tan SD = sin dec / tan lat) and style height SH
// (sin SH = cos lat * cos dec), each with two decimals.  On the equator the
// quotient of SD is infinite and SD is 90 degrees, its sign that of
// sin(dec) times that of the zero tangent.  useCoLatitude replaces the
// latitude by 90 - latitude.  printDeclinedTable writes the 13 rows of hours
// -6 to 6 with tan X = cos lat / (cos dec cot H - sin dec sin lat), the
// declination turned in sign, the line angle exactly 0 where the hour equals
// the correction.  A row whose hour difference is exactly 12 divides by zero
// and ends the run with "Division by zero".
//   lat 40, dec 20, no correction: SD 22.18, SH 46.04, hour -5: 87.61
#pragma once

#include "site_dialogue.h"

struct DeclinedWall {
  float declination;
  float styleDistance;  // degrees between the vertical and the substyle line
  float styleHeight;    // degrees between the style and the dial plate
};

// The question that follows the site's, in plumbface alone.
float askDeclination();

DeclinedWall reportStyle(double latitude, float declination);

// Stores 90 - latitude in the site's latitude field (from here on the field
// holds the co-latitude), writes it, and gives it.
double useCoLatitude(DesignSite& site);

void printDeclinedTable(double coLatitude, const ClockCorrection& correction, float declination);
