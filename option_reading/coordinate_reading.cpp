// Coordinates: the hemisphere letter taken off, the number read within its bound, the sign set.
#include "coordinate_reading.h"

#include "number_reading.h"

namespace {

constexpr long long kLatitudeBound = 90;
constexpr long long kLongitudeBound = 180;

struct Hemispheres {
  char positive;  // upper case
  char negative;
  char otherPositive;  // the other coordinate's
  char otherNegative;
  const char* letters;  // as the problems name them
  const char* otherName;
};

constexpr Hemispheres kLatitudeLetters = {'N', 'S', 'W', 'E', "N or S", "longitude"};
constexpr Hemispheres kLongitudeLetters = {'W', 'E', 'N', 'S', "E or W", "latitude"};

// ASCII letters alone are folded, by arithmetic, so the locale has no say; any other character
// comes back as it was.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string readCoordinate(const std::string& text, CoordinateKind kind, long double& value) {
  const bool latitude = kind == CoordinateKind::latitude;
  const long long bound = latitude ? kLatitudeBound : kLongitudeBound;
  const Hemispheres& letters = latitude ? kLatitudeLetters : kLongitudeLetters;
  long double read = 0.0L;
  // An empty text gives '\0', which is no letter, so it takes the plain-number path below and
  // back() is not called on an empty string.
  const char last = text.empty() ? '\0' : upper(text.back());
  if (!isLetter(last)) {
    const NumberRead result = readNumberWithin(text, -bound, bound, read);
    if (result != NumberRead::read) return numberProblem(result, -bound, bound);
    // The number goes through the local read, so value changes on success alone.
    value = read;
    return "";
  }
  // The rest is tried as it stands and, if it begins with a sign, once more without it. A signed
  // number such as "-51.5N" therefore gets past this test to the message about sign and letter,
  // whether or not readNumber takes the sign itself.
  const std::string number = text.substr(0, text.size() - 1);
  // A word is no number, whatever its last letter.
  if (readNumber(number, read) == NumberRead::notANumber &&
      (number.empty() || (number[0] != '-' && number[0] != '+') ||
       readNumber(number.substr(1), read) == NumberRead::notANumber)) {
    return numberProblem(NumberRead::notANumber, -bound, bound);
  }
  // Tested before the general letter check, which would otherwise answer "51.5E" for a latitude
  // without saying that E belongs to longitude.
  if (last == letters.otherPositive || last == letters.otherNegative) {
    return std::string("has ") + last + ", a letter of " + letters.otherName + ": a " +
           (latitude ? "latitude" : "longitude") + " takes " + letters.letters;
  }
  if (last != letters.positive && last != letters.negative) {
    return std::string("is not a number with ") + letters.letters + " after it";
  }
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
    return "has both a sign and a hemisphere letter: give one or the other";
  }
  // The sign has been ruled out above, so the range starts at 0 and the letter alone decides the
  // sign.
  const NumberRead result = readNumberWithin(number, 0, bound, read);
  switch (result) {
    case NumberRead::notANumber:
      return std::string("is not a number with ") + letters.letters + " after it";
    case NumberRead::outOfRange:
      return "is beyond " + std::to_string(bound) + " (" + letters.letters + ")";
    case NumberRead::overflows:
      return numberProblem(result, 0, bound);
    case NumberRead::read:
      break;
  }
  // For "33.87s" last is 'S', not the positive 'N', so 33.87 becomes -33.87. Adding 0.0L changes
  // no other value, but turns -0 into +0.
  value = last == letters.positive ? read : -read + 0.0L;  // "0S" is 0, not -0
  return "";
}
