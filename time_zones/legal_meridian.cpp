// Legal meridian: fifteen degrees to the hour, west positive, and the gap to the longitude.
#include "legal_meridian.h"

#include <cmath>

#include "number_text.h"

namespace {

// Turns clock offsets into meridians, measures how far a longitude lies from one, and words a
// warning when that is too far. The warning takes its distances from meridianGap and its figures
// from degreesText.
constexpr long double kSecondsPerDegree = 240.0L;  // of a clock's offset: 3600 / 15
constexpr long double kHalfTurn = 180.0L;
constexpr long double kTurn = 360.0L;
constexpr int kDecimals = 2;

}  // namespace

long double meridianOfOffset(int offsetSeconds) {
  return -static_cast<long double>(offsetSeconds) / kSecondsPerDegree + 0.0L;  // UTC is 0, not -0
}

long double meridianGap(long double longitude, long double meridian) {
  const long double gap = longitude - meridian;
  if (gap > kHalfTurn) return gap - kTurn;
  // One turn is enough while the difference stays under 540 degrees either way; exactly -180
  // becomes 180.
  if (gap <= -kHalfTurn) return gap + kTurn;
  return gap;
}

std::string degreesText(long double value) {
  const NumberText text = formatFixed(value, 0, kDecimals, Precision::extendedWidth);
  std::string shown(text.chars, static_cast<std::size_t>(text.length));
  const std::size_t point = shown.find('.');
  if (point != std::string::npos) {
    // Zeros are cut only after a point is found, so "-150.00" becomes "-150." and then "-150",
    // while a whole "150" would keep its zero.
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
  }
  if (shown == "-0") shown = "0";
  return shown;
}

std::string farMeridianWarning(long double longitude, long double meridian) {
  const long double gap = meridianGap(longitude, meridian);
  if (fabsl(gap) <= kFarMeridian) return "";
  std::string text = "the meridian is " + degreesText(fabsl(gap)) +
                     "\u00b0 from the longitude: is its sign right?";
  const long double flipped = meridianGap(longitude, -meridian);
  // A meridian of 0 has no opposite sign to suggest.
  if (meridian != 0.0L && fabsl(flipped) <= kFarMeridian) {
    text += " (" + degreesText(-meridian) + " would be " + degreesText(fabsl(flipped)) +
            "\u00b0 from it)";
  }
  return text + " West of Greenwich both are positive, east negative: Sydney, UTC+10, is -150";
}
