// Exact text of every real the calculators print: fixed-point and exponent forms.
//
// Contract.  Both forms follow one digit-generation procedure in extended
// arithmetic, with a digit budget and a tolerance set by the value's
// precision class (see precision.h).  The result is fixed to the byte; it is
// not the correctly rounded decimal in every case, and callers rely on that.
//
//   formatFixed(40.125, 6, 2, double)     -> " 40.12"   (halfway: steps decide)
//   formatFixed(122.625, 6, 2, double)    -> "122.63"
//   formatFixed(-0.004, 6, 2, double)     -> " -0.00"   (sign survives)
//   formatFixed(9.999, 6, 2, double)      -> " 10.00"   (rounding adds a digit)
//   formatFixed(1e36, 6, 2, double)       -> " 1.000000000000000E+036"
//   formatExponent(40.125, extended)      -> " 4.0125000000000000E+0001"
//   formatExponent(-12.5, extended)       -> "-1.2500000000000000E+0001"
//
// Limits.  A field width is a minimum and never cuts the text; the text
// (padding included) holds at most kMaxTextLength characters.  Magnitudes of
// 10^36 and more are written by formatFixed in exponent form.  For magnitudes
// of 10^18 and more the digits come from the top P quotients only and need
// not be exact.  An infinity is written "Inf" or "-Inf", padded to the
// width (formatExponent: to L).  Neither function fails or loops, provided no
// NaN is given: every loop of the digit procedure is bounded.
#pragma once

#include "precision.h"
#include "text_fields.h"

struct NumberText {
  char chars[kMaxTextLength + 1];  // NUL-terminated
  int length;
};

// value with exactly `decimals` decimals (cut to the digit budget), right-aligned
// in at least `width` columns.
NumberText formatFixed(long double value, int width, int decimals, Precision precision);

// value as sign-or-blank, digit, point, P-1 digits, "E", sign, exponent digits.
NumberText formatExponent(long double value, Precision precision);
