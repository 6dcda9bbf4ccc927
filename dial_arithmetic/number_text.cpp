// Real-to-text conversion: the digit string, its rounding and the two text forms.
#include "number_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "extended_fraction.h"

namespace {

constexpr int kDigitCapacity = 24;       // guard digit + at most 17 digits, with room
constexpr int kQuotientRing = 32;        // holds the top quotients of step 4
constexpr int kFixedExponentLimit = 35;  // from 10^36 up, fixed form gives way
// Every finite extended value lies within 10^-4951 .. 10^4933, so the
// quotients of step 4 and the scalings of step 7 each end within this many
// steps; the bound turns a slip in a threshold into a wrong text, not a hang.
constexpr int kMaxDecimalSteps = 5000;

// Half a unit of the p-th decimal: 0.5 divided p times by ten, each quotient
// rounded to extended, as the compiler folds it exactly as the processor
// would divide.
struct HalfUnits {
  long double values[kDigitCapacity];
};

constexpr HalfUnits makeHalfUnits() {
  HalfUnits units{};
  long double half = 0.5L;
  for (int p = 0; p < kDigitCapacity; ++p) {
    units.values[p] = half;
    half = half / 10.0L;
  }
  return units;
}

constexpr HalfUnits kHalfUnitTable = makeHalfUnits();
constexpr const long double* kHalfUnits = kHalfUnitTable.values;

// The decimal digits built so far, guard digit first.  Step 9 drops a guard
// digit still 0 by starting the string one place on, not by moving it.
struct DigitString {
  signed char digits[kDigitCapacity];
  int count;  // digits built, the guard digit included
  int first;  // where D starts: 0, or 1 once the guard digit is dropped
};

// The small steps make no integer conversion: clang, which takes no
// floating-point trap to be seen, moves a conversion above the test that
// guards it, and a value over 2^63 then traps as an invalid operation (the
// clang build's suite found it).  From 0 up to 2^63, adding 2^63 puts x in
// the binade whose unit is 1, so the sum is x rounded (to nearest, the mode
// in force) to a whole number, held in the significand's bits; one that came
// out above x is one too many.  From 2^63 up every value is whole.  Only
// non-negative values come here: magnitudes, quotients and fractions.
constexpr long double kTwoTo63 = 0x1p63L;

long double integerPart(long double x) {
  if (!(x < kTwoTo63)) return x;
  long double whole = (x + kTwoTo63) - kTwoTo63;
  if (whole > x) whole -= 1.0L;
  return whole;
}

long double fractionPart(long double x) { return x - integerPart(x); }

// Adds one to the digit at `index`, carrying leftwards through nines.
void addOneAt(DigitString& string, int index) {
  string.digits[index] += 1;
  while (index > 0 && string.digits[index] == 10) {
    string.digits[index] = 0;
    index -= 1;
    string.digits[index] += 1;
  }
}

// Appends a digit; a 10 (a quotient's digit can come out so) is a carry
// into the digit before it.
void appendWholeDigit(DigitString& string, int digit) {
  if (digit >= 10) {
    string.digits[string.count++] = 0;
    addOneAt(string, string.count - 2);
  } else {
    string.digits[string.count++] = static_cast<signed char>(digit);
  }
}

// int(x) for 0 < x < 10: the low bits of x + 2^63's significand.
int digitOf(long double x) {
  const long double shifted = x + kTwoTo63;
  std::uint64_t significand = 0;
  memcpy(&significand, &shifted, sizeof significand);
  int digit = static_cast<int>(significand - (1ull << 63));
  if (shifted - kTwoTo63 > x) digit -= 1;
  return digit;
}

// Appends int(digitValue), bounded first: beyond 10^18 the quotients are no
// longer exact, and a digit of 10 or more carries.
void appendDigit(DigitString& string, long double digitValue) {
  int digit = 0;
  if (digitValue >= 10.0L) {
    digit = 10;
  } else if (digitValue > 0.0L) {
    digit = digitOf(digitValue);
  }
  appendWholeDigit(string, digit);
}

struct Conversion {
  bool negative;
  DigitString string;
  int exponent;  // power of ten of the first digit
};

// Steps 1 to 9: the digit string D and the exponent e of value.
// fixedDecimals is negative for the exponent form.
Conversion convert(long double value, int fixedDecimals, const DigitBudget& budget) {
  const bool fixedForm = fixedDecimals >= 0;
  const long double oneBelow = 1.0L - budget.tolerance;
  const long double tenthBelow = 0.1L - budget.tolerance;

  // 1. Sign and magnitude.
  Conversion result{};
  result.negative = std::signbit(value);
  const long double magnitude = fabsl(value);

  // 2. Digits still allowed (formatFixed has already cut the decimals to P).
  int allowed = budget.digits;
  const int decimals = fixedDecimals;

  // 3. The guard digit.
  DigitString& string = result.string;
  string.digits[0] = 0;
  string.count = 1;
  result.exponent = 0;

  // 4. Integer digits from the quotients a, a/10, a/100, ... that stay above
  //    1 - t.  A magnitude just below a power of ten (within t) counts one
  //    quotient more and so gets a leading digit 0.
  bool integerDigitAppended = false;
  if (magnitude > oneBelow) {
    long double quotients[kQuotientRing];
    int count = 1;
    quotients[1] = magnitude;
    while (count < kMaxDecimalSteps) {
      const long double next = quotients[count % kQuotientRing] / 10.0L;
      if (!(next > oneBelow)) break;
      count += 1;
      quotients[count % kQuotientRing] = next;
    }
    result.exponent = count - 1;
    for (int k = count; k >= 1 && allowed > 0; --k) {
      const long double above =
          (k == count) ? 0.0L : 10.0L * integerPart(quotients[(k + 1) % kQuotientRing]);
      appendDigit(string, quotients[k % kQuotientRing] - above);
      allowed -= 1;
      integerDigitAppended = true;
    }
  }

  // 5. The fraction.
  long double fraction = fractionPart(magnitude);

  // 6. The fixed form computes no digit past its last decimal.
  if (fixedForm && allowed > decimals) allowed = decimals;

  // 7. A magnitude below one: move to its first significant digit; in the
  //    fixed form each leading zero uses up one decimal.
  if (!integerDigitAppended && magnitude != 0.0L) {
    for (int steps = 0; fraction < tenthBelow && steps < kMaxDecimalSteps; ++steps) {
      fraction = fraction * 10.0L;
      result.exponent -= 1;
      if (fixedForm) allowed -= 1;
    }
    result.exponent -= 1;
  }

  // 8. The single rounding step: half a unit of the last digit is added once,
  //    and the carry it makes goes into the digits already built.
  if (allowed >= 0) {
    const long double half = kHalfUnits[allowed];
    if (fraction >= half) fraction = fraction + half;
    if (fraction >= 1.0L) {
      addOneAt(string, string.count - 1);
      fraction = fraction - 1.0L;
    }
    // d := frac(d) * 10 on d's bits, the same values with no x87 round trip:
    // rounded while d has bits below 2^-60, exact from there on.
    ExtendedFraction digits = splitExtended(fraction);
    int i = 0;
    for (; i < allowed && !fitsExactFrame(digits); ++i) {
      digits = timesTen(fractionOf(digits));
      appendWholeDigit(string, wholePart(digits));
    }
    std::uint64_t frame = exactFrameOf(digits);
    for (; i < allowed; ++i) {
      frame = (frame & kExactFrameMask) * 10u;
      appendWholeDigit(string, static_cast<int>(frame >> kExactFrameBits));
    }
  }

  // 9. A guard digit that rounding reached becomes the leading digit.
  if (string.digits[0] == 0) {
    string.first = 1;
  } else {
    result.exponent += 1;
  }
  return result;
}

void appendChar(NumberText& text, char c) {
  if (text.length < kMaxTextLength) text.chars[text.length++] = c;
}

// 10. Sign or blank, d.ddd, "E", exponent sign, zero-filled exponent.
// The text is at most 3 + 24 digits + 2 + 10 exponent digits long, far
// inside the text limit, so it is written without a bound check per character.
static_assert(3 + kDigitCapacity + 2 + kMaxDecimalDigits <= kMaxTextLength);

void layOutExponentForm(const Conversion& conversion, const DigitBudget& budget, NumberText& text) {
  const signed char* digits = conversion.string.digits + conversion.string.first;
  const int count = conversion.string.count - conversion.string.first;
  char* out = text.chars + text.length;
  *out++ = conversion.negative ? '-' : ' ';
  *out++ = static_cast<char>('0' + (count > 0 ? digits[0] : 0));
  *out++ = '.';
  for (int i = 1; i < count; ++i) *out++ = static_cast<char>('0' + digits[i]);
  *out++ = 'E';
  *out++ = conversion.exponent < 0 ? '-' : '+';
  const int exponent = conversion.exponent < 0 ? -conversion.exponent : conversion.exponent;
  out += decimalDigits(static_cast<std::uint32_t>(exponent), budget.exponentDigits, out);
  text.length = static_cast<int>(out - text.chars);
}

// 11. Integer part, and with decimals a point and exactly that many of them.
void layOutFixedForm(const Conversion& conversion, int decimals, NumberText& text) {
  const signed char* digits = conversion.string.digits + conversion.string.first;
  const int count = conversion.string.count - conversion.string.first;
  auto digitAt = [digits, count](int index) -> char {
    return static_cast<char>('0' + (index < count ? digits[index] : 0));
  };
  if (conversion.negative) appendChar(text, '-');
  if (conversion.exponent >= 0) {
    for (int i = 0; i <= conversion.exponent; ++i) appendChar(text, digitAt(i));
    if (decimals > 0) appendChar(text, '.');
    for (int i = 0; i < decimals; ++i) appendChar(text, digitAt(conversion.exponent + 1 + i));
  } else {
    appendChar(text, '0');
    if (decimals > 0) appendChar(text, '.');
    const int zeros = -conversion.exponent - 1;
    for (int i = 0; i < decimals; ++i) appendChar(text, i < zeros ? '0' : digitAt(i - zeros));
  }
}

// 12. Blanks in front up to the width.
NumberText padToWidth(const NumberText& text, int width) {
  const int blanks = fieldBlanks(text.length, width);
  NumberText padded;  // filled up to its length, then terminated: no need to clear it first
  memset(padded.chars, ' ', static_cast<size_t>(blanks));
  memcpy(padded.chars + blanks, text.chars, static_cast<size_t>(text.length));
  padded.length = blanks + text.length;
  padded.chars[padded.length] = '\0';
  return padded;
}

// An infinity has no digits: "Inf" or "-Inf", padded as any text.
NumberText infinityText(long double value, int width) {
  NumberText text;  // appended to from its length, 0
  text.length = 0;
  if (std::signbit(value)) appendChar(text, '-');
  for (const char* c = "Inf"; *c != '\0'; ++c) appendChar(text, *c);
  return padToWidth(text, width);
}

}  // namespace

NumberText formatFixed(long double value, int width, int decimals, Precision precision) {
  if (std::isinf(value)) return infinityText(value, width);
  const DigitBudget& budget = digitBudget(precision);
  if (decimals < 0) decimals = 0;
  if (decimals > budget.digits) decimals = budget.digits;
  const Conversion conversion = convert(value, decimals, budget);
  NumberText text;  // appended to from its length, 0
  text.length = 0;
  if (conversion.exponent > kFixedExponentLimit) {
    layOutExponentForm(conversion, budget, text);
  } else {
    layOutFixedForm(conversion, decimals, text);
  }
  return padToWidth(text, width);
}

NumberText formatExponent(long double value, Precision precision) {
  const DigitBudget& budget = digitBudget(precision);
  if (std::isinf(value)) return infinityText(value, budget.exponentLength);
  const Conversion conversion = convert(value, -1, budget);
  NumberText text;  // appended to from its length, 0
  text.length = 0;
  layOutExponentForm(conversion, budget, text);
  return padToWidth(text, budget.exponentLength);
}
