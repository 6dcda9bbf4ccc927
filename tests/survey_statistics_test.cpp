// The readings together: circular means across the seam, sample deviations and the outlier rule.
#include "survey_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks the averaging of wall declinations, in degrees, against worked values. The first two
// tests call circularMean and sampleDeviation directly with plain arrays. The table of surveys
// then goes through readingsOf into summarizeSurvey, which marks outliers in the readings it is
// given and fills a result with the mean and spread of those kept. Directions are compared by the
// remainder of their difference over 360, so two names for one direction agree.
constexpr double kTolerance = 1e-9;

TEST(SurveyStatistics, CircularMeansAverageDirections) {
  const struct {
    std::vector<double> declinations;
    double mean;
  } rows[] = {
      {{42.0}, 42.0},
      {{10.0, 20.0}, 15.0},
      {{-10.0, 10.0}, 0.0},
      {{179.0, -179.0}, 180.0},  // across the seam at due north, not 0
      {{170.0, -170.0, 180.0}, 180.0},
      {{-90.0, 0.0, 90.0}, 0.0},
      {{-100.0, -80.0}, -90.0},
  };
  for (const auto& row : rows) {
    const double mean =
        circularMean(row.declinations.data(), static_cast<int>(row.declinations.size()));
    // The remainder brings the difference to the nearest turn: a mean of -179.9999999999 against
    // 180 differs by almost nothing here, not by 360.
    EXPECT_NEAR(std::remainder(mean - row.mean, 360.0), 0.0, kTolerance) << row.mean;
    // The lower end is excluded and the upper one included, so due north has to come out as 180.
    // The remainder above would accept exactly -180 as well.
    EXPECT_GT(mean, -180.0);
    EXPECT_LE(mean, 180.0);
  }
}

TEST(SurveyStatistics, SampleDeviationsWrapTheirDifferences) {
  const std::vector<double> four = {1.0, 2.0, 3.0, 4.0};
  // The squares about 2.5 are 2.25, 0.25, 0.25 and 2.25, in all 5, and the divisor is one less
  // than the count, 3.
  EXPECT_NEAR(sampleDeviation(four.data(), 4, 2.5), std::sqrt(5.0 / 3.0), kTolerance);
  const std::vector<double> seam = {179.0, -179.0};
  // About 180 the second reading differs by -359, which wraps to 1. The squares 1 and 1 over a
  // divisor of 1 give the root of 2; unwrapped, the 359 would swamp the result.
  EXPECT_NEAR(sampleDeviation(seam.data(), 2, 180.0), std::sqrt(2.0), kTolerance);
  const std::vector<double> same = {30.0, 30.0, 30.0};
  EXPECT_EQ(sampleDeviation(same.data(), 3, 30.0), 0.0);
}

// Sets just the line and the declination; the braces zero the other fields, so no reading starts
// out marked. Lines count from 1, whereas the expected outlier positions count from 0.
Readings readingsOf(const std::vector<double>& declinations) {
  Readings readings;
  int line = 1;
  for (const double declination : declinations) {
    Reading reading{};
    reading.line = line++;
    reading.declination = declination;
    readings.push_back(reading);
  }
  return readings;
}

// One survey and what it must give. The declination and spread are those of the readings kept,
// after the outliers are dropped.
struct SurveyRow {
  const char* what;
  std::vector<double> declinations;
  // In ascending order, since the test collects the marked positions from front to back and
  // compares the lists whole.
  std::vector<int> outliers;  // their positions
  double declination;
  double spread;  // negative: none
  // In degrees, and used for both the declination and the spread; rows with rounded expected
  // values need a wider one.
  double tolerance;
};

