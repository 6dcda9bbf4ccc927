// Circular statistics of the readings, and the outliers left out.
#include "survey_statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "angles.h"
#include "wall_declination.h"

namespace {

// Averages declinations as directions and sets aside readings that lie far from the rest.
// summarizeSurvey sums the unit vectors once, uses the sums to hold each reading against the
// others, then runs circularMean and sampleDeviation over those kept. Differences pass through
// wrapHalfTurn, so that 179 and -179 lie 2 degrees apart, not 358. The declination of each reading
// must be set beforehand.
constexpr int kFewestTested = 3;  // so that the others have a deviation

struct UnitVector {
  long double sine;
  long double cosine;
};

UnitVector unitVectorOf(double degrees) {
  const long double radians = degreesToRadians(degrees);
  return {sine(radians), cosine(radians)};
}

double directionOf(long double sineSum, long double cosineSum) {
  return wrapHalfTurn(static_cast<double>(radiansToDegrees(std::atan2(sineSum, cosineSum))));
}

// The sample deviation about mean of the declinations but the one at `left`.
double deviationOfOthers(const std::vector<double>& declinations, int left, double mean) {
  long double squares = 0.0L;
  const int count = static_cast<int>(declinations.size());
  for (int j = 0; j < count; ++j) {
    if (j == left) continue;
    const long double difference = wrapHalfTurn(declinations[j] - mean);
    squares += difference * difference;
  }
  // One reading is left out and the mean takes one more degree of freedom, hence count - 2; with a
  // count of 2 this would divide by zero, which kFewestTested prevents.
  return static_cast<double>(squareRoot(squares / (count - 2)));
}

}  // namespace

double circularMean(const double* declinations, int count) {
  long double sineSum = 0.0L, cosineSum = 0.0L;
  for (int i = 0; i < count; ++i) {
    const UnitVector unit = unitVectorOf(declinations[i]);
    sineSum += unit.sine;
    cosineSum += unit.cosine;
  }
  return directionOf(sineSum, cosineSum);
}

double sampleDeviation(const double* declinations, int count, double mean) {
  long double squares = 0.0L;
  for (int i = 0; i < count; ++i) {
    const long double difference = wrapHalfTurn(declinations[i] - mean);
    squares += difference * difference;
  }
  return static_cast<double>(squareRoot(squares / (count - 1)));
}

bool summarizeSurvey(Readings& readings, SurveyResult& result) {
  const int count = static_cast<int>(readings.size());
  std::vector<double> declinations;
  std::vector<UnitVector> units;
  long double sineSum = 0.0L, cosineSum = 0.0L;
  for (const Reading& reading : readings) {
    declinations.push_back(reading.declination);
    units.push_back(unitVectorOf(reading.declination));
    sineSum += units.back().sine;
    cosineSum += units.back().cosine;
  }
  // 1. Each reading against the others: their mean from the sums less its
  //    own vector, their deviation about that mean, no less than the
  //    readings' resolution.
  std::vector<bool> outlier(static_cast<size_t>(count), false);
  int outliers = 0;
  if (count >= kFewestTested) {
    for (int i = 0; i < count; ++i) {
      // Taking one vector off the sums spares summing the others anew. For 0, 0, 90 the sums are
      // sine 1, cosine 2: without the 90 the mean is 0, and 90 exceeds 3 * 0.1; without one of the
      // zeros the mean is 45 and the deviation about 63.6, so that zero stays.
      const double mean = directionOf(sineSum - units[i].sine, cosineSum - units[i].cosine);
      const double deviation =
          std::max(deviationOfOthers(declinations, i, mean), kReadingResolution);
      outlier[i] = std::fabs(wrapHalfTurn(declinations[i] - mean)) > kOutlierDeviations * deviation;
      outliers += outlier[i];
    }
  }
  // Leaves before the result or a reading is written, and keeps circularMean from being given no
  // declinations.
  if (outliers == count) return false;
  // 2. The readings kept.
  std::vector<double> kept;
  for (int i = 0; i < count; ++i) {
    if (!outlier[i]) kept.push_back(declinations[i]);
  }
  const int keptCount = static_cast<int>(kept.size());
  result.declination = circularMean(kept.data(), keptCount);
  result.kept = keptCount;
  result.hasSpread = keptCount >= 2;
  result.spread =
      result.hasSpread ? sampleDeviation(kept.data(), keptCount, result.declination) : 0.0;
  result.outliers = outliers;
  result.outliersTested = count >= kFewestTested;
  for (int i = 0; i < count; ++i) readings[i].outlier = outlier[i];
  return true;
}
