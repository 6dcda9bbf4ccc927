// plumbface's arcsine: its two formulas and its own argument check.
#include "arcsine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "angles.h"
#include "number_text.h"

namespace {

std::string degreesText(long double radians) {
  return formatFixed(radiansToDegrees(radians), 0, 2, Precision::extendedWidth).chars;
}

TEST(Arcsine, BothBranches) {
  const struct {
    long double x;
    const char* degrees;
  } rows[] = {{0.0L, "0.00"},    {0.25L, "14.48"},  {0.4999L, "29.99"},
              {0.5L, "30.00"},   {0.75L, "48.59"},  {1.0L, "90.00"},
              {-1.0L, "-90.00"}, {-0.5L, "-30.00"}, {-0.25L, "-14.48"}};
  for (const auto& row : rows)
    EXPECT_EQ(degreesText(arcsine(row.x)), row.degrees) << static_cast<double>(row.x);
}

using ArcsineDeathTest = testing::Test;

TEST(ArcsineDeathTest, ArgumentBeyondOneEndsTheRun) {
  // The report goes to standard output; it is sent to standard error here so
  // the death test can read it.  It has no chain of routines.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        arcsine(1.0000001L);
      },
      testing::ExitedWithCode(217),
      "An unhandled exception occurred at 0x[0-9A-F]{8} :\r\nInvalid argument\r\n  "
      "0x[0-9A-F]{8}\r\n\r\n$");
  EXPECT_EXIT(arcsine(-2.0L), testing::ExitedWithCode(217), "");
}

}  // namespace
