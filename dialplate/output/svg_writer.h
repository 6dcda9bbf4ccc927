// The SVG text of a template's drawing.
//
// Contract.  One SVG unit is a millimetre: the root is
//   <svg xmlns="http://www.w3.org/2000/svg" width="Wmm" height="Hmm" viewBox="0 0 W H">
// with the page rule <style>@page{size:Wmm Hmm;margin:0}</style>, so that a
// browser's default print is one page of the sheet's size at 100 %, and a
// white sheet; then each element in its order as the element of its
// shape with class="ROLE" and its data attributes (data-NAME="value"):
// <line x1 y1 x2 y2/>, <polyline points/>, <polygon points/>, <circle cx cy r/>,
// <text x y text-anchor>, and <g> for a group (one that clips after its
// <clipPath id="clip-N"><rect/></clipPath>, N counting the clips from 1).  Coordinates carry three
// decimals, from the calculators' fixed-form conversion, so the same drawing
// gives the same bytes; text is escaped for XML.
#pragma once

#include <string>

#include "drawing_records.h"

std::string writeSvg(const PlateDrawing& drawing);
