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
//
// The procedure, for a value v of a class with digit budget P and tolerance
// t; a fixed form asks for f decimals (and a width), the exponent form not.
// Every step is extended arithmetic, rounded to nearest.
//   1. The sign is v's sign bit, so -0 and a negative value that rounds to
//      zero keep their minus; a is |v|.
//   2. p, the digits still allowed, is P; a fixed form asks for at most P
//      decimals.
//   3. The digit string D starts with a guard digit 0, so that a carry out
//      of the first digit has somewhere to go; e, the power of ten of D's
//      first digit, is 0.
//   4. Integer digits: the quotients a, a/10, a/100, ... that stay above
//      1 - t count the integer digits, one more (a leading 0) when a lies
//      within t below a power of ten, so that such a value prints as that
//      power; e is their count less one.  Each digit, taken while p lasts,
//      is int(q_k - 10 int(q_k+1)); a 10 carries into the digit before.
//   5. d is frac(a).
//   6. A fixed form computes no digit beyond its f-th decimal: p is at most f.
//   7. A magnitude below one with no integer digit: d is scaled by ten until
//      it reaches 0.1 - t, e going down by one each time, and in a fixed form
//      each leading zero uses up one of the p digits; then e goes down once
//      more.
//   8. The single rounding: c is 0.5 divided p times by ten; when d >= c,
//      d += c; a d that reaches 1 carries into D's last digit; then p digits
//      int(d) of d := frac(d) * 10 follow.  Halfway values are not treated
//      apart, so 40.125 gives 40.12 and 122.625 gives 122.63.
//   9. A guard digit still 0 is dropped; one that the carry reached stays as
//      the first digit, and e goes up by one.
//  10. Exponent form (and a fixed form's value from 10^36 up): sign or blank,
//      D's first digit, the point, its other digits, "E", the exponent's sign
//      and |e| zero-filled to the class's exponent digits.
//  11. Fixed form: e + 1 integer digits and f decimals from D, zeros where D
//      runs out; below one, "0." and -e - 1 zeros before D.
//  12. Blanks in front up to the width.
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
