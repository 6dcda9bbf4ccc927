// The records the tables are written from: the template's numbers, a row for each hour line
// drawn (tabulateTemplate, line_table.h, makes them).
#pragma once

#include <string>
#include <vector>

#include "plate_vectors.h"
#include "sheet_measures.h"
#include "zone_year.h"

struct LineRow {
  int minutes;  // clock (or sun) time from noon
  long double hourAngleDegrees, tableAngleDegrees, directionDegrees;
  Point end, centre, start;
};

struct TableDay {
  int month, day;
  long double minutes;  // to add to the dial's reading
};

struct TableCurve {
  long double declinationDegrees;
  const char* label;
  std::vector<Point> points;
};

// A piece of a figure eight: the nodus's shadow at a clock time through half the year.
struct TableMeanTimeCurve {
  int minutes;  // the zone's standard time from noon
  int half;     // 1: January to June, 2: July to December
  std::vector<Point> points;
  std::vector<long double> days;  // of the year at each point, 0 for 1 January
};

// A vector in space: of the sky (east, north, zenith) or of the sheet (x
// right, y down the page, z out of the face), as its field says.
struct SpaceVector {
  long double x, y, z;
};

// A day whose curve has no piece on the face: lit, its shadow falls off it.
struct TableMissingDate {
  long double declinationDegrees;
  std::string label;
  bool lit;
};

struct TemplateTable {
  bool horizontal;
  const char* dialName;  // the word of --dial the plate was asked by
  const char* faceName;  // an equatorial dial's "upper" or "lower" face; null for others
  long double latitude, longitude, meridian, declination;  // degrees, as stored
  bool hasReclination;                                     // a planar dial's
  long double reclination;                                 // degrees
  SpaceVector frameRight, frameUp, frameNormal;            // unit vectors, east, north, zenith
  SpaceVector stylePoint;      // the dial centre: sheet mm, x right, y down, z 0; a parallel
                               // style's point over the face's centre, z its height
  SpaceVector styleDirection;  // unit, sheet axes, along the earth's axis, out of the face;
                               // a parallel style's toward the north celestial pole
  bool sunTime;
  long double correctionMinutes, correctionHours;
  long double styleDistanceDegrees, styleHeightDegrees, substyleDirectionDegrees;
  long double substyleLength, radius;  // mm
  Sheet sheet;
  Point centre;
  int year;
  std::vector<TableDay> days;
  bool hasZone;
  ZoneYear zone;
  long double gnomonThickness;
  bool hasNodus;
  Point nodusFoot;
  long double nodusHeight;
  bool centreOnSheet;
  std::vector<TableCurve> curves;
  std::vector<TableMissingDate> missingDates;
  long double styleLength, gnomonHeight, styleEdge;  // mm: the gnomon's base, upright side, style
  long double nodusAlong, cutFrom;                   // mm from ROOT along the base
  std::vector<Point> faceOutline;
  bool hasMeanTime;
  std::vector<TableMeanTimeCurve> meanTimeCurves;
  bool namesStarts;
  bool parallelStyle;  // the style parallel to the face, stylePoint.z mm over it
  std::vector<LineRow> rows;
};
