// The number syntax: which texts are accepted, and the values they give.
#include "number_syntax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fault_traps.h"

namespace {

bool parse(const std::string& text, long double& value) {
  return parseNumber(text.data(), static_cast<int>(text.size()), value);
}

struct Accepted {
  const char* text;
  long double value;
};

TEST(NumberSyntax, AcceptedTextsAndTheirValues) {
  const Accepted rows[] = {
      {"40", 40.0L},
      {"40.5", 40.5L},
      {".5", 0.5L},
      {"5.", 5.0L},
      {"+7", 7.0L},
      {"-7", -7.0L},
      {"1E2", 100.0L},
      {"1e+2", 100.0L},
      {"2.5e-1", 0.25L},
      {"0.1", 0.1L},
      {"123.456", 123.456L},
      {"1e-2", 0.01L},
      {"007", 7.0L},
      {"-.5e1", -5.0L},
      {"5.E0", 5.0L},
      {"0e0", 0.0L},
      {"12345678901234567890", 12345678901234567890.0L},
      {"1e4932", 1e4932L},  // just inside the range
  };
  for (const Accepted& row : rows) {
    long double value = -1.0L;
    ASSERT_TRUE(parse(row.text, value)) << row.text;
    EXPECT_EQ(value, row.value) << row.text;
    EXPECT_EQ(std::signbit(value), std::signbit(row.value)) << row.text;
  }
}

TEST(NumberSyntax, MinusZeroIsANegativeZero) {
  for (const char* text : {"-0", "-0.0", "-.0e5", "-0e-3"}) {
    long double value = 1.0L;
    ASSERT_TRUE(parse(text, value)) << text;
    EXPECT_EQ(value, 0.0L) << text;
    EXPECT_TRUE(std::signbit(value)) << text;
  }
  long double value = -1.0L;
  ASSERT_TRUE(parse("+0", value));
  EXPECT_FALSE(std::signbit(value));
}

TEST(NumberSyntax, ValueIsBuiltStepByStep) {
  // Short texts whose steps round more than once and so miss the correctly
  // rounded value (strtold's) by a unit in the last place: a reader that
  // converted in one rounding would fail these rows.  Bits from an
  // exact-rational emulation of the steps.
  const struct {
    const char* text;
    long double steps;    // the value the steps give
    long double nearest;  // the correctly rounded value
  } rows[] = {
      // 10^30 formed by 30 products, rounded from 10^20 on
      {"1e30", 0xC9F2C9CD04674EDEp36L, 0xC9F2C9CD04674EDFp36L},
      // 25 / 10, then divided by 10^30 formed by products
      {"2.5e-30", 0xCAD2F7F5359A3B3Fp-162L, 0xCAD2F7F5359A3B3Ep-162L},
      // 987654321 / 10^8, then divided by 10^21
      {"9.87654321e-21", 0xBA90084A1589EDF0p-130L, 0xBA90084A1589EDF1p-130L},
  };
  for (const auto& row : rows) {
    long double value = 0.0L;
    ASSERT_TRUE(parse(row.text, value)) << row.text;
    EXPECT_EQ(value, row.steps) << row.text;
    EXPECT_EQ(strtold(row.text, nullptr), row.nearest) << row.text;
  }
  // One division by 10^k for the point: 0.3 is 3 / 10 rounded once.
  long double value = 0.0L;
  ASSERT_TRUE(parse("0.3", value));
  EXPECT_EQ(value, 3.0L / 10.0L);
}

TEST(NumberSyntax, LongTextsFollowEveryRoundingStep) {
  // Expected bits from an exact-rational emulation of the steps, each
  // rounded to 64 bits.  Where the steps round more than once the value can
  // miss the correctly rounded one by a unit in the last place; those rows
  // are the hard ones.
  const Accepted rows[] = {
      {"1234567890123456789012", 0x85DA247617B04074p7L},
      {"0.12345678901234567890123456789", 0xFCD6E9BA37B2F8E1p-67L},  // nearest: ...E2
      {"1e-30", 0xA2425FF75E14FC32p-163L},
      {"1e30", 0xC9F2C9CD04674EDEp36L},                               // nearest: ...DF
      {"123456789012345678901234567890e-10", 0xAB54A98CEB1F0AD1p0L},  // nearest: ...D2
      {"-98765432109876543210.5e3", -0xA750ADAD31F8F2FEp13L},
  };
  for (const Accepted& row : rows) {
    long double value = 0.0L;
    ASSERT_TRUE(parse(row.text, value)) << row.text;
    EXPECT_EQ(value, row.value) << row.text;
  }
}

TEST(NumberSyntax, RejectedTexts) {
  const char* rows[] = {"",    "40,5", "40.5.1", "1e", "abc",   "+",    "$1F", ".",     "-",
                        "1e+", "0x10", "1.5f",   "e5", "1e5.5", "--1",  "+-1", "1 ",    " 1",
                        "inf", "nan",  "1e-",    "E",  "+.",    "1.2.", "4O",  "1e2e3", "١"};
  for (const char* text : rows) {
    long double value = 0.0L;
    EXPECT_FALSE(parse(text, value)) << "'" << text << "'";
  }
  long double value = 0.0L;
  EXPECT_FALSE(
      parseNumber("4\0"
                  "0",
                  3, value))
      << "a NUL byte inside the text";
}

TEST(NumberSyntax, LongExponentsDoNotHang) {
  // Without traps the overflow gives infinity; the count never wraps around.
  long double value = 0.0L;
  ASSERT_TRUE(parse("1e999999999999", value));
  EXPECT_TRUE(std::isinf(value));
  ASSERT_TRUE(parse("1e4294967296", value));  // 2^32: wrapping would give 1
  EXPECT_TRUE(std::isinf(value));
  ASSERT_TRUE(parse("1e-999999999999", value));
  EXPECT_EQ(value, 0.0L);
}

using NumberSyntaxDeathTest = testing::Test;

TEST(NumberSyntaxDeathTest, OverflowEndsTheRunWhenTrapsAreArmed) {
  for (const char* text : {"1e5000", "1e-5000", "0e999999999999", "9e4932"}) {
    EXPECT_EXIT(
        {
          armFaultTraps();
          long double value = 0.0L;
          parse(text, value);
          // the fault is found at the next floating-point step at the latest
          value = value * 1.0L;
        },
        testing::ExitedWithCode(217), "")
        << text;
  }
}

}  // namespace
