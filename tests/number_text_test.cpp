// The exact text of printed reals: fixed and exponent forms in every precision class.
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr Precision kSingle = Precision::singleWidth;
constexpr Precision kDouble = Precision::doubleWidth;
constexpr Precision kExtended = Precision::extendedWidth;

// The value each class stores: the nearest value of its width.
long double stored(long double value, Precision precision) {
  if (precision == kSingle) return static_cast<float>(value);
  if (precision == kDouble) return static_cast<double>(value);
  return value;
}

std::string fixedText(long double value, int width, int decimals, Precision precision) {
  return formatFixed(stored(value, precision), width, decimals, precision).chars;
}

std::string exponentText(long double value, Precision precision) {
  return formatExponent(stored(value, precision), precision).chars;
}

struct FixedCase {
  long double value;
  int width;
  int decimals;
  Precision precision;
  const char* expected;
};

void expectFixed(const FixedCase& row) {
  EXPECT_EQ(fixedText(row.value, row.width, row.decimals, row.precision), row.expected)
      << "value " << static_cast<double>(row.value);
}

TEST(FixedForm, Basic) {
  const FixedCase rows[] = {
      {40.0L, 6, 2, kDouble, " 40.00"},        {122.0L, 6, 2, kSingle, "122.00"},
      {8.0L, 6, 2, kExtended, "  8.00"},       {0.0L, 6, 2, kDouble, "  0.00"},
      {0.096L, 6, 2, kDouble, "  0.10"},       {12.5L, 5, 2, kSingle, "12.50"},
      {8.0L / 60.0L, 6, 1, kSingle, "   0.1"}, {-8.0L / 60.0L, 6, 1, kSingle, "  -0.1"},
      {-8.0L, 6, 2, kExtended, " -8.00"},      {1.49L, 6, 2, kExtended, "  1.49"},
      {92.0L, 6, 2, kExtended, " 92.00"},
  };
  for (const FixedCase& row : rows) expectFixed(row);
}

TEST(FixedForm, HalfwayPointsFollowTheSteps) {
  const FixedCase rows[] = {
      {40.125L, 6, 2, kDouble, " 40.12"},
      {122.625L, 6, 2, kDouble, "122.63"},
      {12.5L, 0, 0, kDouble, "13"},
  };
  for (const FixedCase& row : rows) expectFixed(row);
}

TEST(FixedForm, SignOfZero) {
  const FixedCase rows[] = {
      {-0.004L, 6, 2, kDouble, " -0.00"},  {-0.0L, 6, 2, kDouble, " -0.00"},
      {-0.0L, 6, 2, kSingle, " -0.00"},    {-1e-30L, 6, 2, kExtended, " -0.00"},
      {1e-30L, 6, 2, kExtended, "  0.00"}, {-0.0049L, 0, 2, kExtended, "-0.00"},
  };
  for (const FixedCase& row : rows) expectFixed(row);
}

TEST(FixedForm, CarriesThatAddADigit) {
  const FixedCase rows[] = {
      {9.999L, 6, 2, kDouble, " 10.00"},
      {99.996L, 6, 2, kDouble, "100.00"},
      {-99.996L, 6, 2, kExtended, "-100.00"},  // a field of six holds seven
      {-180.0L, 6, 2, kDouble, "-180.00"},
      {0.999999L, 6, 2, kSingle, "  1.00"},
      {0.006L, 6, 2, kExtended, "  0.01"},  // the guard digit takes the carry
      {0.0996L, 6, 2, kDouble, "  0.10"},
      {99.995L, 6, 2, kDouble, "100.00"},  // stored 4.5e-15 above the halfway point
      {99.985L, 6, 2, kDouble, " 99.98"},  // stored 5.7e-16 below it
  };
  for (const FixedCase& row : rows) expectFixed(row);
}

