// A parallel-line dial's style and its support as drawn: the support's template in the gnomon's
// row, its marks on the substyle and the header's line about the style.
//
// Contract.  For a face with a parallel style (face.styleHeight > 0,
// parallel_layout.h):
//   addStyleSupport  <polygon class="gnomon">, the support at true size: a
//                    rectangle from plan.gnomonRoot to plan.gnomonFoot along
//                    the row and face.styleHeight high, its top edge carrying
//                    the style; with date lines a tick down from its top at
//                    face.gnomonTip, <line class="gnomon-tip">, the nodus's
//                    place; <text class="gnomon-label">, "Support: cut out,
//                    41.20 mm high, 122.00 mm long; stand it on the substyle
//                    between its marks, the style along its top" and, with
//                    date lines or a wide style, <text class="gnomon-note">;
//                    on the dial, <line class="support-mark"> square across
//                    the substyle at each of the support's ends (the
//                    support stands about the style's middle)
//   styleLine        the header's fourth line: "Style: parallel to the face,
//                    41.20 mm above the substyle (dashed), 180.50 mm long"
#pragma once

#include <string>

#include "drawing_records.h"
#include "line_layout.h"

void addStyleSupport(const PlateRequest& request, const PlateLayout& plan, const DialFace& face,
                     PlateDrawing& drawing);

std::string styleLine(const DialFace& face);
