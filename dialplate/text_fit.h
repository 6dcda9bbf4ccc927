// Fitting a text to its room: how wide it is, and the size at which it fits.
//
// Contract.  textWidth(text, size) is an upper bound of the advance of text
// set in the drawing's sans-serif at size millimetres to the em: the sum of
// the advance widths of DejaVu Sans (the usual sans-serif face, and wider
// than the other common ones), character by character, each rounded up to a
// thousandth of an em; a character beyond ASCII counts as a whole em.
//   textWidth("Horizontal sundial", 3.5) -> 31.57 mm
// fittedTextSize(text, size, room): size when the text, with kTextSlack,
// fits a room that wide (millimetres); otherwise the largest size, in
// thousandths of a millimetre, at which it does, but never below
// kSmallestTextSize.
// roomShortfall(text, room): how much wider the room must be for the text to
// fit at kSmallestTextSize; 0 or less when it fits.
// None fails.
#pragma once

#include <string>

// 6 points: the smallest size commonly held legible in print.
constexpr long double kSmallestTextSize = 6.0L * 25.4L / 72.0L;
// A glyph's ink can pass its advance, and a renderer rounds to its pixels.
constexpr long double kTextSlack = 1.0L;

long double textWidth(const std::string& text, long double size);

long double fittedTextSize(const std::string& text, long double size, long double room);

long double roomShortfall(const std::string& text, long double room);