TEST(FixedForm, DigitBudget) {
  const FixedCase rows[] = {
      // Decimals beyond the budget are zeros.
      {40.1L, 6, 9, kSingle, "40.099998470"},
      // Integer digits beyond the budget come out as zeros, unrounded.
      {123456789012.0L, 0, 2, kSingle, "123456790500.00"},
      // More decimals than the budget allows are cut to the budget.
      {0.5L, 0, 12, kSingle, "0.5000000000"},
  };
  for (const FixedCase& row : rows) expectFixed(row);
}

TEST(FixedForm, ExponentFormFromTenToTheThirtySix) {
  const FixedCase rows[] = {
      {1e36L, 6, 2, kDouble, " 1.000000000000000E+036"},
      {-2.5e40L, 6, 2, kDouble, "-2.500000000000000E+040"},
      {1e17L, 0, 0, kDouble, "100000000000000000"},
  };
  for (const FixedCase& row : rows) expectFixed(row);
}

TEST(FixedForm, WidthIsCappedAtTheLongestText) {
  // A width is a minimum; above the 255 characters of the longest text it
  // gives that length, never more.
  const struct {
    long double value;
    int width;
    int decimals;
    Precision precision;
  } rows[] = {
      {12.5L, 255, 2, kDouble},      {12.5L, 256, 2, kDouble},  {12.5L, 300, 2, kDouble},
      {-180.0L, 100000, 2, kSingle}, {1e36L, 1000, 2, kDouble},
  };
  for (const auto& row : rows) {
    const NumberText text = formatFixed(row.value, row.width, row.decimals, row.precision);
    const std::string unpadded = fixedText(row.value, 0, row.decimals, row.precision);
    EXPECT_EQ(text.length, kMaxTextLength) << "width " << row.width;
    EXPECT_EQ(
        std::string(text.chars),
        std::string(static_cast<std::size_t>(kMaxTextLength) - unpadded.size(), ' ') + unpadded)
        << "width " << row.width;
  }
  EXPECT_EQ(fixedText(12.5L, 254, 2, kDouble), std::string(249, ' ') + "12.50");
  EXPECT_EQ(std::string(formatFixed(HUGE_VALL, 300, 2, kDouble).chars),
            std::string(252, ' ') + "Inf");
}

struct ExponentCase {
  long double value;
  Precision precision;
  const char* expected;
};

TEST(ExponentForm, Basic) {
  const ExponentCase rows[] = {
      {40.125L, kExtended, " 4.0125000000000000E+0001"},
      {40.125L, kDouble, " 4.012500000000000E+001"},
      {40.125L, kSingle, " 4.012500000E+01"},
      {0.0L, kExtended, " 0.0000000000000000E+0000"},
      {-0.0L, kExtended, "-0.0000000000000000E+0000"},
      {-12.5L, kExtended, "-1.2500000000000000E+0001"},
      {1e-5L, kExtended, " 1.0000000000000000E-0005"},
      {1e-5L, kSingle, " 9.999999747E-06"},
      {90.0L, kExtended, " 9.0000000000000000E+0001"},
      {-15.0L, kExtended, "-1.5000000000000000E+0001"},
      {0.5L, kExtended, " 5.0000000000000000E-0001"},
  };
  for (const ExponentCase& row : rows) {
    EXPECT_EQ(exponentText(row.value, row.precision), row.expected)
        << static_cast<double>(row.value);
  }
}

TEST(ExponentForm, LengthIsFixedByTheClass) {
  for (long double value : {1.0L, -1e300L, 1e-300L, 123456.789L, -0.0L, 1e4000L, 1e-4000L}) {
    EXPECT_EQ(formatExponent(value, kExtended).length, 25);
    EXPECT_EQ(formatExponent(static_cast<double>(value > 1e300L ? 1e300L : value), kDouble).length,
              23);
  }
  EXPECT_EQ(formatExponent(3.0e38L, kSingle).length, 16);
}

