// The exact value of a number text as typed, for the checks of a range.
//
// Contract.  The text must be one that the calculators' number syntax
// accepts (parseNumber); its value is taken exactly as written in decimal,
// before any rounding to a width, so that a range is checked on what was
// typed, not on what it is stored as.
//   compareTypedValue(text, bound): -1, 0 or 1 as the value is below, at or
//   above the whole number bound.
//     ("90.0000000000000000000001", 90) -> 1     ("9e1", 90) -> 0
//     ("-180.000001", -180) -> -1               ("1e-99999", 0) -> 1
//     ("-0", 0) -> 0
//   typedWholeNumber(text, value): true when the value is a whole number of
//   at most 18 digits, which value then holds exactly.
//     "60" -> 60    "6e1" -> 60    "60.000" -> 60    "60.5", "1e-1" -> false
// Neither fails otherwise; an exponent of any length is read exactly up to
// a billion, beyond which every value compares as if it were a billion.
#pragma once

int compareTypedValue(const char* text, long long bound);

bool typedWholeNumber(const char* text, long long& value);
