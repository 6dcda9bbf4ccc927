// The sun's place against closed forms at the published instants of equinoxes and solstices.
//
// At an equinox the sun's apparent ecliptic longitude is 0 or 180 degrees,
// at a solstice 90 or 270; its ecliptic latitude stays under 1.2 arcsec.
// So its apparent right ascension is 0, 6, 12 or 18 hours and its
// declination 0 or plus or minus the true obliquity, and with Greenwich
// apparent sidereal time (IAU 1982 mean time and the largest nutation
// terms, Meeus, Astronomical Algorithms, ch. 12 and 22) the equation of time
// and the hour angle at any site follow, and from them the altitude and
// azimuth by the spherical triangle.  None of it is ERFA's method.  The
// instants are the US Naval Observatory's, to the minute: the half minute
// they may be off moves the declination by up to 0.00014 degrees and the
// right ascension by up to 0.075 s.
#include "sun_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "utc_instant.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kArcsecond = kDegree / 3600.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kTtMinusUtc2000s = 64.184;  // 32.184 s + 32 leap seconds, from 1999 to 2005
constexpr double kTtMinusUtc2020s = 69.184;  // 37 leap seconds, since 2017

// The sun's horizontal parallax at a mean distance: the topocentric sun
// stands lower than the geocentric by it times the cosine of the altitude.
constexpr double kSolarParallax = 8.794 * kArcsecond;

// Tolerances: the declination and the equation of time by the accuracy
// asked of the library and the instants' half minute; the altitude and
// azimuth by what these give the triangle.
constexpr double kDeclinationTolerance = 0.001;    // degrees
constexpr double kEquationTolerance = 0.2 / 60.0;  // minutes
constexpr double kSkyTolerance = 0.002;            // degrees

enum class Season { marchEquinox, juneSolstice, septemberEquinox, decemberSolstice };

struct Event {
  int year, month, day, hour, minute;
  Season season;
  double ttMinusUtc;
};

const Event kEvents[] = {
    {2000, 3, 20, 7, 35, Season::marchEquinox, kTtMinusUtc2000s},
    {2000, 6, 21, 1, 48, Season::juneSolstice, kTtMinusUtc2000s},
    {2000, 9, 22, 17, 28, Season::septemberEquinox, kTtMinusUtc2000s},
    {2000, 12, 21, 13, 37, Season::decemberSolstice, kTtMinusUtc2000s},
    {2024, 3, 20, 3, 6, Season::marchEquinox, kTtMinusUtc2020s},
    {2024, 6, 20, 20, 51, Season::juneSolstice, kTtMinusUtc2020s},
    {2024, 9, 22, 12, 44, Season::septemberEquinox, kTtMinusUtc2020s},
    {2024, 12, 21, 9, 20, Season::decemberSolstice, kTtMinusUtc2020s},
    {2025, 3, 20, 9, 1, Season::marchEquinox, kTtMinusUtc2020s},
    {2025, 6, 21, 2, 42, Season::juneSolstice, kTtMinusUtc2020s},
    {2025, 9, 22, 18, 19, Season::septemberEquinox, kTtMinusUtc2020s},
    {2025, 12, 21, 15, 3, Season::decemberSolstice, kTtMinusUtc2020s},
};

