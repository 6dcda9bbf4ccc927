// What a survey of a wall holds: the site, the readings of the board and the sun, and the result.
#pragma once

#include <string>
#include <vector>

#include "meridian_options.h"
#include "utc_instant.h"

// (The command line reads it by its position in this list.)
enum class SurveyFormat { text, json };

struct SurveySite {
  double latitude;   // degrees, positive north
  double longitude;  // degrees, positive west
  double height;     // metres above sea level
  // The texts as given, which the dialplate command repeats.
  const char* latitudeText;
  const char* longitudeText;
  const char* meridianText;   // null: not given
  const char* zoneName;       // --zone; null: not given
  const char* utcOffsetText;  // --utc-offset; null: not given
};

// The line a reading came from, when it came from the command line.
constexpr long long kCommandLineReading = 0;

struct Reading {
  long long line;      // 1 up, or kCommandLineReading
  UtcInstant instant;  // when the shadow was marked
  double angle;        // degrees on the board, clockwise seen from above, from the
                       // line toward the wall to the shadow; within -90..90
  double sunAzimuth;   // degrees from north through east
  double sunAltitude;  // degrees, no refraction
  double declination;  // the wall's, degrees, within -180..180
  bool outlier;        // more than three deviations from the mean of the others
};

using Readings = std::vector<Reading>;

struct SurveyResult {
  double declination;   // circular mean of the readings kept, degrees, within -180..180
  int kept;             // readings not left out
  bool hasSpread;       // two or more kept
  double spread;        // their sample standard deviation, degrees
  int outliers;         // readings left out
  bool outliersTested;  // three or more readings: each could be held against the others
};

// What the command line asks for.
struct SurveyRequest {
  SurveySite site;
  const char* atText;  // the command line's reading, with angleText; null: none
  const char* angleText;
  const char* readingsPath;  // null or "-": standard input (when there is no --at)
  SurveyFormat format;
  MeridianOptions meridian;  // --meridian, --zone and --utc-offset as read
  bool quiet;                // --quiet: no warnings
};

// A reason to refuse the run, naming the reading, for standard error.
struct Refusal {
  std::string message;
};
