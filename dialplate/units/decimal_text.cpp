// Decimal text: fixed decimals by the calculators' conversion, without padding.
#include "decimal_text.h"

#include "number_text.h"

namespace {

constexpr int kSheetDecimals = 2;

}  // namespace

std::string fixedText(long double value, int decimals) {
  return formatFixed(value, 0, decimals, Precision::extendedWidth).chars;
}

std::string twoDecimals(long double value) { return fixedText(value, kSheetDecimals); }
