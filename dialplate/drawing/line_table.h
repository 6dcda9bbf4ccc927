// The template's numbers as one record for its tables: the site, the style, the sheet, the
// year's correction, the dial face and a row for each hour line drawn.
//
// Contract.  tabulateTemplate copies, from the stages before it, every
// number that the CSV and JSON writers (line_tables.h) print, so that they
// read this record alone, as the drawing's writers read its elements:
//   - the site as stored (latitude, longitude, meridian, and a wall's
//     declination), whether the lines are of sun time and the correction
//     (minutes and hours) of hour_lines.h;
//   - the style's distance, height and substyle direction (degrees), the
//     substyle's drawn length, the hour lines' radius, the sheet and the
//     dial centre (mm) as the dial face lays them (line_layout.h);
//   - the year and its day rows (correction_year.h), the zone with --zone;
//   - the gnomon's thickness, the nodus (with date lines or figure eights),
//     every piece of date curve (sheet points) and, with --mean-time, every
//     piece of figure eight (its clock time, half, sheet points and days);
//   - the gnomon's cut (gnomon_cut.h): its style length (also the drawn
//     substyle's), its height and style edge, the nodus along its base,
//     where the plate begins, and the face's outline;
//   - one row for each segment the face draws, in the order of the lines:
//     its clock minutes, hour angle, table angle and direction (degrees),
//     its end, its ray's centre and its start on the sheet (mm); namesStarts
//     says whether the tables show the centre and start (with a nodus or
//     a thick gnomon, which move them from the plain fan's).
// It does not fail.
#pragma once

#include "correction_year.h"
#include "gnomon_cut.h"
#include "line_layout.h"
#include "table_records.h"

TemplateTable tabulateTemplate(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout, const DialFace& face,
                               const GnomonCut& cut, const CorrectionYear& year);
