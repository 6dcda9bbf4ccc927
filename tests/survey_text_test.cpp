// The survey's texts: the facing, the rounding at the seams, and both layouts of the same values.
#include "survey_text.h"

#include <gtest/gtest.h>

#include "utc_instant.h"

namespace {

// Compares the survey's wording with exact strings, from single values up to whole outputs. The
// first tests cover facingOf and declinationText alone; the later ones hand the same two readings
// and a result made by hand to surveyAsText and surveyAsJson. Those writers take counts, spread
// and declination from the result as given, so no statistics are computed here. Many values sit
// where rounding to two decimals crosses a seam.
TEST(SurveyText, TheFacingIsABearingFromSouthOrNorth) {
  // Positive declinations turn west, negative ones east. Rounding comes before the choice of
  // words: 89.996 becomes 90.00 and so "due W", not "S 90.00 W". Past 90 the angle is taken from
  // north: 180 - 123.45 = 56.55.
  const struct {
    double declination;
    const char* facing;
  } rows[] = {
      {0.0, "due S"},        {0.004, "due S"},     {-0.004, "due S"},     {23.47, "S 23.47 W"},
      {-23.47, "S 23.47 E"}, {-0.5, "S 0.50 E"},   {90.0, "due W"},       {89.996, "due W"},
      {-90.0, "due E"},      {90.01, "N 89.99 W"}, {123.45, "N 56.55 W"}, {150.0, "N 30.00 W"},
      {-150.0, "N 30.00 E"}, {179.99, "N 0.01 W"}, {-179.99, "N 0.01 E"}, {179.996, "due N"},
      {-179.996, "due N"},   {180.0, "due N"},
  };
  for (const auto& row : rows) EXPECT_EQ(facingOf(row.declination), row.facing) << row.declination;
}

TEST(SurveyText, DeclinationsRoundIntoTheirRange) {
  EXPECT_EQ(declinationText(180.0), "180.00");
  EXPECT_EQ(declinationText(-179.996), "180.00");  // -180.00 is 180
  // Rounds to just short of the seam, so the sign stays.
  EXPECT_EQ(declinationText(-179.994), "-179.99");
  EXPECT_EQ(declinationText(-0.001), "0.00");  // never -0.00
  // The third decimal's 5 goes away from zero here, and the minus stays because the rounded value
  // is not zero.
  EXPECT_EQ(declinationText(-0.005), "-0.01");
  EXPECT_EQ(declinationText(23.47), "23.47");
}

UtcInstant instantOf(const CivilTime& time) {
  UtcInstant instant{};
  // EXPECT, because an ASSERT cannot be used in a function that returns a value; on failure the
  // test is marked failed and goes on.
  EXPECT_EQ(utcInstantOf(time, instant), InstantStatus::valid);
  return instant;
}

// Latitude and longitude are held as numbers and as texts: JSON's site shows 40.000000, the
// dialplate command repeats "40". The null meridian text makes the command show the word MERIDIAN.
// Tests share this object, so one that needs other values changes a copy.
SurveySite kSite = {40.0, 122.0, 15.0, "40", "122", nullptr};

// The first reading is ordinary: 11:32:10 at 60 minutes east is 10:32:10Z. The second sits on the
// edges: azimuth 359.997 rounds to 360.00 and shows as 0.00, altitude -0.0001 loses its minus,
// declination -179.9999 shows as 180.00, and 0.4 of a second is dropped.
Readings twoReadings() {
  return {
      {3, instantOf({2026, 12, 24, 11, 32, 10, 60}), 12.5, 215.974, 14.561, 23.474, false},
      {4, instantOf({2026, 12, 24, 11, 40, 0.4, 60}), -0.001, 359.997, -0.0001, -179.9999, true},
  };
}

TEST(SurveyText, TheTextHasALinePerReadingTheResultAndTheCommand) {
  const Readings readings = twoReadings();
  // One reading kept, no spread, one outlier, and no outlier test made.
  const SurveyResult result{23.474, 1, false, 0.0, 1, false};
  EXPECT_EQ(surveyAsText(kSite, readings, result),
            "line  time (UTC)            sun azimuth  altitude  declination\n"
            "   3  2026-12-24T10:32:10Z       215.97     14.56        23.47\n"
            "   4  2026-12-24T10:40:00Z         0.00      0.00       180.00  outlier\n"
            "wall declination: 23.47 degrees (facing S 23.47 W), from 1 reading, 1 outlier left "
            "out\n"
            "fewer than 3 readings: none could be held against the others\n"
            "dialplate --dial vertical --latitude 40 --longitude 122 --meridian MERIDIAN "
            "--declination 23.47\n");
}

TEST(SurveyText, TheResultLineOfSeveralReadingsGivesTheirSpread) {
  Readings readings = twoReadings();
  // One reading remains in the list while the result speaks of five: the count in the text must
  // come from the result.
  readings.resize(1);
  // This special line number is shown as "--at" in place of a number.
  readings[0].line = kCommandLineReading;
  const SurveyResult result{-150.0, 5, true, 0.1249, 2, true};
  SurveySite site = kSite;
  site.latitudeText = "-33.9";
  site.longitudeText = "-151.2";
  site.meridianText = "-150";
  const std::string text = surveyAsText(site, readings, result);
  EXPECT_NE(text.find("\n--at  2026-12-24T10:32:10Z "), std::string::npos) << text;
  // The result line and the command are sought as one string, so a note between them would fail
  // the search. The spread 0.1249 shows as 0.12, and the given meridian replaces the placeholder.
  EXPECT_NE(text.find("\nwall declination: -150.00 degrees (facing N 30.00 E), from 5 readings, "
                      "spread 0.12, 2 outliers left out\n"
                      "dialplate --dial vertical --latitude -33.9 --longitude -151.2 "
                      "--meridian -150 --declination -150.00\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("fewer than"), std::string::npos);
}

TEST(SurveyText, JsonCarriesTheSameValues) {
  const Readings readings = twoReadings();
  const SurveyResult result{23.474, 1, false, 0.0, 1, false};
  // The angle appears here though the text layout has no column for it. A missing spread is
  // written as null rather than 0.00, which would claim perfect agreement.
  EXPECT_EQ(surveyAsJson(kSite, readings, result),
            "{\n"
            "  \"site\": {\"latitude\": 40.000000, \"longitude\": 122.000000, \"height\": 15.00},\n"
            "  \"readings\": [\n"
            "    {\"line\": 3, \"time\": \"2026-12-24T10:32:10Z\", \"angle\": 12.50, "
            "\"sun_azimuth\": 215.97, \"sun_altitude\": 14.56, \"declination\": 23.47, "
            "\"outlier\": false},\n"
            "    {\"line\": 4, \"time\": \"2026-12-24T10:40:00Z\", \"angle\": 0.00, "
            "\"sun_azimuth\": 0.00, \"sun_altitude\": 0.00, \"declination\": 180.00, "
            "\"outlier\": true}\n"
            "  ],\n"
            "  \"declination\": 23.47,\n"
            "  \"facing\": \"S 23.47 W\",\n"
            "  \"readings_kept\": 1,\n"
            "  \"spread\": null,\n"
            "  \"outliers\": 1,\n"
            "  \"outliers_tested\": false,\n"
            "  \"dialplate\": \"dialplate --dial vertical --latitude 40 --longitude 122 "
            "--meridian MERIDIAN --declination 23.47\"\n"
            "}\n");
}

}  // namespace
