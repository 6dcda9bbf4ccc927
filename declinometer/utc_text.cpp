// UTC texts of instants: fixed-width decimal fields.
#include "utc_text.h"

namespace {

constexpr int kLastFourDigitYear = 9999;

// value as `width` decimal digits, zeros in front (value >= 0).
void appendDigits(std::string& text, int value, int width) {
  char digits[16];
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  text.append(digits, static_cast<size_t>(width));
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
