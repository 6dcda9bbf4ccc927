// The vertical declining dial: style, co-latitude and the corrected hour-line table.
//
// Contract.  declination is in degrees, positive for a wall facing between
// south and west, negative between south and east.  reportStyle writes
// "non declining dial" for a declination equal to zero; otherwise the style
// distance SD (tan SD = sin dec / tan lat) and style height SH
// (sin SH = cos lat * cos dec), each stored at single width and written with
// two decimals.  On the equator the quotient of SD is infinite and SD is 90
// degrees, its sign that of sin(dec) times that of the zero tangent; an
// argument of SH's arcsine beyond -1..1 ends the run with "Invalid
// argument".  useCoLatitude replaces the latitude by 90 - latitude.
// printDeclinedTable writes the 13 rows of hours -6 to 6 with
// tan X = cos lat / (cos dec cot H - sin dec sin lat), the declination
// turned in sign, the line angle exactly 0 where the hour equals the
// correction.  A row whose hour difference is exactly 12 divides by zero
// and ends the run with "Division by zero".
//   lat 40, dec 20, no correction: SD 22.18, SH 46.04, hour -5: 87.61
#pragma once

#include "clock_correction.h"
#include "design_site.h"

// The question that follows the site's, in plumbface alone.
float askDeclination();

void reportStyle(double latitude, float declination);

// Stores 90 - latitude in the site's latitude field (from here on the field
// holds the co-latitude) and writes it.
void useCoLatitude(DesignSite& site);

// The table of a site whose latitude field holds the co-latitude.
void printDeclinedTable(const DesignSite& site, const ClockCorrection& correction,
                        float declination);
