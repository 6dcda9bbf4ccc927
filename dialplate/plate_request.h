// What a template is asked for: the dial, the site, the lines and the sheet.
#pragma once

#include "clock_correction.h"
#include "design_site.h"

// (The command line reads both by their position in these lists.)
enum class DialKind { horizontal, vertical };

enum class PlateFormat { svg, csv, json, pdf, dxf };

// A sheet in millimetres, portrait.
struct Sheet {
  long double width;
  long double height;
};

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
};
