// Mounting guides: the lines that set a dial true when it is fixed in place.
//
// Contract.  addMountingGuides draws, beneath the face's other lines (its
// elements go in at index beneath, before the hour lines), thin dash-dotted
// guides across the face's dial area through the dial centre (ROOT), or
// through FOOT when the centre lies off the sheet:
//   a wall (vertical dial)  <line class="plumb-line">, upright on the page
//                           (the wall's up is the page's), and
//                           <line class="horizon-line">, level across it
//   a horizontal plate      <line class="meridian-line"> from the centre
//                           along the substyle (the true noon line) toward
//                           the elevated pole, up the page, to the top of
//                           the dial area (or, when a text there leaves no
//                           room, to below it), where <polygon
//                           class="north-arrow"> points on and <text
//                           class="north-arrow"> says "N" ("S" south of the
//                           equator), the arrow as high on the line as its
//                           width keeps clear of every text, the letter
//                           right of the arrow, or left of it, or over its
//                           tip, where it first stands clear
//                           (text_placement.h); left out, and named in the
//                           sheet's note, where none is
//   a plane (planar dial)   <line class="slope-line">, upright on the page
//                           (the way up the face's slope), and
//                           <line class="level-line">, across it (the page's
//                           right is level on every plane); on a level face
//                           the upright guide alone, its label the compass
//                           direction up the page (plane_words.h)
// A guide is broken round every text drawn before it is called (the hour
// labels, ROOT's and FOOT's words, the date labels), so that it runs under
// none.  Each guide's label, a <text> of its class ("plumb line",
// "horizon", "meridian: toward true north" or "...south"), is appended
// beside it, at the first place along it from its far end where its box
// crosses no line, polyline or polygon and covers no text; a guide with no
// such place goes without its label.  A guide whose point lies outside the
// dial area is not drawn.
#pragma once

#include <cstddef>

#include "drawing_records.h"
#include "line_layout.h"

void addMountingGuides(const PlateRequest& request, const PlateSky& sky, const DialFace& face,
                       std::size_t beneath, PlateDrawing& drawing);
