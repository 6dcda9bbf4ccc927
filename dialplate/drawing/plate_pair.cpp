// Plate pair: drawings laid side by side on one sheet.
#include "plate_pair.h"

#include <cmath>

PlateDrawing sideBySide(const std::vector<PlateDrawing>& drawings) {
  PlateDrawing sheet{{0.0L, 0.0L}, {}, {}};
  for (const PlateDrawing& drawing : drawings) {
    // The width so far is the shift, so it is read before this drawing's own width is added:
    // widths 210, 210 and 148 give shifts 0, 210 and 420.
    const long double shift = sheet.sheet.width;
    for (DrawingElement element : drawing.elements) {
      for (Point& point : element.points) point.x += shift;
      sheet.elements.push_back(std::move(element));
    }
    sheet.sheet.width += drawing.sheet.width;
    sheet.sheet.height = fmaxl(sheet.sheet.height, drawing.sheet.height);
  }
  return sheet;
}
