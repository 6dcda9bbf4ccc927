// The character picture of a horizontal dial face: 22 rows of 78 cells.
//
// Contract.  Rows count upward from the dial centre (row 1 is the bottom line
// printed), columns from the left; the centre is column 39, just below row 1.
// plotHourLine draws an hour whose hour angle lies within -85..85 degrees:
// in row j the column is 39 + (-j * 1.49) * lineTangent, truncated toward
// zero.  Hours -5..-1 draw "\", hour 0 "|", hours 1..6 "/" in columns 1..78;
// hour -6 draws "*" in columns 1..77.  Later hours overwrite earlier ones.
// printSketch sets the centre mark "*" and writes a blank line, the 22 rows
// top first (each cell written and flushed on its own, then one blank) and a
// blank line.  Nothing here fails but the console's own check.
#pragma once

#include <cstdint>

constexpr int kSketchRows = 22;
constexpr int kSketchColumns = 78;

// The fixed stretch of each row's sideways offset.
constexpr long double kAspectRatio = 1.49L;

struct SketchGrid {
  char cells[kSketchRows][kSketchColumns];  // [row - 1][column - 1]
};

void clearSketch(SketchGrid& grid);

void plotHourLine(SketchGrid& grid, std::int32_t hour, long double hourAngle,
                  long double lineTangent);

void printSketch(SketchGrid& grid);
