// Numbers of the command lines and the readings: the calculators' syntax, a range as typed, no
// overflow.
//
// Contract.  readNumber reads a whole text (every byte, a NUL among them) as parseNumber
// (number_syntax.h) reads it, at the calculators' extended width, and says
//   read        accepted: "40", "-33.9", ".5", "1.2e1"
//   notANumber  the syntax refuses it: "40,5", "nan", "inf", "", "1e"
//   overflows   accepted, but building its value overflows the extended
//               range: "1e5000", and "1e-5000" too (10^5000 is formed first)
// so that no NaN or infinity is ever read; value is set only with read.
//
// readNumberWithin adds a range low..high (both included), checked on the
// value exactly as typed (typed_value.h), never on the value as stored:
//   outOfRange  the typed value lies outside low..high
// The checks run in this order: the syntax, the range, the overflow.
//   ("90", -90, 90) -> read 90      ("90.0000000000000000000001", -90, 90) -> outOfRange
//   ("1e5000", -180, 180) -> outOfRange      ("1e-5000", -180, 180) -> overflows
//
// numberProblem words a failed read as the messages say it after the
// quoted text (quoted_text.h):
//   notANumber -> "is not a number"
//   outOfRange -> "is beyond -90..90" (for -90..90)
//   overflows  -> "overflows the calculators' arithmetic as it is read"
// Nothing here fails otherwise.
#pragma once

#include <string>

enum class NumberRead { read, notANumber, outOfRange, overflows };

// Never outOfRange.
NumberRead readNumber(const std::string& text, long double& value);

NumberRead readNumberWithin(const std::string& text, long long low, long long high,
                            long double& value);

// "-90..90"
std::string rangeText(long long low, long long high);

// For a read that is not NumberRead::read; low..high is the range it was held to.
std::string numberProblem(NumberRead read, long long low, long long high);
