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
// piece of curve), with --mean-time "mean_time_lines" ({"points": what they
// are, "curves": [{"minutes", "clock", "half", "from", "to", "points",
// "days"}, ...]}, the days with six decimals) and "lines", the rows as
// objects, the clock quoted.  With --mean-time the CSV has a second table
// after a blank line, a row for each point of the figure eights:
//   mean_time_minutes,clock,half,day,date,x,y
#pragma once

#include <string>

#include "table_records.h"

std::string tabulatePlateAsCsv(const TemplateTable& table);

std::string tabulatePlateAsJson(const TemplateTable& table);
