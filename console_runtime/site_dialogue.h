// The opening every calculator shares: banner, site questions, echo and correction.
//
// Contract.  askSite asks three questions, one number each, and stores each
// answer at its field's width; every later step reads the stored values.
// reportSite echoes them and gives the correction to shadow time:
//
//   latitude 40, longitude 122, legal meridian 120:
//   "Design latitude:      40.00" ... "Correction to shadow   8.00 minutes."
//   "Correction to shadow    0.1 hours."   (hours stored as 8/60 at single width)
//
// Longitudes count positive to the west; a positive correction means shadow
// time runs behind clock time.  No value is range-checked.  A number that
// cannot be read ends the run (console.h).
#pragma once

#include "calculator.h"
#include "clock_correction.h"
#include "design_site.h"

// The three banner lines of the calculator.
void showBanner(Calculator calculator);

// "Enter latitude      ", "Enter longitude     ", "Enter legal meridian".
DesignSite askSite();

// The three echo lines, the two correction lines and a line holding one blank.
ClockCorrection reportSite(const DesignSite& site);
