// Fitting a text to its room: how wide it is, and the size at which it fits.
//
// Contract.  textWidth(text, size) is an upper bound of the advance of text
// set in the drawing's sans-serif at size millimetres to the em: the sum of
// the advance widths of DejaVu Sans (the usual sans-serif face, and wider
// than the other common ones), character by character, each rounded up to a
// thousandth of an em; a character of UTF-8 beyond ASCII (its bytes counted
// once) counts as a whole em.  It is dialplate's one measure of a text's
// width: for the rooms below, the space a text takes on the sheet
// (free_space.h), a summer label's place beside its hour's, and the pages
// of tiles a text reaches (page_tiles.h).
//   textWidth("Horizontal sundial", 3.5) -> 31.57 mm
//   textWidth("2 \xc3\x97 3", 3.5)        -> 10.185 mm  ("2 × 3": 2.91 em)
// fittedTextSize(text, size, room): size when the text, with kTextSlack,
// fits a room that wide (millimetres); otherwise the largest size, in
// thousandths of a millimetre, at which it does, but never below
// kSmallestTextSize.
// textBox(text, size, anchor, at, ascent, descent): the box a text takes
// on the sheet: as wide as textWidth, its start, middle or end at at.x as
// anchor says, from ascent times its size above its baseline at.y to
// descent times its size below it.  With kCharacterHeight and
// kCharacterDepth it is the box of its characters' ink, as the drawing
// keeps texts apart:
//   textBox("Horizontal sundial", 3.5, middle, (100, 50), 0.75, 0.22)
//     -> left 84.215, top 47.375, right 115.785, bottom 50.77
// roomShortfall(text, room): how much wider the room must be for the text to
// fit at kSmallestTextSize; 0 or less when it fits.
// None fails.
#pragma once

#include <string>

#include "sheet_measures.h"

// 6 points: the smallest size commonly held legible in print.
constexpr long double kSmallestTextSize = 6.0L * 25.4L / 72.0L;
// A glyph's ink can pass its advance, and a renderer rounds to its pixels.
constexpr long double kTextSlack = 1.0L;

// Where a text stands on its anchor point, as SVG's text-anchor has it.
enum class TextAnchor { start, middle, end };

// In units of a text's size: its characters' height above the baseline and depth below it.
constexpr long double kCharacterHeight = 0.75L;
constexpr long double kCharacterDepth = 0.22L;

long double textWidth(const std::string& text, long double size);

long double fittedTextSize(const std::string& text, long double size, long double room);

long double roomShortfall(const std::string& text, long double room);

Box textBox(const std::string& text, long double size, TextAnchor anchor, Point at,
            long double ascent, long double descent);