// The Julian Date of a Gregorian date at 0h (Meeus ch. 7).
double julianDate(int year, int month, int day) {
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int century = year / 100;
  const int b = 2 - century + century / 4;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

// Reduced into -pi..pi.
double wrapped(double angle) { return std::remainder(angle, 2.0 * kPi); }

struct Closed {
  double rightAscension;  // radians
  double declination;     // radians
  double greenwichSidereal;
  double utDays;  // the instant, Julian Date of UT
};

// The closed-form sun and sidereal time at an event.
Closed closedForm(const Event& event) {
  const double jd =
      julianDate(event.year, event.month, event.day) + (event.hour * 60.0 + event.minute) / 1440.0;
  const double t = (jd + event.ttMinusUtc / kSecondsPerDay - kJ2000) / kDaysPerCentury;
  const double node = (125.04452 - 1934.136261 * t) * kDegree;
  const double sunLongitude = (280.4665 + 36000.7698 * t) * kDegree;
  const double moonLongitude = (218.3165 + 481267.8813 * t) * kDegree;
  const double nutationLongitude =
      (-17.20 * std::sin(node) - 1.32 * std::sin(2 * sunLongitude) -
       0.23 * std::sin(2 * moonLongitude) + 0.21 * std::sin(2 * node)) *
      kArcsecond;
  const double nutationObliquity =
      (9.20 * std::cos(node) + 0.57 * std::cos(2 * sunLongitude) +
       0.10 * std::cos(2 * moonLongitude) - 0.09 * std::cos(2 * node)) *
      kArcsecond;
  const double obliquity = (84381.406 - 46.836769 * t) * kArcsecond + nutationObliquity;
  const double tu = (jd - kJ2000) / kDaysPerCentury;
  const double meanSiderealSeconds = 67310.54841 + (876600.0 * 3600.0 + 8640184.812866) * tu +
                                     0.093104 * tu * tu - 6.2e-6 * tu * tu * tu;
  Closed closed{};
  closed.greenwichSidereal = wrapped(meanSiderealSeconds / kSecondsPerDay * 2.0 * kPi +
                                     nutationLongitude * std::cos(obliquity));
  closed.utDays = jd;
  switch (event.season) {
    case Season::marchEquinox:
      closed = {0.0, 0.0, closed.greenwichSidereal, jd};
      break;
    case Season::juneSolstice:
      closed = {kPi / 2, obliquity, closed.greenwichSidereal, jd};
      break;
    case Season::septemberEquinox:
      closed = {kPi, 0.0, closed.greenwichSidereal, jd};
      break;
    case Season::decemberSolstice:
      closed = {3 * kPi / 2, -obliquity, closed.greenwichSidereal, jd};
      break;
  }
  return closed;
}

// The sun's Greenwich hour angle (radians, positive west).
double greenwichHourAngle(const Closed& closed) {
  return wrapped(closed.greenwichSidereal - closed.rightAscension);
}

UtcInstant instantOf(const Event& event) {
  UtcInstant instant{};
  EXPECT_EQ(
      utcInstantOf({event.year, event.month, event.day, event.hour, event.minute, 0.0, 0}, instant),
      InstantStatus::valid);
  return instant;
}

TEST(SunPlace, DeclinationAndEquationOfTimeAtEquinoxesAndSolstices) {
  for (const Event& event : kEvents) {
    const Closed closed = closedForm(event);
    SunOfDate sun{};
    ASSERT_TRUE(apparentSunOfDate(instantOf(event), sun)) << event.year << "-" << event.month;
    EXPECT_NEAR(sun.declination, closed.declination / kDegree, kDeclinationTolerance)
        << event.year << "-" << event.month;
    // Apparent solar time less mean solar time (UT), both at Greenwich.
    const double fractionOfDay = closed.utDays + 0.5 - std::floor(closed.utDays + 0.5);
    const double equation = wrapped(greenwichHourAngle(closed) + kPi - 2.0 * kPi * fractionOfDay) /
                            (2.0 * kPi) * 1440.0;
    EXPECT_NEAR(sun.equationOfTime, equation, kEquationTolerance)
        << event.year << "-" << event.month;
  }
}

// The sun at a site with a chosen local hour angle, from the spherical triangle.
struct SkyRow {
  const char* what;
  double latitude;
  double hourAngle;  // degrees, positive west (after noon); the longitude follows
  bool azimuthDefined;
};

const SkyRow kSkyRows[] = {
    {"the equator, morning", 0.0, -45.0, true},
    {"the equator, afternoon", 0.0, 60.0, true},
    {"the equator, near sunrise", 0.0, -85.0, true},
    {"the equator, two hours from noon", 0.0, 30.0, true},
    {"the north pole", 90.0, 10.0, false},
    {"the south pole", -90.0, -120.0, false},
    {"London, morning", 51.48, -50.0, true},
    {"Cape Town, afternoon", -33.92, 40.0, true},
    {"a southern noon", -33.92, 0.0, true},
    {"a northern noon", 40.0, 0.0, true},
    {"the arctic circle at midnight", 66.6, 180.0, true},
};

TEST(SunPlace, AltitudeAndAzimuthFollowTheSphericalTriangle) {
  for (const Event& event : kEvents) {
    const Closed closed = closedForm(event);
    for (const SkyRow& row : kSkyRows) {
      // Local hour angle = Greenwich hour angle + east longitude = GHA - west longitude.
      const double westLongitude =
          std::remainder(greenwichHourAngle(closed) / kDegree - row.hourAngle, 360.0);
      const double latitude = row.latitude * kDegree;
      const double hourAngle = row.hourAngle * kDegree;
      const double d = closed.declination;
      const double geocentric = std::asin(std::sin(latitude) * std::sin(d) +
                                          std::cos(latitude) * std::cos(d) * std::cos(hourAngle));
      const double altitude = (geocentric - kSolarParallax * std::cos(geocentric)) / kDegree;
      const double azimuth =
          std::atan2(-std::cos(d) * std::sin(hourAngle),
                     std::sin(d) * std::cos(latitude) -
                         std::cos(d) * std::cos(hourAngle) * std::sin(latitude)) /
          kDegree;
      SunInSky sun{};
      ASSERT_TRUE(topocentricSunOf(instantOf(event), {row.latitude, westLongitude, 0.0}, sun))
          << row.what;
      const std::string where = std::string(row.what) + " " + std::to_string(event.year) + "-" +
                                std::to_string(event.month);
      EXPECT_NEAR(sun.altitude, altitude, kSkyTolerance) << where;
      EXPECT_GE(sun.azimuth, 0.0) << where;
      EXPECT_LT(sun.azimuth, 360.0) << where;
      if (row.azimuthDefined) {
        EXPECT_NEAR(std::remainder(sun.azimuth - azimuth, 360.0), 0.0, kSkyTolerance) << where;
      }
    }
  }
}

TEST(SunPlace, TheEquationOfTimeHasTheSundialSign) {
  // Over 2024: the dial ahead of mean time by about 16.4 minutes in early
  // November and behind by about 14.2 in mid-February (apparent - mean).
  double most = -100.0, least = 100.0;
  int mostMonth = 0, mostDay = 0, leastMonth = 0, leastDay = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      UtcInstant instant{};
      if (utcInstantOfHours(2024, month, day, 12.0, instant) != InstantStatus::valid) continue;
      SunOfDate sun{};
      ASSERT_TRUE(apparentSunOfDate(instant, sun));
      if (sun.equationOfTime > most) most = sun.equationOfTime, mostMonth = month, mostDay = day;
      if (sun.equationOfTime < least) {
        least = sun.equationOfTime, leastMonth = month, leastDay = day;
      }
    }
  }
  EXPECT_NEAR(most, 16.4, 0.1);
  EXPECT_EQ(mostMonth, 11);
  EXPECT_LE(mostDay, 5);
  EXPECT_NEAR(least, -14.2, 0.1);
  EXPECT_EQ(leastMonth, 2);
  EXPECT_NEAR(leastDay, 11, 2);
}

