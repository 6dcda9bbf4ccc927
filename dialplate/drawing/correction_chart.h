// The clock correction on the sheet: a chart of the minutes to add to the dial's reading
// through the year, and a table of them for the 1st, 11th and 21st of each month.
//
// Contract.  addCorrectionChart appends <g class="clock-correction"
// data-year="Y"> to the drawing, holding:
//   the chart   a title naming the year, a frame over January..December
//               with a tick at each month's start and the months' initials
//               under it, horizontal grid lines every 5 minutes labelled
//               "+10", "+5", "0", "-5" ... (0 heavier), and the curve
//               (role "correction-curve"), one point for each day;
//   the table   rows "1st", "11th" and "21st" under the months' initials,
//               each month's value in whole minutes with its sign ("+14",
//               "0", "-16"), rounded to the nearest (halves away from 0);
//               set smaller where a value of three digits (a meridian far
//               from the longitude) would not fit its month's column.
// The values are year.days (correction_year.h).  Both go where the drawing
// leaves room (free_space.h), as large as fits from kLargestScale down to
// kSmallestScale of their full size (text 2.5 mm, a month 6.2 mm wide,
// a minute 1 mm high), together or, when they do not fit together, each
// where it fits; a part that finds no room is left out, and when neither
// finds any a line "Clock correction 2026: no room here; see --format json"
// takes their place where it fits (the JSON always holds every day).
// Notes, when given, are lines of text under the table (or the chart when
// it is placed alone), one table row each, in the block's room.
// Example: a horizontal dial at latitude 40, longitude 122, meridian 120,
// clock-time lines, 2026: the curve runs from +3.72 on 1 January up to
// +14.17 on 11 February and down to -16.45 on 2 November; the table's first
// row reads +4 +14 +12 +4 -3 -2 +4 +6 0 -10 -16 -11.
#pragma once

#include "correction_year.h"
#include "drawing_records.h"

constexpr long double kLargestScale = 1.0L;
constexpr long double kSmallestScale = 0.8L;

void addCorrectionChart(const CorrectionYear& year, PlateDrawing& drawing,
                        const std::vector<std::string>& notes = {});

// The table's whole minutes: "+14", "0", "-16".
std::string wholeMinutesText(long double minutes);
