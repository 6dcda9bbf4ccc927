// Typed value: a number text's exact decimal value, compared with whole bounds.
#include "typed_value.h"

#include <string>

namespace {

// An exponent's magnitude is read up to this; it is then far beyond any
// text's digit count, so the order of magnitude still decides.
constexpr long long kExponentCeiling = 1000000000LL;
constexpr int kLongestWhole = 18;

// value = (negative ? -1 : 1) * digits * 10^power, digits with no leading
// or trailing zero, or empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  long long power = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

Decimal decimalOf(const char* text) {
  Decimal decimal;
  const char* at = text;
  if (*at == '+' || *at == '-') decimal.negative = *at++ == '-';
  long long fractionDigits = 0;
  bool inFraction = false;
  for (; isDigit(*at) || *at == '.'; ++at) {
    if (*at == '.') {
      inFraction = true;
      continue;
    }
    if (decimal.digits.empty() && *at == '0') {
      if (inFraction) fractionDigits += 1;
      continue;
    }
    decimal.digits += *at;
    if (inFraction) fractionDigits += 1;
  }
  long long exponent = 0;
  if (*at == 'e' || *at == 'E') {
    ++at;
    bool negative = false;
    if (*at == '+' || *at == '-') negative = *at++ == '-';
    for (; isDigit(*at); ++at) {
      if (exponent < kExponentCeiling) exponent = exponent * 10 + (*at - '0');
    }
    if (negative) exponent = -exponent;
  }
  decimal.power = exponent - fractionDigits;
  while (!decimal.digits.empty() && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    decimal.power += 1;
  }
  return decimal;
}

// Compares the magnitudes of two decimals.
int compareMagnitudes(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty()) {
    return static_cast<int>(!a.digits.empty()) - static_cast<int>(!b.digits.empty());
  }
  // The order of magnitude: the power of ten of the first digit, plus one.
  const long long orderA = a.power + static_cast<long long>(a.digits.size());
  const long long orderB = b.power + static_cast<long long>(b.digits.size());
  if (orderA != orderB) return orderA < orderB ? -1 : 1;
  const std::size_t length = a.digits.size() > b.digits.size() ? a.digits.size() : b.digits.size();
  for (std::size_t i = 0; i < length; ++i) {
    const char x = i < a.digits.size() ? a.digits[i] : '0';
    const char y = i < b.digits.size() ? b.digits[i] : '0';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

Decimal decimalOfWhole(long long bound) {
  Decimal decimal;
  decimal.negative = bound < 0;
  unsigned long long magnitude = bound < 0 ? 0ULL - static_cast<unsigned long long>(bound)
                                           : static_cast<unsigned long long>(bound);
  for (; magnitude != 0; magnitude /= 10) {
    decimal.digits.insert(decimal.digits.begin(), static_cast<char>('0' + magnitude % 10));
  }
  while (!decimal.digits.empty() && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    decimal.power += 1;
  }
  return decimal;
}

}  // namespace

int compareTypedValue(const char* text, long long bound) {
  const Decimal value = decimalOf(text);
  const Decimal limit = decimalOfWhole(bound);
  // A zero has no sign here: "-0" is at 0.
  const bool valueNegative = value.negative && !value.digits.empty();
  const bool limitNegative = limit.negative && !limit.digits.empty();
  if (valueNegative != limitNegative) return valueNegative ? -1 : 1;
  const int magnitudes = compareMagnitudes(value, limit);
  return valueNegative ? -magnitudes : magnitudes;
}

bool typedWholeNumber(const char* text, long long& value) {
  const Decimal decimal = decimalOf(text);
  if (decimal.power < 0) return false;
  if (static_cast<long long>(decimal.digits.size()) + decimal.power > kLongestWhole) return false;
  long long whole = 0;
  for (const char digit : decimal.digits) whole = whole * 10 + (digit - '0');
  for (long long i = 0; i < decimal.power && !decimal.digits.empty(); ++i) whole *= 10;
  value = decimal.negative ? -whole : whole;
  return true;
}