TEST(ExponentForm, ToleranceBelowAPowerOfTen) {
  // 1 - 2^-53 lies within the double tolerance of one: it is written as one.
  EXPECT_EQ(exponentText(1.0L - 0x1p-53L, kDouble), " 1.000000000000000E+000");
  // An extended value just below 90, as the hour-line arctangent gives.
  EXPECT_EQ(exponentText(-90.0L + 0x1p-57L, kExtended), "-9.0000000000000000E+0001");
}

// Hard inputs at the thresholds of the digit procedure, given by their exact
// bits.  "edge" is 1 - t (or 0.1 - t) as the procedure forms it in extended
// arithmetic: a value not above 1 - t has no integer digit, one above it
// counts as reaching 1 and gets a leading digit 0 (the tolerance band).
// Each text was worked out by hand from the procedure's steps.
struct BitsCase {
  long double value;
  Precision precision;
  const char* expected;
  const char* why;
};

void expectExponent(const BitsCase& row) {
  EXPECT_EQ(std::string(formatExponent(row.value, row.precision).chars), row.expected) << row.why;
}

TEST(Boundaries, OneAndTheToleranceBelowIt) {
  const BitsCase rows[] = {
      {0x8000000000000000p-63L, kSingle, " 1.000000000E+00", "exactly one"},
      {0xFFFFFFFBB47D05F6p-64L, kSingle, " 9.999999990E-01", "1 - 1e-9: not above the edge"},
      {0xFFFFFFFBB47D05F7p-64L, kSingle, " 0.999999999E+00", "one unit above the edge: band"},
      {0xFFFFFFFF920C8099p-64L, kSingle, " 1.000000000E+00", "1 - 1e-10: the band rounds up"},
      {0x8000000000000000p-63L, kDouble, " 1.000000000000000E+000", "exactly one"},
      {0xFFFFFFFFFFFFB7F1p-64L, kDouble, " 9.999999999999990E-001", "1 - 1e-15: the edge"},
      {0xFFFFFFFFFFFFB7F2p-64L, kDouble, " 0.999999999999999E+000", "one unit above the edge"},
      {0x8000000000000000p-63L, kExtended, " 1.0000000000000000E+0000", "exactly one"},
      {0xFFFFFFFFFFFFF8CBp-64L, kExtended, " 9.9999999999999990E-0001", "1 - 1e-16: the edge"},
      {0xFFFFFFFFFFFFF8CCp-64L, kExtended, " 0.9999999999999999E+0000", "one unit above it"},
      {0xFFFFFFFFFFFFFF48p-64L, kExtended, " 1.0000000000000000E+0000", "1 - 1e-17 rounds up"},
  };
  for (const BitsCase& row : rows) expectExponent(row);
  // The fixed form rounds the edge up to one at its last decimal.
  EXPECT_EQ(std::string(formatFixed(0xFFFFFFFFFFFFB7F1p-64L, 0, 2, kDouble).chars), "1.00");
  EXPECT_EQ(std::string(formatFixed(1.0L, 6, 2, kExtended).chars), "  1.00");
}

TEST(Boundaries, TenthAndTheToleranceBelowIt) {
  const BitsCase rows[] = {
      {0xCCCCCCCCCCCCCCCDp-67L, kExtended, " 1.0000000000000000E-0001", "0.1, nearest extended"},
      {0xCCCCCCCCCCCCCCCCp-67L, kExtended, " 1.0000000000000000E-0001",
       "one unit below 0.1: within the tolerance, not scaled"},
      {0xCCCCCCCCCCCC9328p-67L, kExtended, " 0.9999999999999990E-0001",
       "0.1 - 1e-16, the edge itself: not scaled, so a leading 0"},
      {0xCCCCCCAA70B4FC7Fp-67L, kSingle, " 0.999999990E-01", "0.1 - 1e-9: the single edge"},
      {0xCCCCCCAA70B4FC7Ep-67L, kSingle, " 9.999999900E-02", "one unit below it: scaled"},
  };
  for (const BitsCase& row : rows) expectExponent(row);
}

