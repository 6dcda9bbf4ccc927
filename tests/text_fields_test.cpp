// The field-width rule and the decimal digits every writer shares.
#include "text_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BlanksCase {
  int length;
  int width;
  int blanks;
};

TEST(FieldBlanks, AWidthIsAMinimumCappedAtTheLongestText) {
  const BlanksCase rows[] = {
      {2, 6, 4},
      {7, 6, 0},
      {0, 0, 0},
      {3, 3, 0},
      {1, -5, 0},
      {1, 255, 254},
      {1, 256, 254},
      {1, 300, 254},
      {0, 300, 255},
      // beyond the cap a text is never cut: no blanks, whatever its length
      {255, 300, 0},
      {254, 100000, 1},
  };
  for (const BlanksCase& row : rows) {
    EXPECT_EQ(fieldBlanks(row.length, row.width), row.blanks)
        << "length " << row.length << ", width " << row.width;
  }
}

std::string digitsOf(std::uint32_t magnitude, int minimumDigits) {
  char out[kMaxTextLength];
  return std::string(out, static_cast<std::size_t>(decimalDigits(magnitude, minimumDigits, out)));
}

TEST(DecimalDigits, MostSignificantFirstZeroFilledInFront) {
  EXPECT_EQ(digitsOf(7, 3), "007");
  EXPECT_EQ(digitsOf(0, 0), "0");
  EXPECT_EQ(digitsOf(0, 1), "0");
  EXPECT_EQ(digitsOf(120, 1), "120");
  EXPECT_EQ(digitsOf(2147483648u, 0), "2147483648");
  EXPECT_EQ(digitsOf(4294967295u, 12), "004294967295");
}

}  // namespace
