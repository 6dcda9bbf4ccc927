// Sheet measures: a box widened to hold a point.
#include "sheet_measures.h"

#include <cmath>

Box widenedToHold(const Box& box, Point p) {
  return {fminl(box.left, p.x), fminl(box.top, p.y), fmaxl(box.right, p.x), fmaxl(box.bottom, p.y)};
}