TEST(Boundaries, LargestBelowAPowerOfTenRoundsUpToIt) {
  const BitsCase rows[] = {
      {0x9FFFFFFFFFFFF800p-60L, kDouble, " 1.000000000000000E+001",
       "the largest double below 10: in the band, carried to 10"},
      {0xFFFFFFFF920C8099p-64L, kSingle, " 1.000000000E+00", "1 - 1e-10 below one"},
  };
  for (const BitsCase& row : rows) expectExponent(row);
  EXPECT_EQ(std::string(formatFixed(0x9FFFFFFFFFFFF800p-60L, 6, 2, kDouble).chars), " 10.00");
}

TEST(Boundaries, InfinityHasNoDigits) {
  const long double infinity = HUGE_VALL;
  EXPECT_EQ(std::string(formatFixed(infinity, 6, 2, kDouble).chars), "   Inf");
  EXPECT_EQ(std::string(formatFixed(-infinity, 0, 2, kSingle).chars), "-Inf");
  EXPECT_EQ(std::string(formatExponent(infinity, kExtended).chars), std::string(22, ' ') + "Inf");
  EXPECT_EQ(std::string(formatExponent(-infinity, kSingle).chars), std::string(12, ' ') + "-Inf");
}

// The correctly rounded fixed text of |value| < 1000 with `decimals` decimals,
// from the exact binary value; `clear` is false when the value lies within
// 1e-17 of a halfway point, where the steps may decide otherwise.
std::string exactlyRounded(long double value, int decimals, bool& clear) {
  int exponent = 0;
  const long double fraction = frexpl(fabsl(value), &exponent);  // |v| = fraction * 2^exponent
  const unsigned __int128 mantissa = static_cast<unsigned __int128>(ldexpl(fraction, 64));
  unsigned __int128 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const int shift = 64 - exponent;  // |v| * 10^d = mantissa * scale / 2^shift
  const unsigned __int128 product = mantissa * scale;
  unsigned __int128 whole = product >> shift;
  const unsigned __int128 remainder = product & ((static_cast<unsigned __int128>(1) << shift) - 1);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  const unsigned __int128 distance = remainder > half ? remainder - half : half - remainder;
  // distance / 2^shift / 10^d >= 1e-17, in whole numbers: distance * 10^17 >= 2^shift * 10^d
  clear =
      static_cast<long double>(distance) * 1e17L >= ldexpl(static_cast<long double>(scale), shift);
  if (remainder > half) whole += 1;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
    whole /= 10;
  } while (whole != 0);
  while (static_cast<int>(digits.size()) < decimals + 1) digits.insert(digits.begin(), '0');
  std::string text = std::signbit(value) ? "-" : "";
  text += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) text += "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  return text;
}

TEST(FixedForm, AgreesWithExactRoundingAwayFromHalfwayPoints) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> magnitude(-3.0, 3.0);  // 10^-3 .. 10^3
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    long double value = powl(10.0L, static_cast<long double>(magnitude(random)));
    value = ldexpl(static_cast<long double>(bits | (1ull << 63)), -63) * value;  // random low bits
    if (value >= 1000.0L) continue;
    if (bits & 1) value = -value;
    const Precision precision = (bits & 2) ? kDouble : kExtended;
    value = stored(value, precision);
    const int decimals = static_cast<int>(bits >> 60) % 6;
    bool clear = false;
    const std::string expected = exactlyRounded(value, decimals, clear);
    if (!clear) continue;
    ASSERT_EQ(fixedText(value, 0, decimals, precision), expected)
        << "value " << static_cast<double>(value) << " decimals " << decimals;
    compared += 1;
  }
  EXPECT_GT(compared, 15000);
}

}  // namespace
