// The number syntax the calculators accept, and how a text's value is built.
//
// Contract.  A text is accepted when it is, in this order: an optional "+" or
// "-"; digits; optionally "." and digits (the two runs may not both be
// empty); optionally "E" or "e", an optional sign and at least one digit.
// Nothing else may stand in it.
//
//   "40.5" -> 40.5    ".5" -> 0.5    "5." -> 5    "+7" -> 7    "1e+2" -> 100
//   "2.5e-1" -> 0.25  "-0" -> negative zero
//   "40,5", "40.5.1", "1e", "abc", "+", ".", "" -> not accepted
//
// The value is built in extended arithmetic, each step rounded: the digits on
// both sides of the point form m by m * 10 + digit; m is divided once by 10^k
// (k the digits after the point); 10^x for the exponent x is formed by x
// multiplications by 10 from 1 and multiplies m, or divides it for a negative
// exponent; a leading "-" multiplies by -1.  So the value is not always the
// nearest extended value to the decimal text, and "1e-5000" overflows (10^5000
// is formed first).  An overflow is a floating-point fault of the running
// program; with the fault traps armed it ends the run at once.
#pragma once

// True when text[0..length) is accepted; value then holds its value.
bool parseNumber(const char* text, int length, long double& value);
