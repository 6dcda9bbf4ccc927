// Text and JSON writers of a survey: the same rounded values in two layouts.
#include "survey_text.h"

#include <cstdlib>
#include <cstring>

#include "number_text.h"
#include "text_fields.h"
#include "utc_text.h"

namespace {

constexpr int kDecimals = 2;
constexpr int kSiteDecimals = 6;
// Directions are compared as whole hundredths, the precision printed, so that 90 and 180 degrees
// can be tested with == and no tolerance.
constexpr long kHundredthsPerRightAngle = 9000;
constexpr long kHundredthsPerHalfTurn = 18000;
constexpr long double kHundredthsPerDegree = 100.0L;

// The columns of the reading lines, each as wide as its heading.
constexpr const char* kHeading = "line  time (UTC)            sun azimuth  altitude  declination\n";
// The widths must follow kHeading: "line" has 4 characters, "sun azimuth" 11, "altitude" 8 and
// "declination" 11. Change the heading and these change with it.
constexpr int kLineWidth = 4;
constexpr int kAzimuthWidth = 11;
constexpr int kAltitudeWidth = 8;
constexpr int kDeclinationWidth = 11;
constexpr const char* kGap = "  ";

// The fixed text of value, without leading blanks and without a minus on zero.
std::string fixedText(long double value, int decimals) {
  const NumberText text = formatFixed(value, 0, decimals, Precision::doubleWidth);
  std::string shown(text.chars, static_cast<size_t>(text.length));
  // A small negative value rounds to a signed zero: -0.004 gives "-0.00", which holds no other
  // digit and becomes "0.00". "-0.50" keeps its minus because of the 5.
  if (shown.find_first_not_of("-0.") == std::string::npos && shown[0] == '-') shown.erase(0, 1);
  return shown;
}

// The blanks go in front, so that the numbers of a column line up at the right.
std::string padded(const std::string& text, int width) {
  return std::string(static_cast<size_t>(fieldBlanks(static_cast<int>(text.size()), width)), ' ') +
         text;
}

// Rounding can reach the full circle: 359.996 becomes "360.00", which is north and is written
// "0.00". The test is on the text because the rounding happens only when the text is made.
std::string azimuthText(double azimuth) {
  const std::string text = fixedText(azimuth, kDecimals);
  return text == "360.00" ? "0.00" : text;
}

// The declination's text as whole hundredths of a degree, sign included.
long hundredthsOf(const std::string& text) {
  // With the point left out, "-12.34" reads as -1234. This relies on exactly two decimals, as
  // declinationText writes them; "12.3" would give 123.
  std::string digits;
  for (const char c : text) {
    if (c != '.') digits += c;
  }
  return strtol(digits.c_str(), nullptr, 10);
}

std::string hundredthsText(long hundredths) {
  return fixedText(static_cast<long double>(hundredths) / kHundredthsPerDegree, kDecimals);
}

// Repeats the site's texts as typed, not the stored doubles, so dialplate reads the same digits
// the user gave. Each meridian option that was given is repeated; with none, the word MERIDIAN
// marks the place the user has to fill in. The declination is the rounded one that the survey
// prints.
std::string dialplateCommand(const SurveySite& site, const SurveyResult& result) {
  std::string meridian;
  if (site.meridianText != nullptr) meridian += std::string(" --meridian ") + site.meridianText;
  if (site.zoneName != nullptr) meridian += std::string(" --zone ") + site.zoneName;
  if (site.utcOffsetText != nullptr) meridian += std::string(" --utc-offset ") + site.utcOffsetText;
  if (meridian.empty()) meridian = " --meridian MERIDIAN";
  return std::string("dialplate --dial vertical --latitude ") + site.latitudeText +
         " --longitude " + site.longitudeText + meridian + " --declination " +
         declinationText(result.declination);
}

std::string countOf(int count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string readingLine(const Reading& reading) {
  // The command line's reading has no line number; "--at" fills the column's four characters
  // exactly.
  const std::string line =
      reading.line == kCommandLineReading ? std::string("--at") : std::to_string(reading.line);
  // The time is not padded: a text such as "2026-12-24T22:00:00Z" takes the 20 characters the
  // heading leaves for it before the gap.
  std::string text = padded(line, kLineWidth) + kGap + utcText(reading.instant) + kGap;
  text += padded(azimuthText(reading.sunAzimuth), kAzimuthWidth) + kGap;
  text += padded(fixedText(reading.sunAltitude, kDecimals), kAltitudeWidth) + kGap;
  text += padded(declinationText(reading.declination), kDeclinationWidth);
  if (reading.outlier) text += "  outlier";
  return text + "\n";
}

// A JSON string of a text that holds no quote, backslash or control character.
std::string jsonString(const std::string& text) { return "\"" + text + "\""; }

std::string jsonReading(const Reading& reading) {
  // null and not 0, so that a program reading the JSON does not take the command line's reading
  // for a line of a file.
  const std::string line =
      reading.line == kCommandLineReading ? "null" : std::to_string(reading.line);
  return "    {\"line\": " + line + ", \"time\": " + jsonString(utcText(reading.instant)) +
         ", \"angle\": " + fixedText(reading.angle, kDecimals) +
         ", \"sun_azimuth\": " + azimuthText(reading.sunAzimuth) +
         ", \"sun_altitude\": " + fixedText(reading.sunAltitude, kDecimals) +
         ", \"declination\": " + declinationText(reading.declination) +
         ", \"outlier\": " + (reading.outlier ? "true" : "false") + "}";
}

}  // namespace

// The wall facing due north has two spellings, -180 and 180; only the positive one is written,
// also when rounding leads there, as -179.996 does. The table, the summary, the JSON and the
// dialplate command all take their declination from here.
std::string declinationText(double declination) {
  const std::string text = fixedText(declination, kDecimals);
  return text == "-180.00" ? "180.00" : text;
}

std::string facingOf(double declination) {
  // Works from the printed text and not from the double, so that the words agree with the number
  // beside them: 89.996 is printed as 90.00 and is "due W", not "S 90.00 W".
  const long hundredths = hundredthsOf(declinationText(declination));
  const long size = labs(hundredths);
  const char* side = hundredths > 0 ? "W" : "E";
  // The exact directions must be sorted out before the quarters: without these tests 180 would
  // come out as "N 0.00 W". For 0 the side chosen above means nothing and is not used.
  if (size == 0) return "due S";
  if (size == kHundredthsPerHalfTurn) return "due N";
  if (size == kHundredthsPerRightAngle) return std::string("due ") + side;
  if (size < kHundredthsPerRightAngle) return "S " + hundredthsText(size) + " " + side;
  // Beyond a right angle the angle is counted from north: 120.50 is 12050 hundredths, 18000 -
  // 12050 leaves 5950, and the wall faces "N 59.50 W".
  return "N " + hundredthsText(kHundredthsPerHalfTurn - size) + " " + side;
}

std::string surveyAsText(const SurveySite& site, const Readings& readings,
                         const SurveyResult& result) {
  std::string text = kHeading;
  // Outliers are listed too, marked at the end of their line, although the mean below leaves them
  // out.
  for (const Reading& reading : readings) text += readingLine(reading);
  // For the declinations 20, 20.1, 19.9, 20.05 and 25 the line reads "wall declination: 20.01
  // degrees (facing S 20.01 W), from 4 readings, spread 0.09, 1 outlier left out".
  text += "wall declination: " + declinationText(result.declination) + " degrees (facing " +
          facingOf(result.declination) + "), from " + countOf(result.kept, "reading");
  if (result.hasSpread) text += ", spread " + fixedText(result.spread, kDecimals);
  if (result.outliers > 0) text += ", " + countOf(result.outliers, "outlier") + " left out";
  text += "\n";
  if (!result.outliersTested) {
    text += "fewer than 3 readings: none could be held against the others\n";
  }
  return text + dialplateCommand(site, result) + "\n";
}

std::string surveyAsJson(const SurveySite& site, const Readings& readings,
                         const SurveyResult& result) {
  // The site's numbers are the stored values to six decimals, with longitude positive west, so
  // they may differ in digits and sign from the texts typed, which the "dialplate" member repeats.
  std::string text = "{\n  \"site\": {\"latitude\": " + fixedText(site.latitude, kSiteDecimals) +
                     ", \"longitude\": " + fixedText(site.longitude, kSiteDecimals) +
                     ", \"height\": " + fixedText(site.height, kDecimals) + "},\n";
  text += "  \"readings\": [\n";
  for (size_t i = 0; i < readings.size(); ++i) {
    // JSON allows no comma after the last element, so only readings with another one behind them
    // get it.
    text += jsonReading(readings[i]) + (i + 1 < readings.size() ? ",\n" : "\n");
  }
  text += "  ],\n";
  text += "  \"declination\": " + declinationText(result.declination) + ",\n";
  text += "  \"facing\": " + jsonString(facingOf(result.declination)) + ",\n";
  text += "  \"readings_kept\": " + std::to_string(result.kept) + ",\n";
  // A single kept reading has no spread, and null says so; a 0 would claim perfect agreement.
  text += "  \"spread\": " +
          (result.hasSpread ? fixedText(result.spread, kDecimals) : std::string("null")) + ",\n";
  text += "  \"outliers\": " + std::to_string(result.outliers) + ",\n";
  text +=
      std::string("  \"outliers_tested\": ") + (result.outliersTested ? "true" : "false") + ",\n";
  text += "  \"dialplate\": " + jsonString(dialplateCommand(site, result)) + "\n}\n";
  return text;
}
