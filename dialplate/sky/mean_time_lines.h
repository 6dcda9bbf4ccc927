// Mean-time lines: the figure eights the nodus's shadow traces at a fixed time of the zone's
// clock through a year, from the solar ephemeris.
//
// Contract.
//
// meanTimeMinutesOf
//   Given:    set (plate_request.h), stepMinutes (a divisor of 60)
//   Returned: the clock times whose curves are traced, in minutes from noon
//             of the zone's standard time, from the earliest on: hours
//             every step from -720 (midnight) to 720 - step; noon 0 alone;
//             none nothing.
//
// traceMeanTimeCurve
//   Given:    sky (sun_over_plate.h), nodus (foot in mm, drawing axes from
//             the dial centre; height in mm), face (the dial's face, a box
//             in the same axes, date_lines.h), year (correction_year.h: its
//             year, days, zoneStartHours and longitudeMinutes), minutes
//             (the clock time, from noon of the zone's standard time)
//   Returned: the curve's pieces, in the order of their days: points on the
//             plate (mm, drawing axes from the dial centre) where the
//             nodus's shadow falls at that clock time, each with its day of
//             the year (0 for 1 January at that clock time, 1 for 2 January
//             ..., fractional between them), and its half: 1 for the days
//             from 1 January to 1 July, 2 from 1 July to 31 December (1 July
//             ends the first and begins the second, so the halves meet).
//             The curve is drawn wherever the shadow falls on the face
//             while the sun lights the plate (lightsTheFace: above the
//             horizon and in front of the plate).  A piece ends where the
//             sun stops lighting the plate, found to within kEdgeDays, or
//             where the shadow leaves the face: there on the face's border
//             exactly, where the chord between the samples within
//             kEdgeDays either side of the crossing meets it, so that no
//             point lies off the face.  No two neighbours more than
//             kMaxPointGap apart (nor closer than 0.01 mm: of two so close,
//             the later is kept), no chord's middle more than kMaxChordSag
//             from the curve (date_lines.h).  No piece shorter than
//             kShortestPiece.  False, with no piece, when the year holds
//             no sun for the figure eights (computeCorrectionYear with
//             dial.meanTime none).
//   Example:  latitude 40, longitude 122, meridian 120, a level plate, a
//             100 mm nodus, a face 300 mm each way of FOOT, 2027, noon: one
//             piece of each half (the noon sun stands over 26 degrees high
//             all year, its shadow under 200 mm out).  On 1 January
//             (E = -3.60 minutes, declination -22.97) H is (8 + 3.60) / 4 =
//             2.90 degrees, the sun 27.0 degrees high and 3.0 degrees east
//             of south: the shadow falls 196.5 mm from FOOT, 10.3 mm west
//             of the meridian; on 3 November (E = +16.44) H is -2.11, the
//             sun west of south, the shadow 6.2 mm east of it, 144.0 mm out.
//
// sunLightsAtClockTime
//   Given:    sky, year, minutes as for traceMeanTimeCurve
//   Returned: whether the sun lights the plate at that clock time on any
//             day of the year (at the day's own instant): false for noon on
//             a wall facing north, at latitude 50.
//
// Frames and units as date_lines.h: points in mm, drawing axes (x right, y
// up the page) from the dial centre; the nodus height mm over its foot.
//
// Method.  At day u (a whole day at that clock time, or a fraction between
// two) the instant is 0:00 of the zone's clock on 1 January plus u days
// plus the clock time; the sun's apparent declination d and the equation
// of time E (minutes) there are the cubic through the year's four steps
// of the ephemeris's sun around it (correction_year.h, every
// kSunStepHours).  The sun's hour angle at that clock time is
// H = (L - E - M) / 4 degrees, positive before noon, with L the longitude
// term 4 (longitude - meridian) (longitudeMinutes) and M the clock time's
// minutes from noon: apparent solar time is the clock's plus E less L.
// The shadow is the nodus's gnomonic projection of the sun at (H, d) onto
// the plate, as for the date lines.  Every day of the year is a sample;
// then, in rounds, each interval between lit neighbours is halved where
// its chord is too long or sags too far, and each between a lit and an
// unlit sample, or one on the face and one off it, is halved toward the
// edge; so is an interval between two lit samples off the face whose
// chord crosses it, so that no piece of the curve on the face is stepped
// over.  (The curve between two days is the shadow of the sun's
// declination and equation of time between them at the same clock time:
// the analemma of that hour;
// A. E. Waugh, Sundials: Their Theory and Construction, Dover, 1973, on
// the mean-time noon mark.)
// Accuracy.  Each point is the shadow of the ephemeris's sun: between the
// steps the cubic stays within 0.00003 degrees of declination and 0.017 s
// of the equation of time of apparentSunOfDate (measured at instants
// through 1961, 2027 and 2099), the run's own interpolation (sun_place.h)
// nearly all of it.  A nodus 100 mm high over a point 300 mm from FOOT
// moves its shadow by under 0.01 mm for that.  The polyline between
// points is within kMaxChordSag of the curve; a piece's end where the sun
// leaves the plate within kEdgeDays of it, and one at the face's border
// on the chord of two samples kEdgeDays apart (the shadow moves by under
// 0.05 mm in kEdgeDays at the steepest on the face).  Against PyEphem's
// sun (topocentric, its parallax 8.8 arcseconds) the drawn points lie
// within 0.048 mm of the shadow at their days (the most where a sun 11
// degrees high casts a long shadow on the face, which the parallax
// lengthens most), and every lit day's shadow on the face within 0.028 mm
// of its drawn curve (measured over the tests' level plates and walls in
// both hemispheres, 1961..2100).
// Valid range.  Every plate of sun_over_plate.h; clock times within
// -720..720 minutes; the years 1960..2100, whose days the ephemeris
// serves, but for an instant within a step of one more than half a day
// outside them (1 January 1960 or 31 December 2100 at a clock time far
// from noon, in a zone far from Greenwich): it has no sample.
#pragma once

#include <vector>

#include "correction_year.h"
#include "date_lines.h"

// Days: the face's edge is found to within this (about a second).
constexpr long double kEdgeDays = 1e-5L;

struct MeanTimePiece {
  int half;                         // 1: January to June; 2: July to December
  std::vector<PlateVector> points;  // mm, drawing axes from the dial centre
  std::vector<long double> days;    // the day of the year of each point, 0 for 1 January
};

std::vector<int> meanTimeMinutesOf(MeanTimeSet set, int stepMinutes);

bool sunLightsAtClockTime(const PlateSky& sky, const CorrectionYear& year, int minutes);

bool traceMeanTimeCurve(const PlateSky& sky, const Nodus& nodus, const FaceBounds& face,
                        const CorrectionYear& year, int minutes,
                        std::vector<MeanTimePiece>& pieces);
