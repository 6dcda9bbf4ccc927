// Fields of text: the width rule and the decimal digits that every writer shares.
//
// Contract.  A text the console writes or a conversion builds holds at most
// kMaxTextLength characters.  A field width is a minimum, capped at that
// length: a shorter text gets blanks in front, a longer one is never cut.
//   fieldBlanks(2, 6) -> 4     fieldBlanks(7, 6) -> 0     fieldBlanks(1, 300) -> 254
// decimalDigits writes the digits of a whole number, most significant first,
// zero-filled in front to at least minimumDigits; zero has the digit "0":
//   decimalDigits(7, 3) -> "007"   decimalDigits(2147483648, 0) -> "2147483648"
#pragma once

#include <cstdint>

constexpr int kMaxTextLength = 255;

// Room for the digits of any 32-bit magnitude.
constexpr int kMaxDecimalDigits = 10;

// Inline: every field of every line asks it.
inline int fieldBlanks(int length, int width) {
  if (width > kMaxTextLength) width = kMaxTextLength;
  return width > length ? width - length : 0;
}

// Writes at most max(kMaxDecimalDigits, minimumDigits) characters to out, no
// NUL; minimumDigits is at most kMaxTextLength.  Returns how many it wrote.
int decimalDigits(std::uint32_t magnitude, int minimumDigits, char* out);
