// Room on a drawn sheet: a box of a given size clear of every element drawn so far.
//
// Contract.  findRoom looks at the drawing's elements as what they cover:
// lines and polylines their strokes, polygons and circles their bounding
// boxes, texts the box of their characters (as wide as textWidth gives,
// text_measures.h's textBox with kCharacterHeight and kCharacterDepth), each widened by the
// clearance; and at the margin round the sheet.  It gives the free box of the size asked that lies
// lowest on the sheet, and of those the one furthest right, on a grid of a millimetre (coarser on
// sheets over a metre); false when none is free. Example: on the A4 template of a horizontal dial
// at latitude 40, longitude 122, meridian 120, the correction's chart and table (85.4 x 55.5 mm,
// clearance 2 mm) find the box whose top left is (82, 188): below the dial's fan, right of the
// gnomon's triangle, left of the check cross. Cost.  The search climbs the sheet a row of cells at
// a time from the bottom of the margin's inside, and meets the drawing the same way: an element's
// cells are found once the search reaches its lowest row, a stroke's point by point as the rows
// they touch come in, and the covered columns of the box's band of rows are counted as rows enter
// and leave it.  So a box that finds room low on the sheet costs what is drawn there and the box's
// own width, not the sheet's area; a search that climbs the whole sheet meets every element once.
#pragma once

#include "drawing_records.h"

bool findRoom(const PlateDrawing& drawing, long double margin, long double width,
              long double height, long double clearance, Box& room);

// The box a text element's characters take, as findRoom counts it (textBox, text_measures.h).
Box textBoxOf(const DrawingElement& text);

// Whether the segment from a to b passes within the box.
bool segmentCrossesBox(Point a, Point b, const Box& box);
