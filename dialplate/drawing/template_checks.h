// The checks a template passes before it is written, and the refusal that names the option at
// fault with the bound its value must keep.
//
// Contract.  layOutTemplate lays a request out whose geometry and year are
// computed (layOutPlate, layOutDialFace, cutGnomon, composeDrawing) and checks that the
// sheet is wide enough for its texts (sheetWidthNeeded): true with the
// plan, the face and the drawing made, or false with the one line of the refusal
// (without the program's name).  The refusal names the option at fault,
// the first of these that holds:
//   - a sheet too narrow for the texts: --paper, with the least width that
//     holds them;
//   - a thickness for an upright style, a rod: --gnomon-thickness, no bound;
//   - a --style-length the gnomon's cut refuses (gnomon_cut.h): --style-length,
//     with what it misses (the nodus, the plate) or the most that fits;
//   - a refusal that the request would meet with no thickness and the nodus
//     at its default height: that refusal, as the layout words it (the
//     paper, the radius, the date lines, the plate);
//   - a nodus asked for above the highest that the layout chooses at the
//     thickness asked: --nodus-height, with the largest that fits;
//   - a thickness that the request with none draws: --gnomon-thickness,
//     with what it leaves (more than a third of the shortest hour line, no
//     hour line, too little room on the sheet) and the largest drawn;
//   - a thickness at which the layout draws no nodus, with one asked for
//     too high even without it: --gnomon-thickness, no bound (the nodus's
//     comes once the thickness is drawn);
//   - otherwise the layout's own refusal.
// A bound is a number of hundredths of a millimetre that, typed back for
// its option with the rest of the request as it stands, is drawn, while
// its next hundredth is not: found by bisection over these same checks, in
// at most kBoundSearches steps, between a value they draw and one they
// refuse.  A thickness's search runs from 0 to the sheet's width (a gnomon
// that thick leaves the dial no room), so that every thickness refused
// above the bound gets the same bound; one refused below it (in a gap the
// checks leave: a line a little longer than a dot, which a thicker gnomon
// leaves out, is the shortest) gets the largest drawn below it.  A nodus's
// search runs from the highest the layout chooses at that thickness up to
// the height refused.  Where the checks draw every value up to some largest
// one and refuse every value above it, as they do but in such gaps, the
// bound is that largest value rounded down to the hundredth.  Where the
// next hundredth is refused only for the width of the texts (the note of a
// thickness), the message says what width a sheet needs for it.
//   A4, a south wall at latitude 51.5, longitude and meridian 0: with the
//   signs' date lines, --nodus-height 97.80 or 300 -> "--nodus-height: no
//   date curve of a nodus that high falls on the dial's face (or its
//   FOOT lies beyond the dial's part); at most 97.79 mm fits" (97.79 is
//   drawn, its curves cut at the face, 97.80 is not); without
//   date lines, --gnomon-thickness 27, 100 and 1000 alike ->
//   "--gnomon-thickness: ...; at most 26.64 mm", the words before the bound
//   saying what that thickness leaves: more than a third of the shortest
//   hour line, or too little room on the sheet.
#pragma once

#include <string>

#include "correction_year.h"
#include "drawing_composition.h"
#include "gnomon_cut.h"
#include "hour_lines.h"
#include "line_layout.h"
#include "sheet_plan.h"

// Halvings of a bound's range: far more than the 2^19 hundredths of the largest sheet need.
constexpr int kBoundSearches = 64;

// The refusal of a plate whose style lies so nearly in it that the lines from
// its centre cannot be drawn apart, yet not so nearly that a style parallel
// to it casts its lines (parallel_lines.h).
constexpr const char* kParallelLines =
    "the style lies so nearly in the plate that its hour lines cannot be drawn apart from "
    "their centre, yet too far from it (more than 0.0057 degrees) for a parallel-line dial";

// The refusal of a style height for a dial whose style meets the plate.
constexpr const char* kStyleHeightOfCentralDial =
    "--style-height: only a parallel-line dial's style stands at a height over the plate "
    "(a polar dial, a wall facing due east or west, a level plate on the equator, a wall at "
    "a pole); "
    "this plate's style meets it at the dial centre";

bool layOutTemplate(const PlateRequest& request, const PlateGeometry& geometry,
                    const CorrectionYear& year, PlateLayout& layout, DialFace& face, GnomonCut& cut,
                    PlateDrawing& drawing, std::string& refusal);
