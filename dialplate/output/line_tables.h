// The lines of a template as tables: CSV and JSON, from the table's records.
//
// Contract.  Both hold the rows of the table (table_records.h), one for
// each hour line's segment in the order of their clock times, with the same
// numbers as the SVG: coordinates in millimetres with three decimals,
// angles with six (the table angle with ten), each written by fixedText
// (decimal_text.h), so the same request gives the same bytes.  One
// description of a row gives both its CSV columns and its JSON keys:
//   minutes,clock,hour_angle,table_angle,direction,x,y
// (x, y) the end of the line on the sheet, and where the table names the
// starts (a nodus or a thick gnomon) four more,
//   ,centre_x,centre_y,start_x,start_y
// (the line's centre, its face's with a thick gnomon, and where its segment
// starts); a line drawn from both faces has a row for each.  The JSON
// holds the site, correction, style, radius, sheet, centre, then "year" and
// "clock_correction" ({"month", "day", "minutes"} for every day, minutes
// with two decimals), "zone" with --zone, "gnomon_thickness", "nodus"
// ({"x", "y", "height", "centre_on_sheet"}, or null without a nodus),
// "date_lines" ({"declination", "label", "points": [[x, y], ...]} for each
// piece of curve), with days whose curve has no piece on the face
// "date_lines_off_face" ({"declination", "label", "lit"}: lit, the sun
// lights the plate then but the shadow falls off the face), with --mean-time
// "mean_time_lines" ({"points": what they are, "curves": [{"minutes",
// "clock", "half", "from", "to", "points", "days"}, ...]}, the days with six
// decimals) and "lines", the rows as objects, the clock quoted.  With
// --mean-time the CSV has a second table after a blank line, a row for each
// point of the figure eights:
//   mean_time_minutes,clock,half,day,date,x,y
// The JSON names the dial by the word it was asked by ("face": "upper" or
// "lower" for an equatorial dial's), gives a planar dial's reclination with
// its site, and "plate_frame": {"right", "up", "normal"}, the page's
// rightward and upward directions and the face's outward normal as unit
// vectors of east, north and zenith (nine decimals); its "style" holds
// "point", the dial centre [x, y, 0] in sheet mm (x right, y down the page,
// z above the face), and "direction", the unit vector along the earth's
// axis in those axes pointing out of the face (toward the north celestial
// pole for a style in the face).  A south wall: right [1, 0, 0], up
// [0, 0, 1], normal [0, -1, 0].
// facesAsJson: the tables of two plates (an equatorial dial's faces) as one
// document, {"faces": [upper, lower]}.
#pragma once

#include <string>
#include <vector>

#include "table_records.h"

std::string tabulatePlateAsCsv(const TemplateTable& table);

std::string tabulatePlateAsJson(const TemplateTable& table);

std::string facesAsJson(const std::vector<std::string>& faces);
