// The records the tables are written from: the template's numbers, a row for each hour line
// drawn (tabulateTemplate, line_table.h, makes them).
#pragma once

#include <string>
#include <vector>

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

struct TemplateTable {
  bool horizontal;
  long double latitude, longitude, meridian, declination;  // degrees, as stored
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
  long double styleLength, gnomonHeight, styleEdge;  // mm: the gnomon's base, upright side, style
  long double nodusAlong, cutFrom;                   // mm from ROOT along the base
  std::vector<Point> faceOutline;
  bool namesStarts;
  std::vector<LineRow> rows;
};
