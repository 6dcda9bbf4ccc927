// What a template is asked for: the dial, the site, the lines and the sheet.
#pragma once

#include "clock_correction.h"
#include "design_site.h"
#include "sheet_measures.h"
#include "zone_year.h"

// (The command line reads both by their position in these lists.)
enum class DialKind { horizontal, vertical };

enum class PlateFormat { svg, csv, json, pdf, dxf };

// Which curves of the nodus's shadow the dial carries (the command line
// reads these by position too): none, the solstices and the equinoxes, or
// those and the sun's entry into every sign of the zodiac.
enum class DateLineSet { none, solstices, signs };

struct PlateRequest {
  DialKind dial;
  DesignSite site;    // stored at the calculators' widths
  float declination;  // vertical only; positive for a wall facing between south and west
  bool sunTime;       // uncorrected lines of shadow (sun) time
  int stepMinutes;    // a divisor of 60
  PlateFormat format;
  const char* outputPath;  // null: standard output
  Sheet sheet;
  long double radius;    // length of the hour lines in mm; 0: the largest that fits
  const char* tileName;  // --tile (PDF only): the printer's paper, "a4", ...; null: one page
  Sheet tilePaper;       // that paper, portrait
  DateLineSet dateLines;
  long double nodusHeight;      // mm above the plate; 0: the largest that fits
  long double gnomonThickness;  // mm; 0: a gnomon of no thickness
  bool summerTime;              // every hour label once more, an hour later
  int year;                     // of the clock correction's chart, table and JSON
  bool hasZone;                 // --zone: the meridian and summer time are the zone's
  ZoneYear zone;                // with hasZone: its standard offset and summer time in year
};
