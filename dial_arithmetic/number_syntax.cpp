// Number syntax: accepting a number text and building its extended value.
#include "number_syntax.h"

namespace {

// Any exponent from 4933 up makes 10^x overflow the extended range, so a
// longer count changes nothing; the ceiling only keeps the count in range and
// the loop short, whatever the number of exponent digits.
constexpr int kExponentCeiling = 10000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool parseNumber(const char* text, int length, long double& value) {
  int at = 0;
  bool negative = false;

  // 1. The optional sign.
  if (at < length && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    at += 1;
  }

  // 2. Digits before and after the point form one whole number.
  long double whole = 0.0L;
  int integerDigits = 0;
  while (at < length && isDigit(text[at])) {
    whole = whole * 10.0L + static_cast<long double>(text[at] - '0');
    integerDigits += 1;
    at += 1;
  }
  bool hasPoint = false;
  int fractionDigits = 0;
  if (at < length && text[at] == '.') {
    hasPoint = true;
    at += 1;
    while (at < length && isDigit(text[at])) {
      whole = whole * 10.0L + static_cast<long double>(text[at] - '0');
      fractionDigits += 1;
      at += 1;
    }
  }
  if (integerDigits + fractionDigits == 0) return false;

  // 3. The optional exponent.
  bool hasExponent = false;
  bool exponentNegative = false;
  int exponent = 0;
  if (at < length && (text[at] == 'e' || text[at] == 'E')) {
    hasExponent = true;
    at += 1;
    if (at < length && (text[at] == '+' || text[at] == '-')) {
      exponentNegative = text[at] == '-';
      at += 1;
    }
    int exponentDigits = 0;
    while (at < length && isDigit(text[at])) {
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (text[at] - '0');
      exponentDigits += 1;
      at += 1;
    }
    if (exponentDigits == 0) return false;
  }
  if (at != length) return false;

  // 4. Scale: one division by 10^k for the point, then 10^x for the exponent,
  //    each power formed by repeated multiplication from 1.
  if (hasPoint) {
    long double scale = 1.0L;
    for (int i = 0; i < fractionDigits; ++i) scale = scale * 10.0L;
    whole = whole / scale;
  }
  if (hasExponent) {
    long double scale = 1.0L;
    for (int i = 0; i < exponent; ++i) scale = scale * 10.0L;
    whole = exponentNegative ? whole / scale : whole * scale;
  }

  // 5. The sign by multiplication, so "-0" is a negative zero.
  if (negative) whole = whole * -1.0L;
  value = whole;
  return true;
}
