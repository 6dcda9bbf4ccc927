// A sheet larger than a printer's paper, cut into pages after an assembly map.
//
// Contract.  tileDrawing cuts the full-size drawing into a grid of pages of
// the given paper (portrait), at full size.  A page shows the sheet through
// its window, the rectangle kTileMargin in from the page's top, left and
// right edges and kTileFooter up from its bottom edge; neighbouring windows
// share kTileOverlap of the sheet.  With the window w x h, the page of row
// R and column C (both from 1, rows from the top) shows the sheet's
// rectangle whose top left corner is ((C - 1) (w - kTileOverlap),
// (R - 1) (h - kTileOverlap)); the sheet's point (x, y) lies on that page
// at (x - (C - 1) (w - kTileOverlap) + kTileMargin,
//     y - (R - 1) (h - kTileOverlap) + kTileMargin).
// COLUMNS and ROWS are the fewest that cover the sheet.  On A4 the window is
// 190 x 259 mm, so a 700 x 700 mm sheet takes 4 columns (steps of 180 mm)
// and 3 rows (steps of 249 mm).
// Each page holds, in this order:
//   - in a group of role "tile-window" clipped to the window: every element
//     of the drawing that reaches into the window, shifted onto the page,
//     and the alignment marks ("alignment-mark") of each overlap it shares
//     with a printed neighbour: two marks per overlap, at a third and two
//     thirds of the window along it, each a line across the overlap reaching
//     kAlignmentReach beyond it on both sides with a tick on each edge of
//     the overlap; both neighbours draw the same mark on the sheet, so the
//     two halves meet when the pages are laid right;
//   - crop marks ("crop-mark") at the window's corners: its edges extended
//     outward, from kCropMarkGap to kCropMarkGap + kCropMarkLength beyond it;
//   - the label "row R, column C of ROWS × COLUMNS" ("tile-label") at the
//     footer's right, and a 100 mm scale bar at its left.
// A page is printed only for a part of its own, something to cut to: a
// piece of a line, curve or outline (not of the check cross) at least
// kLeastOwnPiece long, a circle's centre, or a whole text, that lies in its
// window and in no other printed page's.  The pages are taken row by row,
// each left out where it has no such part (a window that holds nothing of
// the drawing, or only what its neighbours' shared strips show, or only a
// piece of a label or of the check cross's arms): leaving one out only adds
// to what the rest hold alone.  A text or an arm of the cross that a page
// left out would have shown a part of, which no printed page shows, is drawn
// whole, after the window's group and past its edge, on the printed page that
// holds most of it (and drawn there once); a page whose pieces would not fit
// whole on the paper of that page, above its footer, is printed after all.
// A 1100 x 1100 mm sheet of a 1 m horizontal dial on A4: row 5, column 7
// holds only the last 5 mm of the cross's arm and "ch" of its label, both
// within the strip that column 6 shares: left out, 24 pages after the map.  The first
// page is the assembly map: the sheet and the grid of windows over it
// ("map-tile", dashed where the page is left out) at the largest whole
// percentage of full size at which the grid, which reaches past the sheet's
// right and bottom edges, fits between kTileMargin from the page's sides
// and its footer, below the title; each cell labelled "R, C" ("map-label"),
// as near its middle as no line of the miniature crosses it (text_placement.h),
// two lines of title ("map-title", set smaller where a line would not fit
// the page's width), the label "assembly map" and the scale bar at full
// size.  A 1100 x 1100 mm sheet on A4 takes 5 rows of 7 pages, a grid of
// 1270 x 1255 mm, drawn at 14 %: 177.8 mm across a window 190 mm wide.
#pragma once

#include <vector>

#include "drawing_records.h"

constexpr long double kTileMargin = 10.0L;
constexpr long double kTileFooter = 28.0L;
constexpr long double kTileOverlap = 10.0L;
constexpr long double kCropMarkGap = 1.0L;
constexpr long double kCropMarkLength = 6.0L;
constexpr long double kAlignmentReach = 5.0L;
// mm: a page's own piece of a line shorter than this is nothing to cut to.
constexpr long double kLeastOwnPiece = 1.0L;

// The map first, then the printed pages row by row.
std::vector<PlateDrawing> tileDrawing(const PlateDrawing& full, const Sheet& paper,
                                      const char* paperName);
