// The lines of a template as tables: CSV and JSON.
//
// Contract.  Both hold the lines of the drawing, in the order of their clock
// times, with the same numbers as the SVG: coordinates in millimetres with
// three decimals, angles with six (tableAngle with ten), each written by the
// calculators' own fixed-form conversion, so the same request gives the
// same bytes.  The CSV's header is
//   minutes,clock,hour_angle,table_angle,direction,x,y
// with one row per line, (x, y) the end of the line on the sheet; the JSON
// holds the site, correction, style, radius, sheet, centre and the same rows.
#pragma once

#include <string>

#include "plate_layout.h"

std::string tabulatePlateAsCsv(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout);

std::string tabulatePlateAsJson(const PlateRequest& request, const PlateGeometry& geometry,
                                const PlateLayout& layout);
