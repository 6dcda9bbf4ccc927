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

// A piece of a figure eight: the nodus's shadow at a clock time through half the year.
struct TableMeanTimeCurve {
  int minutes;  // the zone's standard time from noon
  int half;     // 1: January to June, 2: July to December
  std::vector<Point> points;
  std::vector<long double> days;  // of the year at each point, 0 for 1 January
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
  bool hasMeanTime;
  std::vector<TableMeanTimeCurve> meanTimeCurves;
  bool namesStarts;
  std::vector<LineRow> rows;
};
