// Latitudes and longitudes of the command lines: a signed number, or a number and its hemisphere.
//
// Contract.  readCoordinate reads a latitude (bound 90) or a longitude
// (bound 180) as the programs take them, positive north and west:
//   a number of the calculators' syntax within -bound..bound as typed
//   (number_reading.h), which keeps its sign: "-33.87", "151.21";
//   or a number without a sign and, right after it, the letter of its
//   hemisphere in either case, which gives the sign: N and W positive, S
//   and E negative, within 0..bound as typed:
//     "51.5N" -> 51.5     "33.87s" -> -33.87
//     "0.12W" -> 0.12     "151.21E" -> -151.21
// On success the problem is "" and value is set; otherwise value is
// untouched and the problem is worded to follow the quoted text
// (quoted_text.h), for example
//   "-51.5N"  "has both a sign and a hemisphere letter: give one or the other"
//   "51.5E"   "has E, a letter of longitude: a latitude takes N or S"
//   "91N"     "is beyond 90 (N or S)"
//   "12x"     "is not a number with N or S after it"
//   "12,5N"   "is not a number" (a word is no number, whatever its last letter)
//   "91"      "is beyond -90..90" (numberProblem's words for a plain number)
#pragma once

#include <string>

enum class CoordinateKind { latitude, longitude };

std::string readCoordinate(const std::string& text, CoordinateKind kind, long double& value);