TEST(SunPlace, InstantsOutsideTheYearsServedGiveNoPlace) {
  // Instants no function of utc_instant.h would make: the years, and the
  // half day either side of them, are checked again.
  const UtcInstant before{2436933.5, 0.5};  // 1959-12-31 12h
  const UtcInstant after{2488434.5, 0.5};   // 2101-01-01 12h
  SunOfDate date{99.0, 99.0};
  SunInSky sky{99.0, 99.0};
  EXPECT_FALSE(apparentSunOfDate(before, date));
  EXPECT_FALSE(apparentSunOfDate(after, date));
  EXPECT_FALSE(topocentricSunOf(before, {40.0, 75.0, 0.0}, sky));
  EXPECT_FALSE(topocentricSunOf(after, {40.0, 75.0, 0.0}, sky));
  EXPECT_EQ(date.declination, 99.0);
  EXPECT_EQ(sky.azimuth, 99.0);
  const UtcInstant last{2488433.5, 0.5};  // 2100-12-31 12h
  EXPECT_TRUE(apparentSunOfDate(last, date));
  EXPECT_TRUE(topocentricSunOf(last, {40.0, 75.0, 0.0}, sky));
}

TEST(SunPlace, TheHalfDayEitherSideOfTheYearsGivesTheSunOfDate) {
  // Noon on the clocks of zones 12 hours from Greenwich, on the first and
  // last days served, falls there.  Across each end of the years the sun of
  // date runs on without a step: two seconds apart it moves by some 2e-6
  // degrees and the equation of time by some 1e-5 minutes.
  struct Seam {
    const char* what;
    UtcInstant inside, outside;
  };
  const Seam seams[] = {
      {"the end of 2100", {2488433.5, 86399.0 / 86400.0}, {2488434.5, 1.0 / 86400.0}},
      {"the start of 1960", {2436934.5, 1.0 / 86400.0}, {2436933.5, 86399.0 / 86400.0}},
  };
  for (const Seam& seam : seams) {
    SunOfDate inside{}, outside{};
    ASSERT_TRUE(apparentSunOfDate(seam.inside, inside)) << seam.what;
    ASSERT_TRUE(apparentSunOfDate(seam.outside, outside)) << seam.what;
    EXPECT_NEAR(outside.declination, inside.declination, 1e-5) << seam.what;
    EXPECT_NEAR(outside.equationOfTime, inside.equationOfTime, 1e-4) << seam.what;
    // The sun in the sky keeps to the years themselves.
    SunInSky sky{99.0, 99.0};
    EXPECT_FALSE(topocentricSunOf(seam.outside, {40.0, 75.0, 0.0}, sky)) << seam.what;
    EXPECT_EQ(sky.azimuth, 99.0) << seam.what;
  }
}

