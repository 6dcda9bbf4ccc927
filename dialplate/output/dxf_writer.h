// The DXF of a template's drawing, for cutters and CAD: ASCII DXF of release 12.
//
// Contract.  writeDxf writes the drawing in millimetres ($INSUNITS 4, one
// unit a millimetre) with the y axis up, as CAD programs have it: the
// drawing's point (x, y) is (x, H - y), H the sheet's height, so that the
// plate is not mirrored.  The sections are HEADER, TABLES (line types
// CONTINUOUS and DASHED, the layers, the text styles STANDARD and OBLIQUE),
// BLOCKS (empty) and ENTITIES, then EOF, each group code and its value on
// a line of their own, lines ending in CR LF.  The layers say what a cutter
// does with what is on them, each in a colour of its own (AutoCAD's index):
//   CUT           1 red      the gnomon, and the sheet's outline
//   ENGRAVE       5 blue     hour lines, date lines, the substyle, the
//                            correction's chart: every line not named here
//   GUIDE         3 green    the scale bar, the check cross, the nodus's
//                            foot, the gnomon's shadows
//   LABEL         7 black    every text but summer time's
//   SUMMER_LABEL  6 magenta  summer time's labels
//   MEAN_TIME     4 cyan     the figure eights (engraved), their July to
//                            December halves DASHED; in the table only
//                            when the drawing has them
// and layer 0, which holds nothing.  A line is a LINE; a polyline a
// POLYLINE, a polygon a closed POLYLINE (the gnomon's triangle one closed
// path for a laser); a circle a CIRCLE; a text a TEXT of its size (the
// height of its capitals, kCapitalHeight of its size), left, centred or
// right on its anchor; an italic text is in the style OBLIQUE, slanted
// kItalicSlant degrees, and slanted so itself too, for readers that heed
// only the one or the other.  Groups are not kept (release 12 has none),
// nor clips (a drawing that is cut into pages is a PDF's).  Dashed
// elements take the line type DASHED (2 mm dashes, 1 mm gaps), dash-dotted
// ones DASHDOT (a 0.3 mm dot in each gap); DXF 12 has no line widths.
// Coordinates carry six decimals from the calculators' fixed-form
// conversion; characters beyond ASCII are written \U+XXXX.
// On an A4 sheet the scale bar from (10, 283) to (110, 283) is the LINE
//   0 LINE  8 GUIDE  10 10.000000  20 14.000000  30 0.000000
//           11 110.000000  21 14.000000  31 0.000000  (one pair a line).
// Written here rather than through a library: Debian has none that serves
// (libdxfrw is not packaged in this release, dxflib is GPL-2 and would make
// this MIT-licensed program GPL, dime was last released in 2011), and
// release 12's entities need only these few records.
#pragma once

#include <string>

#include "drawing_records.h"

// DejaVu Sans's capitals stand 0.729 of the text's size.
constexpr long double kCapitalHeight = 0.729L;
constexpr long double kItalicSlant = 12.0L;

std::string writeDxf(const PlateDrawing& drawing);
