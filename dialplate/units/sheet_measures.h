// Places and sizes on the sheet, in millimetres: points, boxes and sheets.
//
// Contract.  The sheet's axes have their origin at its top left, x to the
// right and y down the page, one unit a millimetre.  A Box is the
// rectangle left..right across and top..bottom down, left <= right and
// top <= bottom.  boxAt(p) is the box of the one point; widenedToHold(box,
// p) the least box that holds the box and p (each side moved by fminl or
// fmaxl alone, so no bit of a side is rounded):
//   widenedToHold(boxAt({0, 0}), {3, -2}) -> {0, -2, 3, 0}
// A Sheet is a sheet's width and height, portrait.  None fails.
#pragma once

struct Point {
  long double x;
  long double y;
};

struct Box {
  long double left, top, right, bottom;
};

struct Sheet {
  long double width;
  long double height;
};

constexpr Box boxAt(Point p) { return {p.x, p.y, p.x, p.y}; }

Box widenedToHold(const Box& box, Point p);
