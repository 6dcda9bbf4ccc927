// The texts a template is written in: the SVG drawing, and its lines as CSV or JSON.
//
// Contract.  All three hold the same lines, in the order of their clock
// times, with the same numbers: coordinates in millimetres with three
// decimals, angles with six (tableAngle with ten), each written by the
// calculators' own fixed-form conversion, so the same request gives the
// same bytes.  The SVG's root is
//   <svg xmlns="http://www.w3.org/2000/svg" width="Wmm" height="Hmm" viewBox="0 0 W H">
// and it holds one <line class="hour-line" data-minutes="M" x1 y1 x2 y2/>
// per line, from the centre to the end of the line's shadow half-line; one
// <line class="substyle"/>; one <polygon class="gnomon" points="ROOT FOOT TIP"/>;
// one <line class="scale-bar"/> of 100 mm; two <line class="check-cross"/>
// arms of 50 mm; and <text> labels for the whole hours, the site, its
// correction, the style and the plate's orientation.
// The CSV's header is
//   minutes,clock,hour_angle,table_angle,direction,x,y
// with one row per line; the JSON holds the site, correction, style,
// radius, sheet, centre and the same rows.
#pragma once

#include <string>

#include "plate_layout.h"

std::string drawPlate(const PlateRequest& request, const PlateGeometry& geometry,
                      const PlateLayout& layout);

std::string tabulatePlateAsCsv(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout);

std::string tabulatePlateAsJson(const PlateRequest& request, const PlateGeometry& geometry,
                                const PlateLayout& layout);
