// Text placement: of a text's candidate places, the first where no line crosses it and no text
// lies under it; a text with no such place left out and named in a note.
//
// Contract.  A candidate is a set of texts placed together (an hour's label
// and its summer twin beside it, or one text alone).  standsClear(texts,
// drawing, within) holds when each text's box (textBoxOf, free_space.h:
// as wide as the face's advances, textWidth, and its characters' height
// and depth) lies inside within, and, widened by kTextClearance and half
// the stroke of the element it is held against, meets no segment of a line,
// polyline or polygon (a polygon's closing side too) of the drawing, no
// circle's bounding box, and no other text's box, of the drawing or of the
// set.  firstClearPlace gives the index of the first candidate, in the
// order given, that stands clear, or -1 when none does: the caller's order
// is its preference (the place nearest the line's end first).
//   On a drawing holding only the line (0, 0)-(100, 0) of stroke 0.5, the
//   text "12" of size 3.5 anchored in its middle at (50, 1) is crossed (its
//   box runs from y -1.625 to 1.77); at (50, -0.9) its box's foot is
//   0.13 mm above the line, nearer than 0.25 + kTextClearance: crossed; at
//   (50, -1.5) it stands clear.
// placesAlongRay lists the anchor points from `from` out along a unit
// direction (dx, dy) on the sheet, every kPlaceStep mm to `reach` mm: the
// places an hour's label is tried at beyond its line's end, so that it moves
// along its line, never across it.
// textBoundsOf(drawing, area): where the dial face's texts may stand: below
// the top of the dial's part by kOutlineRoom (the header's lines above it,
// the face's outline between), and elsewhere out to kPrintEdge from the
// sheet's edges (a line's label beside the margin stays printable); the sheet's fixed parts
// below the dial (the gnomon, the cross, the scale bar) are drawn before the face's texts are
// placed, which keep clear of them as of any other line and text. leaveOut names a text that found
// no place in the drawing's list of texts left out; addLeftOutNote, called once every other text is
// placed, sets one line "No room for: 13 (hour), 21 Dec (date)" in the lowest room free of the
// drawing (findRoom), set smaller (to kSmallestTextSize) or, with no room even then, not at all;
// nothing when nothing was left out. None fails.
#pragma once

#include <string>
#include <vector>

#include "drawing_records.h"

// mm between a text's box and the edge of a line's stroke, or another text's box.
constexpr long double kTextClearance = 0.3L;
// mm between the places tried along a line.
constexpr long double kPlaceStep = 0.5L;
// mm from the sheet's sides that no text of the face comes nearer: what a printer leaves blank.
constexpr long double kPrintEdge = 5.0L;
// mm the face's texts keep below the dial's part's top, room for its outline.
constexpr long double kOutlineRoom = 0.8L;

bool standsClear(const std::vector<DrawingElement>& texts, const PlateDrawing& drawing,
                 const Box& within);

int firstClearPlace(const std::vector<std::vector<DrawingElement>>& candidates,
                    const PlateDrawing& drawing, const Box& within);

std::vector<Point> placesAlongRay(Point from, Point direction, long double reach);

Box textBoundsOf(const PlateDrawing& drawing, const Box& area);

void leaveOut(const std::string& what, PlateDrawing& drawing);
void addLeftOutNote(PlateDrawing& drawing);
