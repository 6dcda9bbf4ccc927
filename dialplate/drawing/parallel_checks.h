// A parallel-line dial's template laid out, drawn and checked, or the refusal that names the
// option at fault.
//
// Contract.  layOutParallelTemplate does for a geometry with a parallel
// style (parallel_lines.h) what layOutTemplate (template_checks.h) does for
// one with a centre: the plan and the face (layOutParallelFace,
// parallel_layout.h), the drawing (composeDrawing) and the sheet's width for
// its texts; true with all three made, or false with the refusal's one line:
//   --nodus-height   given at all: the nodus is the style's point over FOOT,
//                    as high as the style
//   --style-height   too high for the sheet: "...; at most 41.27 mm fits",
//                    the highest hundredth that is drawn
//   --radius         lines that long do not fit with the lowest style
//   --gnomon-thickness  a style wider than a third of the shortest line; or
//                    one so wide that the sheet or --radius above
//                    would be refused, where the same dial of no width is drawn
//   --paper          the sheet holds not even the lowest style's lines, or is
//                    too narrow for the texts (narrowSheetMessage)
//   --date-lines     no curve lights the face, or no line meets them
// neverLitMessage: the refusal of a parallel-line plate that the sun never
// lights (computePlate's neverLit): "the sun never stands 10 degrees over
// this plate at latitude 40.00 at any hour of the year: it has no dial".
#pragma once

#include <string>

#include "correction_year.h"
#include "drawing_composition.h"
#include "hour_lines.h"
#include "line_layout.h"
#include "sheet_plan.h"

bool layOutParallelTemplate(const PlateRequest& request, const PlateGeometry& geometry,
                            const CorrectionYear& year, PlateLayout& layout, DialFace& face,
                            PlateDrawing& drawing, std::string& refusal);

std::string neverLitMessage(const DesignSite& site);