// Every day of a year at one hour of UTC, 1 January first.
std::vector<UtcInstant> daysOfYear(int year, double hours) {
  std::vector<UtcInstant> instants;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      UtcInstant instant{};
      if (utcInstantOfHours(year, month, day, hours, instant) == InstantStatus::valid) {
        instants.push_back(instant);
      }
    }
  }
  return instants;
}

TEST(SunPlace, ARunOfDaysKeepsToTheSunOfEachInstant) {
  // The run's Earth, interpolated between the ephemeris's places 8 days
  // apart, against the ephemeris at each instant itself, over the years
  // served at several hours of the day (so the days fall at every phase of
  // the steps): within what sun_place.h states, a fifth of the chart's need.
  constexpr double kRunDeclination = 0.00004;   // degrees
  constexpr double kRunEquation = 0.02 / 60.0;  // minutes
  double worstDeclination = 0.0, worstEquation = 0.0;
  for (int year = 1960; year <= 2100; year += 10) {
    for (const double hours : {0.0, 8.5, 20.0}) {
      const std::vector<UtcInstant> instants = daysOfYear(year, hours);
      std::vector<SunOfDate> run(instants.size());
      ASSERT_TRUE(apparentSunOfDays(instants, run)) << year;
      for (std::size_t i = 0; i < instants.size(); ++i) {
        SunOfDate alone{};
        ASSERT_TRUE(apparentSunOfDate(instants[i], alone));
        worstDeclination =
            std::max(worstDeclination, std::abs(run[i].declination - alone.declination));
        worstEquation =
            std::max(worstEquation, std::abs(run[i].equationOfTime - alone.equationOfTime));
      }
    }
  }
  EXPECT_LE(worstDeclination, kRunDeclination);
  EXPECT_LE(worstEquation, kRunEquation);
}

