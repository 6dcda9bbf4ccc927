// UTC texts of instants: fixed-width decimal fields.
#include "utc_text.h"

#include "text_fields.h"

namespace {

constexpr int kLastFourDigitYear = 9999;

// value as at least `width` decimal digits, zeros in front (value >= 0).
void appendDigits(std::string& text, int value, int width) {
  char digits[kMaxDecimalDigits];
  const int count = decimalDigits(static_cast<std::uint32_t>(value), width, digits);
  text.append(digits, static_cast<size_t>(count));
}

}  // namespace

std::string utcText(const UtcInstant& instant) {
  CivilTime utc{};
  if (!utcCivilTimeOf(instant, utc) || utc.year < 0 || utc.year > kLastFourDigitYear) {
    return "(no time)";
  }
  std::string text;
  appendDigits(text, utc.year, 4);
  text += '-';
  appendDigits(text, utc.month, 2);
  text += '-';
  appendDigits(text, utc.day, 2);
  text += 'T';
  appendDigits(text, utc.hour, 2);
  text += ':';
  appendDigits(text, utc.minute, 2);
  text += ':';
  appendDigits(text, static_cast<int>(utc.second), 2);
  text += 'Z';
  return text;
}