// The rows come in pairs about a limit. For 2.62 the others, 0 and 1, have mean 0.5 and deviation
// 0.7071, so it lies 2.12 away against a limit of 2.1213 and stays. At 2.63 the distance is 2.13,
// the reading goes, and the result falls back to 0.5 and 0.7071.
const SurveyRow kSurveyRows[] = {
    {"one wrong among five: 4.99 from the others, whose deviation is 0.085",
     {20.0, 20.1, 19.9, 20.05, 25.0},
     {4},
     20.0125,
     std::sqrt(0.021875 / 3.0),
     1e-6},
    {"three in a row: none more than 2.12 from the others",
     {20.0, 21.0, 22.0},
     {},
     21.0,
     1.0,
     1e-9},
    {"just within three deviations: 2.12 from 0 and 1, whose deviation is 0.7071",
     {0.0, 1.0, 2.62},
     {},
     1.20667,
     1.32217,
     2e-3},
    {"just beyond three deviations: 2.13 from 0 and 1",
     {0.0, 1.0, 2.63},
     {2},
     0.5,
     std::sqrt(0.5),
     1e-9},
    {"two readings: a spread, but neither held against the other",
     {20.0, 30.0},
     {},
     25.0,
     std::sqrt(50.0),
     1e-9},
    {"one reading", {42.0}, {}, 42.0, -1.0, 1e-12},
    {"all alike: no deviation, and none beyond three of it",
     {30.0, 30.0, 30.0},
     {},
     30.0,
     0.0,
     1e-12},
    // The others' deviation is taken as at least the board's 0.1 degree, so
    // that three of it, 0.3, is the least distance that marks a reading.
    {"two alike and one 0.11 away: the others' deviation 0 taken as 0.1",
     {20.0, 20.0, 20.11},
     {},
     20.11 / 3.0 + 40.0 / 3.0,
     std::sqrt((2.0 * (0.11 / 3.0) * (0.11 / 3.0) + (0.22 / 3.0) * (0.22 / 3.0)) / 2.0),
     1e-6},
    {"four alike and one 0.29 away: within 0.3",
     {30.0, 30.0, 30.0, 30.0, 30.29},
     {},
     30.058,
     std::sqrt((4.0 * 0.058 * 0.058 + 0.232 * 0.232) / 4.0),
     1e-6},
    {"four alike and one 0.31 away: beyond 0.3",
     {30.0, 30.0, 30.0, 30.0, 30.31},
     {4},
     30.0,
     0.0,
     1e-9},
    {"read to the tenth: -64.8 lies 0.225 from the others, whose deviation is 0.05",
     {-65.0, -65.1, -65.0, -65.0, -64.8},
     {},
     -64.98,
     0.1095445,
     1e-6},
    {"above the floor the deviation decides: 11.15 lies 0.9 from 10 and 10.5, within 3 x 0.354",
     {10.0, 10.5, 11.15},
     {},
     10.55,
     0.5766281,
     1e-6},
    {"a north wall read across the seam, one wrong",
     {179.9, -179.9, 180.0, 179.95, -170.0},
     {4},
     179.9875,
     std::sqrt((0.0875 * 0.0875 + 0.1125 * 0.1125 + 0.0125 * 0.0125 + 0.0375 * 0.0375) / 3.0),
     1e-6},
    {"two wrong either side, both left out in the one pass",
     {-40.0, -40.1, -39.9, -40.05, -39.95, -40.02, -39.98, -40.03, -39.97, -40.0, -30.0, -50.0},
     {10, 11},
     -40.0,
     std::sqrt(0.0276 / 9.0),
     1e-6},
};

TEST(SurveyStatistics, OutliersAreHeldAgainstTheOthersAndLeftOut) {
  for (const SurveyRow& row : kSurveyRows) {
    // A fresh list for each row, not const, because summarizeSurvey writes its marks into it.
    Readings readings = readingsOf(row.declinations);
    SurveyResult result{};
    ASSERT_TRUE(summarizeSurvey(readings, result)) << row.what;
    std::vector<int> outliers;
    for (size_t i = 0; i < readings.size(); ++i) {
      if (readings[i].outlier) outliers.push_back(static_cast<int>(i));
    }
    // In the last row -30 is held against eleven others that include -50: their mean is about
    // -40.91 and their deviation 3.02, so its distance of 10.91 still exceeds 9.05. The same holds
    // for -50 by symmetry, so neither wrong reading hides the other.
    EXPECT_EQ(outliers, row.outliers) << row.what;
    EXPECT_EQ(result.outliers, static_cast<int>(row.outliers.size())) << row.what;
    EXPECT_EQ(result.kept, static_cast<int>(readings.size() - row.outliers.size())) << row.what;
    // A deviation of the others needs at least two of them, hence three readings.
    EXPECT_EQ(result.outliersTested, readings.size() >= 3) << row.what;
    EXPECT_NEAR(std::remainder(result.declination - row.declination, 360.0), 0.0, row.tolerance)
        << row.what;
    // A spread of zero still counts as one: three equal readings have it, while a single reading
    // has none.
    EXPECT_EQ(result.hasSpread, row.spread >= 0.0) << row.what;
    if (row.spread >= 0.0) {
      EXPECT_NEAR(result.spread, row.spread, row.tolerance) << row.what;
    }
  }
}

}  // namespace
