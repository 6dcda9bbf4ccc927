// What a template is asked for: the dial, the site and its clocks, the sheet and the output.
#pragma once

#include "clock_correction.h"
#include "design_site.h"
#include "sheet_measures.h"
#include "zone_year.h"

// The plate's kind: a level plate, an upright wall, or a plane of any
// declination and reclination.
enum class DialKind { horizontal, vertical, planar };

// The name a plane was asked for by, when it has one: the command line
// resolves it to its kind, declination and reclination at the site
// (named_planes.h), and the sheet says it.  An equatorial dial is two
// plates, its upper and its lower face.
enum class PlaneName { none, polar, equatorialUpper, equatorialLower, east, west };

// (The command line reads these by their position in its lists.)

enum class PlateFormat { svg, csv, json, pdf, dxf };

// Which curves of the nodus's shadow the dial carries (the command line
// reads these by position too): none, the solstices and the equinoxes, or
// those and the sun's entry into every sign of the zodiac, or the 1st of
// every month of the clock's year.
enum class DateLineSet { none, solstices, signs, months };

// Which curves of the nodus's shadow at a fixed clock time through the year
// (figure eights) the dial carries: none, one at every line of the step,
// or the noon curve alone.
enum class MeanTimeSet { none, hours, noon };

// The dial: its plate, its lines and what its face carries.
struct DialRequest {
  DialKind kind;
  PlaneName plane;
  float declination;  // vertical and planar; positive for a face turned from south toward west
  // planar only: degrees from upright, -90..90, positive leaning back (90 a
  // level face looking up, -90 a ceiling)
  long double reclination;
  bool sunTime;     // uncorrected lines of shadow (sun) time
  int stepMinutes;  // a divisor of 60
  DateLineSet dateLines;
  MeanTimeSet meanTime;
  long double nodusHeight;      // mm above the plate; 0: the largest that fits
  long double gnomonThickness;  // mm; 0: a gnomon of no thickness
  bool summerTime;              // every hour label once more, an hour later
  long double styleHeight;      // mm above a parallel-line dial's face; 0: the largest that fits
  long double styleLength;      // mm of substyle the style stands over; 0: the hour lines' reach
};

// Whether the dial has a nodus: its date lines or its figure eights need one.
constexpr bool hasNodus(const DialRequest& dial) {
  return dial.dateLines != DateLineSet::none || dial.meanTime != MeanTimeSet::none;
}

// The clocks the site keeps: the year of the correction and the zone.
struct ClockRequest {
  int year;       // of the clock correction's chart, table and JSON
  bool hasZone;   // --zone: the meridian and summer time are the zone's
  ZoneYear zone;  // with hasZone: its standard offset and summer time in year
};

// The sheet the template is drawn on.
struct SheetRequest {
  Sheet paper;
  long double radius;  // length of the hour lines in mm; 0: the largest that fits
};

// Where and how the template is written.
struct OutputRequest {
  PlateFormat format;
  const char* path;             // null: standard output
  const char* tileName;         // --tile (PDF only): the printer's paper, "a4", ...; null: one page
  Sheet tilePaper;              // that paper, portrait
  const char* gnomonSheetPath;  // --gnomon-sheet (SVG, DXF): the gnomon's own sheet; null: none
};

// The whole request, in its parts: the sky reads the dial, the site and the
// clocks; the sheet's plan and the dial face the dial and the sheet; only the
// run's end the output.
struct PlateRequest {
  DialRequest dial;
  DesignSite site;  // stored at the calculators' widths
  ClockRequest clock;
  SheetRequest sheet;
  OutputRequest output;
};
