// Survey warnings: the meridian, the spread, a clock an hour out, a low sun and a glancing shadow.
#include "survey_warnings.h"

#include <cmath>

#include "legal_meridian.h"
#include "number_text.h"
#include "reading_input.h"
#include "sun_sighting.h"
#include "survey_statistics.h"
#include "wall_declination.h"

namespace {

constexpr double kRightAngle = 90.0;
constexpr double kHoursPerDay = 24.0;
// The shifted readings must agree this many times better to be named.
constexpr double kFarBetter = 4.0;
constexpr int kDecimals = 2;

std::string fixed(double value) {
  const NumberText text = formatFixed(value, 0, kDecimals, Precision::doubleWidth);
  return std::string(text.chars, static_cast<std::size_t>(text.length));
}

// The sample deviation of every reading's declination about their mean.
double spreadOfAll(const Readings& readings) {
  // This takes in outliers too, unlike result.spread, which covers only the readings kept. The
  // circular mean keeps walls facing near due north, with declinations on both sides of 180, from
  // averaging to a false south.
  std::vector<double> declinations;
  for (const Reading& reading : readings) declinations.push_back(reading.declination);
  const int count = static_cast<int>(declinations.size());
  return sampleDeviation(declinations.data(), count, circularMean(declinations.data(), count));
}

// The readings again with every instant `hours` later; false when the sun
// cannot be placed at one of them or stands below the horizon there.
bool shiftedSpread(const SurveySite& site, const Readings& readings, int hours, double& spread) {
  // The shift works on a copy, because surveyWarnings still reads the caller's sun altitudes after
  // this trial.
  Readings shifted = readings;
  for (Reading& reading : shifted) {
    // The floor carries whole days either way and leaves the fraction in [0, 1): 0.98 with 1 hour
    // gives 1.0217, so a day more and 0.0217; 0.02 with -1 hour gives -0.0217, so a day less and
    // 0.9783.
    double fraction = reading.instant.dayFraction + hours / kHoursPerDay;
    const double days = std::floor(fraction);
    reading.instant.dayNumber += days;
    reading.instant.dayFraction = fraction - days;
  }
  Refusal refusal{};
  // The sun must be placed anew before the declinations are measured, since they are derived from
  // its azimuth. On failure spread is left unset.
  if (!sightSun(site, shifted, refusal)) return false;
  measureDeclinations(shifted);
  spread = spreadOfAll(shifted);
  return true;
}

std::string hourText(int hours) {
  const int size = hours < 0 ? -hours : hours;
  return std::to_string(size) + (size == 1 ? " hour " : " hours ") +
         (hours < 0 ? "earlier" : "later");
}

void addShiftWarning(const SurveySite& site, const Readings& readings,
                     std::vector<std::string>& warnings) {
  if (readings.size() < 3) return;
  const double spread = spreadOfAll(readings);
  // Written as a negation so that a NaN spread also ends here.
  if (!(spread > kLargestSpread)) return;
  int best = 0;
  // The bar starts at a quarter of the present spread and drops to each better shift found: from
  // 1.51 a shift must come below 0.3775, and after one of 0.03 the next must beat 0.03. On a tie
  // the earlier shift in the loop stays.
  double bestSpread = spread / kFarBetter;
  for (int hours = -kLargestShift; hours <= kLargestShift; ++hours) {
    double shifted = 0.0;
    // The order matters: shifted holds a result only once shiftedSpread has returned true.
    if (hours != 0 && shiftedSpread(site, readings, hours, shifted) && shifted < bestSpread) {
      best = hours;
      bestSpread = shifted;
    }
  }
  // Zero is skipped in the loop, so it can stand for no shift found.
  if (best == 0) return;
  warnings.push_back("the readings agree far better with every time " + hourText(best) +
                     " (spread " + fixed(bestSpread) + "\u00b0 against " + fixed(spread) +
                     "\u00b0): an hour's error in the clock or summer time?");
}

}  // namespace

std::vector<std::string> surveyWarnings(const SurveySite& site, bool hasMeridian, double meridian,
                                        const Readings& readings, const SurveyResult& result) {
  std::vector<std::string> warnings;
  if (hasMeridian) {
    const std::string far = farMeridianWarning(site.longitude, meridian);
    if (!far.empty()) warnings.push_back(far);
  }
  if (result.hasSpread && result.spread > kLargestSpread) {
    warnings.push_back("the readings spread " + fixed(result.spread) + "\u00b0 (more than " +
                       degreesText(kLargestSpread) +
                       "\u00b0): check the clock, the board's level and the angles");
  }
  addShiftWarning(site, readings, warnings);
  // Outliers are checked here as well, and one reading can give both warnings.
  for (const Reading& reading : readings) {
    const std::string place = placeOfReading(reading.line, "--at");
    if (reading.sunAltitude < kLowSun) {
      warnings.push_back(place + ": the sun is only " + fixed(reading.sunAltitude) +
                         "\u00b0 high (under " + degreesText(kLowSun) +
                         "\u00b0): a long, blurred shadow, turned by any tilt of the board");
    }
    // The size of the angle counts, not its side: 87.5 and -87.5 both exceed 90 - 5 = 85, while
    // exactly 85 gives no warning.
    if (std::fabs(reading.angle) > kRightAngle - kGlancing) {
      warnings.push_back(place + ": the angle " + fixed(reading.angle) + " is within " +
                         degreesText(kGlancing) +
                         "\u00b0 of 90: a glancing shadow, nearly along the wall, is hard to mark");
    }
  }
  return warnings;
}
