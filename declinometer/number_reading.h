// Numbers of the command line and the readings, in the calculators' number syntax.
//
// Contract.  readNumberText accepts what parseNumber (number_syntax.h)
// accepts, "40", "-33.9", ".5", "1.2e1", and refuses everything else, a
// value that overflows the extended range among them ("1e5000"); so no
// NaN or infinity is ever read.
#pragma once

// text[0..length) as a number; value is set only when the text is accepted.
bool readNumberText(const char* text, int length, long double& value);
