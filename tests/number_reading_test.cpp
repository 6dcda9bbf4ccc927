// Number texts: the syntax, the range as typed, the overflow, and the words of each refusal.
#include "number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks how number texts are read within whole-number bounds, and in which order the reasons for
// refusal apply: syntax first, then range, then overflow. Each table row goes through expectRows,
// which calls readNumberWithin and compares both the result and the value left behind. Unbounded
// readNumber and the wording of the refusals are tested directly.
struct Row {
  std::string text;
  long long low, high;
  NumberRead read;
  long double value;  // with read
};

void expectRows(const Row* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Row& row = rows[i];
    // No row expects -7, so finding it afterwards proves that a refused text left the caller's
    // value untouched.
    long double value = -7.0L;
    EXPECT_EQ(readNumberWithin(row.text, row.low, row.high, value), row.read) << row.text;
    // The comparison is exact, and the 0 in the refused rows is never used.
    EXPECT_EQ(value, row.read == NumberRead::read ? row.value : -7.0L) << row.text;
  }
}

// "1e5000x" would also be out of range, but its trailing letter makes it no number at all.
TEST(NumberReading, TheSyntaxDecidesFirst) {
  const Row rows[] = {
      {"40", -90, 90, NumberRead::read, 40.0L},
      {"-33.9", -90, 90, NumberRead::read, -33.9L},
      {".5", -90, 90, NumberRead::read, 0.5L},
      {"1.5e1", -90, 90, NumberRead::read, 15.0L},
      {"40,5", -90, 90, NumberRead::notANumber, 0},
      {"nan", -90, 90, NumberRead::notANumber, 0},
      {"inf", -90, 90, NumberRead::notANumber, 0},
      {"", -90, 90, NumberRead::notANumber, 0},
      {"1e", -90, 90, NumberRead::notANumber, 0},
      {" 40", -90, 90, NumberRead::notANumber, 0},
      {std::string("10\0x", 4), -90, 90, NumberRead::notANumber, 0},  // not "10"
      {"1e5000x", -180, 180, NumberRead::notANumber, 0},
  };
  expectRows(rows, sizeof rows / sizeof rows[0]);
}

// The range is the typed value's: each of these is the bound itself, or
// beyond it, only in its decimal digits.
TEST(NumberReading, TheRangeIsCheckedOnTheTypedValue) {
  // Near 90 an extended value moves in steps of about 7e-18, so a difference of 1e-22 vanishes
  // when the value is built. Checking the built value would accept 90.0000000000000000000001.
  const Row rows[] = {
      {"90", -90, 90, NumberRead::read, 90.0L},
      {"-9e1", -90, 90, NumberRead::read, -90.0L},
      {"90.0000000000000000000001", -90, 90, NumberRead::outOfRange, 0},
      {"-90.0000000000000000000001", -90, 90, NumberRead::outOfRange, 0},
      {"89.9999999999999999999999", -90, 90, NumberRead::read, 90.0L},  // stored as 90
      {"180.000001", -180, 180, NumberRead::outOfRange, 0},
      {"3.4e38", -180, 180, NumberRead::outOfRange, 0},
      {"10000", -1000, 10000, NumberRead::read, 10000.0L},
      {"-1000.1", -1000, 10000, NumberRead::outOfRange, 0},
  };
  expectRows(rows, sizeof rows / sizeof rows[0]);
}

// Building the value overflows; the range, when the typed value is out of
// it, is named first.
TEST(NumberReading, AnOverflowAfterTheRange) {
  // "1e-5000" lies within the bounds, so only the overflow is left to report.
  const Row rows[] = {
      {"1e5000", -180, 180, NumberRead::outOfRange, 0},
      {"-1e5000", -180, 180, NumberRead::outOfRange, 0},
      {"1e-5000", -180, 180, NumberRead::overflows, 0},
  };
  expectRows(rows, sizeof rows / sizeof rows[0]);
  long double value = 0.0L;
  // A tiny value that extended width can still hold must be read as positive, not flushed to zero.
  EXPECT_EQ(readNumberWithin("1e-4000", -180, 180, value), NumberRead::read);
  EXPECT_GT(value, 0.0L);
  // Without bounds there is no range to name first, so the same text that was outOfRange above now
  // overflows.
  EXPECT_EQ(readNumber("1e5000", value), NumberRead::overflows);
  EXPECT_EQ(readNumber("1e4000", value), NumberRead::read);
  EXPECT_EQ(readNumber("-0", value), NumberRead::read);
  // Negative zero compares equal to zero, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(value));
}

// The bounds appear only in the out-of-range words, as whole numbers joined by two dots.
TEST(NumberReading, TheWordsOfEachRefusal) {
  EXPECT_EQ(numberProblem(NumberRead::notANumber, -90, 90), "is not a number");
  EXPECT_EQ(numberProblem(NumberRead::outOfRange, -90, 90), "is beyond -90..90");
  EXPECT_EQ(numberProblem(NumberRead::outOfRange, -1000, 10000), "is beyond -1000..10000");
  EXPECT_EQ(numberProblem(NumberRead::overflows, -180, 180),
            "overflows the calculators' arithmetic as it is read");
  EXPECT_EQ(rangeText(0, 5000), "0..5000");
}

}  // namespace
