// The design site of a dial, at the widths its arithmetic stores it.
//
// Contract.  Each field holds a value rounded once to its width; every later
// step reads the stored value.  Latitudes count positive north of the
// equator, longitudes positive west of Greenwich, and the legal meridian (the
// time zone's reference meridian) in the same sense as the longitude: 120
// for Pacific time, -15 for Central European time.  No field is range-checked.
#pragma once

struct DesignSite {
  double latitude;      // degrees north; plumbface later stores the co-latitude here
  float longitude;      // degrees, positive west
  float legalMeridian;  // degrees, the same sense as longitude
};
