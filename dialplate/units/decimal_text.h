// Decimal texts of dialplate's numbers: the sheet's two decimals and the tables' fixed forms.
//
// Contract.  fixedText(value, decimals) is the calculators' own fixed-form
// conversion (number_text.h) at extended width with no padding, so that the
// same value gives the same bytes in every output; twoDecimals is the form
// of every number the sheet and the messages show.
//   fixedText(-16.4549, 2) -> "-16.45"     fixedText(40.1, 3) -> "40.100"
//   twoDecimals(23.44)     -> "23.44"      twoDecimals(-0.004) -> "-0.00"
// A value of 10^36 or more comes in exponent form, as formatFixed gives it.
// Neither fails.
#pragma once

#include <string>

std::string fixedText(long double value, int decimals);

std::string twoDecimals(long double value);