TEST(SunPlace, ARunGivesEachInstantItsOwnSunInAnyOrder) {
  // The run's steps start at its earliest instant, wherever that stands, so
  // the same instants in reverse give the same suns; one instant alone is
  // the ephemeris's own place, exactly.
  const std::vector<UtcInstant> forward = daysOfYear(2026, 20.0);
  std::vector<UtcInstant> backward(forward.rbegin(), forward.rend());
  std::vector<SunOfDate> ahead(forward.size()), behind(backward.size());
  ASSERT_TRUE(apparentSunOfDays(forward, ahead));
  ASSERT_TRUE(apparentSunOfDays(backward, behind));
  for (std::size_t i = 0; i < forward.size(); ++i) {
    const SunOfDate& other = behind[forward.size() - 1 - i];
    EXPECT_EQ(ahead[i].declination, other.declination) << i;
    EXPECT_EQ(ahead[i].equationOfTime, other.equationOfTime) << i;
  }
  SunOfDate alone{}, single[1] = {};
  ASSERT_TRUE(apparentSunOfDate(forward[100], alone));
  ASSERT_TRUE(apparentSunOfDays({&forward[100], 1}, single));
  EXPECT_EQ(single[0].declination, alone.declination);
  EXPECT_EQ(single[0].equationOfTime, alone.equationOfTime);
  std::vector<SunOfDate> none;
  EXPECT_TRUE(apparentSunOfDays({}, none));
}

TEST(SunPlace, ARunIsRefusedWholeWithItsSunsUntouched) {
  struct Case {
    const char* what;
    std::vector<UtcInstant> instants;
    std::size_t suns;
  };
  std::vector<UtcInstant> twoYears = daysOfYear(2025, 12.0);
  const std::vector<UtcInstant> next = daysOfYear(2026, 12.0);
  twoYears.insert(twoYears.end(), next.begin(), next.end());
  std::vector<UtcInstant> pastTheYears = daysOfYear(2100, 12.0);
  pastTheYears.push_back({2488434.5, 0.5});  // 2101-01-01 12h
  // kLongestSunRun days and a second: the longest run is 400 days of TT.
  const UtcInstant first{2461041.5, 0.5};  // 2026-01-01 12h
  const std::vector<UtcInstant> justTooLong = {first,
                                               {first.dayNumber + 400.0, 0.5 + 1.0 / 86400.0}};
  const std::vector<UtcInstant> longest = {first, {first.dayNumber + 400.0, 0.5}};
  const Case cases[] = {
      {"two years", twoYears, twoYears.size()},
      {"a day past the years", pastTheYears, pastTheYears.size()},
      {"a second past the longest run", justTooLong, 2},
      {"fewer suns than instants", next, next.size() - 1},
  };
  for (const Case& row : cases) {
    std::vector<SunOfDate> suns(row.suns, SunOfDate{99.0, 99.0});
    EXPECT_FALSE(apparentSunOfDays(row.instants, suns)) << row.what;
    EXPECT_TRUE(std::all_of(suns.begin(), suns.end(), [](const SunOfDate& sun) {
      return sun.declination == 99.0 && sun.equationOfTime == 99.0;
    })) << row.what;
  }
  std::vector<SunOfDate> two(2);
  EXPECT_TRUE(apparentSunOfDays(longest, two));
}

TEST(SunPlace, HeightRaisesTheSunByItsParallaxAlone) {
  // 9 km up moves the horizon frame by nothing and the site by 0.14 % of the
  // Earth's radius: the sun's parallax (8.8 arcsec) changes by that share.
  const UtcInstant instant = instantOf(kEvents[5]);
  SunInSky low{}, high{};
  ASSERT_TRUE(topocentricSunOf(instant, {30.0, 50.0, 0.0}, low));
  ASSERT_TRUE(topocentricSunOf(instant, {30.0, 50.0, 9000.0}, high));
  EXPECT_NEAR(high.altitude, low.altitude, 0.00005);
  EXPECT_NEAR(high.azimuth, low.azimuth, 0.00005);
}

}  // namespace
