// Dial sketch: clearing, drawing hour lines into the grid and printing it.
#include "dial_sketch.h"

#include "console.h"

namespace {

// Keeps the dial face as a grid of characters that is cleared, drawn into one hour at a time and
// then printed. Plotting writes just the cells a line crosses, so the grid must be cleared first.
// Row and column numbers start at 1 and become array indexes in storeCell, which checks no bounds.
constexpr char kEmptyCell = '.';
constexpr char kCentreMark = '*';
constexpr char kMorningLine = '\\';
constexpr char kNoonLine = '|';
constexpr char kAfternoonLine = '/';
constexpr long double kCentreColumn = 39.0L;
constexpr std::int32_t kCentreColumnNumber = 39;
constexpr long double kWindowLow = -85.0L;
constexpr long double kWindowHigh = 85.0L;
// The first hour's stars stop one column short of the right edge.
constexpr std::int32_t kLastStarColumn = 77;

void storeCell(SketchGrid& grid, int row, std::int32_t column, char mark) {
  grid.cells[row - 1][column - 1] = mark;
}

}  // namespace

void clearSketch(SketchGrid& grid) {
  for (int row = 1; row <= kSketchRows; ++row) {
    for (int column = 1; column <= kSketchColumns; ++column)
      storeCell(grid, row, column, kEmptyCell);
  }
}

void plotHourLine(SketchGrid& grid, std::int32_t hour, long double hourAngle,
                  long double lineTangent) {
  // Near 90 degrees the tangent grows without bound, and the cast to int32_t below is defined only
  // for values that fit.
  if (hourAngle < kWindowLow || hourAngle > kWindowHigh) return;
  for (int row = 1; row <= kSketchRows; ++row) {
    // With tangent 1, row 22 gives -32.78, so 39 - 32.78 = 6.22 lands in column 6.
    const long double offset = (static_cast<long double>(-row) * kAspectRatio) * lineTangent;
    // The conversion truncates toward zero, also for negative columns.
    const std::int32_t column = static_cast<std::int32_t>(kCentreColumn + offset);
    const bool inGrid = column >= 1 && column <= kSketchColumns;
    // Written first, so the marks below replace it for hours -5 to 6.
    if (column >= 1 && column <= kLastStarColumn) storeCell(grid, row, column, kCentreMark);
    if (hour > -6 && hour < 0 && inGrid) storeCell(grid, row, column, kMorningLine);
    if (hour == 0 && inGrid) storeCell(grid, row, column, kNoonLine);
    if (hour > 0 && hour <= 6 && inGrid) storeCell(grid, row, column, kAfternoonLine);
  }
}

void printSketch(SketchGrid& grid) {
  endLineWithBlank();
  // Set after all plotting, because the noon line's tangent of 0 puts its mark in this same cell.
  storeCell(grid, 1, kCentreColumnNumber, kCentreMark);
  for (int row = kSketchRows; row >= 1; --row) {
    for (int column = 1; column <= kSketchColumns; ++column) {
      writeChar(grid.cells[row - 1][column - 1], 0);
      flushOutput();
    }
    endLineWithBlank();
  }
  endLineWithBlank();
}
