// The lines of a template as tables: CSV and JSON.
//
// Contract.  Both hold the lines of the drawing, in the order of their clock
// times, with the same numbers as the SVG: coordinates in millimetres with
// three decimals, angles with six (tableAngle with ten), each written by the
// calculators' own fixed-form conversion, so the same request gives the
// same bytes.  The CSV's header is
//   minutes,clock,hour_angle,table_angle,direction,x,y
// with one row per line, (x, y) the end of the line on the sheet.  With date
// lines or a thick gnomon the header goes on with
//   ,centre_x,centre_y,start_x,start_y
// (the line's centre, its face's with a thick gnomon, and where its segment
// starts), and a line drawn from both faces has a row for each.  The JSON
// holds the site, correction, style, radius, sheet, centre, then "year" and
// "clock_correction" ({"month", "day", "minutes"} for every day, minutes
// with two decimals), "gnomon_thickness", "nodus" ({"x", "y", "height",
// "centre_on_sheet"}, or null without date lines), "date_lines"
// ({"declination", "label", "points": [[x, y], ...]} for each piece of
// curve) and the same rows, each with the CSV's four more fields where the
// CSV has them.
#pragma once

#include <string>

#include "correction_year.h"
#include "sheet_plan.h"

std::string tabulatePlateAsCsv(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout);

std::string tabulatePlateAsJson(const PlateRequest& request, const PlateGeometry& geometry,
                                const PlateLayout& layout, const CorrectionYear& year);
