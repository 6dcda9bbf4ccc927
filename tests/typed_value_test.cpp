// Typed values: a number text's exact decimal value against whole bounds.
#include "typed_value.h"

#include <gtest/gtest.h>

namespace {

struct Comparison {
  const char* text;
  long long bound;
  int expected;
};

void expectComparisons(const Comparison* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(compareTypedValue(rows[i].text, rows[i].bound), rows[i].expected)
        << rows[i].text << " against " << rows[i].bound;
  }
}

TEST(TypedValue, TheSameValueWrittenOtherwise) {
  const Comparison rows[] = {
      {"90", 90, 0},    {"9e1", 90, 0},     {"900e-1", 90, 0},     {"0.9e2", 90, 0},
      {"90.", 90, 0},   {"+90", 90, 0},     {"000090.000", 90, 0}, {"-180.0", -180, 0},
      {"18e1", 180, 0}, {"1.8E+2", 180, 0}, {"-0", 0, 0},          {"0e5", 0, 0},
      {"0.000", 0, 0},  {".0", 0, 0},
  };
  expectComparisons(rows, sizeof rows / sizeof rows[0]);
}

// Each of these rounds to the bound itself at the calculators' extended
// width (64 bits of significand, about 19 digits): only the decimal text
// tells it from the bound.
TEST(TypedValue, BeyondTheExtendedWidth) {
  const Comparison rows[] = {
      {"90.0000000000000000000000001", 90, 1},      {"89.9999999999999999999999999", 90, -1},
      {"-180.0000000000000000000000001", -180, -1}, {"-179.9999999999999999999999999", -180, 1},
      {"179.9999999999999999999999999e0", 180, -1}, {"1.8000000000000000000000001e2", 180, 1},
      {"900.000000000000000000001e-1", 90, 1},      {"10000.0000000000000000001", 10000, 1},
      {"19.9999999999999999999999", 20, -1},
  };
  expectComparisons(rows, sizeof rows / sizeof rows[0]);
}

// Exponents beyond the extended range, both ways, and signs about zero.
TEST(TypedValue, ExtremesAndZero) {
  const Comparison rows[] = {
      {"1e-99999", 0, 1},
      {"-1e-99999", 0, -1},
      {"1e-99999", 1, -1},
      {"1e99999999999999999999", 180, 1},
      {"-1e99999999999999999999", -180, -1},
      {"-0.0000001", 0, -1},
      {".5", 0, 1},
      {".5", 1, -1},
      {"3.4e38", 180, 1},
      {"-3.4e38", -180, -1},
  };
  expectComparisons(rows, sizeof rows / sizeof rows[0]);
}

struct Whole {
  const char* text;
  bool whole;
  long long value;
};

TEST(TypedValue, WholeNumbers) {
  const Whole rows[] = {
      {"60", true, 60},
      {"6e1", true, 60},
      {"60.000", true, 60},
      {"600e-1", true, 60},
      {"-15", true, -15},
      {"0", true, 0},
      {"-0", true, 0},
      {"999999999999999999", true, 999999999999999999LL},
      {"60.5", false, 0},
      {"1e-1", false, 0},
      {"15.0000000000000000000001", false, 0},  // 15 at the extended width
      {"1e18", false, 0},                       // 19 digits: beyond the contract
  };
  for (const Whole& row : rows) {
    long long value = -1;
    EXPECT_EQ(typedWholeNumber(row.text, value), row.whole) << row.text;
    if (row.whole) {
      EXPECT_EQ(value, row.value) << row.text;
    }
  }
}

}  // namespace
