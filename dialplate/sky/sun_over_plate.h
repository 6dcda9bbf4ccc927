// The sun over a plate: its direction in the plate's axes, and when it stands above the horizon
// and in front of the plate.
//
// Contract, as the routines of an astronomy library state theirs.  Every
// geometric question of dialplate about the sun goes through here: which
// hour lines the sun reaches, on which side their shadows fall, where the
// style leans out, and the arcs on which the date curves are traced.
// Frames: the site's local frame is east, north, up (unit vectors, right
// handed); the plate's drawing axes are x to the right and y up the page,
// in the plate's plane, with its outward normal (the side the face looks
// to) the third axis.  Angles are in degrees: hour angles positive before
// noon (east), solar declinations positive north.
//
// plateSkyOf
//   Given:    dial      the plate: kind, and for a wall or a plane its
//                       declination (degrees, positive for a face turned
//                       from south toward west, -180..180), for a plane its
//                       reclination (degrees from upright, -90..90,
//                       positive leaning back)
//             site      latitude (degrees, positive north, -90..90, the
//                       calculators' stored width); longitude and meridian
//                       are not read
//   Returned: the sine and cosine of the latitude, and the plate's axes in
//             the local frame: its outward normal, and the drawing's right
//             and up directions.  A horizontal plate is seen from above
//             with the elevated pole up the page (north for a latitude
//             above 0, south below); a wall from in front, the zenith up
//             the page.
//             A plane of declination D and reclination R is that wall
//             tilted about its level right-hand direction, its top away
//             from the face by R: normal (-sin D cos R, -cos D cos R,
//             sin R), right (cos D, -sin D, 0), up (sin D sin R, cos D
//             sin R, cos R), up the page the way up its slope.
//   Example:  a south wall (declination 0): normal (0, -1, 0), right
//             (1, 0, 0), up (0, 0, 1).  A plane facing due south reclining
//             90: normal (0, 0, 1), right (1, 0, 0), up (0, 1, 0).
//
// sunOver
//   Given:    hourAngle         degrees, positive before noon (east)
//             solarDeclination  degrees, positive north
//   Returned: the sun's unit direction in the plate's axes: its part along
//             the plate (drawing axes, x right, y up), the sine of its
//             elevation over the plate and the sine of its altitude.
//   Method:   s = cos(d) e(H) + sin(d) p, with e(H) the celestial equator's
//             point at the hour angle, (sin H, -cos H sin lat, cos H cos lat)
//             in east, north, up, and p the north celestial pole
//             (0, cos lat, sin lat).  Geometric: no refraction, no parallax.
//   Example:  a horizontal plate at latitude 40, noon (H = 0), the sun on
//             the equator: along (0, -0.643), the sun due south, down the
//             page; over the plate and altitude 0.766, 50 degrees.
//
//   A day's declination may be given as its sine and cosine (solarDayOf),
//   for the many hour angles of one date curve: the same direction, to the
//   bit, without the declination's sine and cosine taken at every one.
//
// poleOver
//   Returned: the north celestial pole's direction in the plate's axes, as
//             sunOver gives the sun's: the polar style lies along it.
//
// sunReachesPlate
//   Given:    hourAngle  degrees
//   Returned: true when, on some day of the year (a solar declination
//             within +-kObliquity), the sun at that hour angle stands above
//             the horizon and in front of the plate, both strictly.
//   Method:   each condition w.s > 0 is (w.e) + (w.p) tan d > 0, linear in
//             tan d; the bounds are compared as tangents, never as angles,
//             so that an hour whose light begins exactly at the obliquity
//             is decided to the last bit.
//   Example:  a horizontal plate at latitude 40: H = 105 (5 in the morning
//             in sun time) is reached, on 21 June the sun is up; H = 180
//             (midnight) is not.
//
// lightsTheFace
//   True when the sun is above the horizon and in front of the plate, both
//   strictly.  Near the plate's own plane a point's shadow runs off toward
//   infinity: the date curves are cut where it leaves the dial's face
//   (litHourArcsWhere, date_lines.h), never by a height of the sun.
//
// litHourArcs
//   Given:    solarDeclination (degrees)
//   Returned: the arcs of hour angle (degrees, positive before noon) on
//             which the sun at that declination lights the face: none,
//             one, or two (a north-facing wall in summer is lit in the
//             morning and the evening, not at noon); each runs from low to
//             high, low within -180..180, high - low within 0..360 (so high
//             may pass 180: the arc then runs on past midnight); the whole
//             circle when the sun never sets and never leaves the face.
//   Example:  a horizontal plate at latitude 40, declination 0: the sun
//             rises at an hour angle of 90 and sets at -90 (cos H = 0), so
//             one arc from -90 to 90; at declination 23.44 from -111.33 to
//             111.33 (cos H = -tan 23.44 tan 40).
//
// litHourArcsWhere
//   Given:    solarDeclination (degrees), bounds: sky directions w
//   Returned: the arcs of litHourArcs on which also w.s >= 0 for every w
//             given, as litHourArcs gives them.  A bound w = a n + b u (n
//             the plate's normal, u an axis in it) holds where the nodus's
//             shadow lies on one side of a line of the plate, so four of
//             them keep the shadow within a box (date_lines.cpp).
//
// litDeclinations
//   Given:    hourAngle (degrees), low..high (degrees, within -90..90)
//   Returned: false when no solar declination within low..high lights the
//             face at that hour angle; otherwise range, the declinations
//             that do (one interval: within less than half a circle each
//             condition's arc can leave one piece only).
//
// litDeclinationsAbove
//   As litDeclinations, the sun also at least asin(lowestSine) over the
//   plate (a parallel-line dial's lines, parallel_lines.h).
//
// litDeclinationsWhere
//   As litDeclinations, the declinations also meeting w.s >= 0 for every
//   w of bounds (one interval still: a box's bounds keep the shadow on a
//   stretch of the hour's line, which it crosses once as d grows).
//   Method (all): each condition is a sine term p cos x + q sin x + c
//             (termsInHourAngle, termsInDeclination) reaching a bound, so
//             it holds on one arc of the circle of x (or everywhere, or
//             nowhere), and the face is lit where the arcs overlap.
//
// Method.  The sun's direction from its hour angle and declination is the
// transformation from the equatorial to the horizontal frame (J. Meeus,
// Astronomical Algorithms, 2nd ed., 1998, chapter 13), written as vectors:
// the equator's point e(H) and the pole p above, projected on the plate's
// axes by dot products.  The sun is a direction, not a place: no
// refraction, parallax or the disc's half degree.  The declination is given, not computed here:
// the date curves' come from dateDeclinationsOf, the year's sun from the
// ephemeris (correction_year.h).
// Accuracy.  Extended arithmetic throughout: a direction's components to
// within a few units of the last place of long double (the tests compare
// them with the closed forms of a level plate to 1e-12, the lit arcs'
// bounds with cos H = -tan(d) tan(lat) to 1e-9 degrees).
// Valid range.  Every latitude within -90..90 and declination within
// -180..180; hour angles of any size (they are folded by whole turns);
// solar declinations within -90..90, the year's within +-kObliquity.
// None fails.
#pragma once

#include <vector>

#include "plate_request.h"
#include "plate_vectors.h"

// Degrees: the solar declination's bounds through the year, the obliquity of the ecliptic.
constexpr long double kObliquity = 23.44L;

struct SkyVector {
  long double east, north, up;
};

// The zenith, (0, 0, 1) in east, north, up.
constexpr SkyVector kZenith{0.0L, 0.0L, 1.0L};

struct PlateSky {
  long double sinLatitude, cosLatitude;
  SkyVector normal, right, up;  // the plate's axes
};

// A direction of the sky in the plate's axes.
struct DirectionOnPlate {
  PlateVector along;      // the unit direction's part in the plate, drawing axes
  long double overPlate;  // its part along the outward normal: sine of the elevation
  long double altitude;   // its part along the zenith: sine of the altitude
};

PlateSky plateSkyOf(const DialRequest& dial, const DesignSite& site);

DirectionOnPlate sunOver(const PlateSky& sky, long double hourAngle, long double solarDeclination);

// The sine and cosine of a solar declination, for sunOver.
struct SolarDay {
  long double sinDeclination, cosDeclination;
};

SolarDay solarDayOf(long double solarDeclination);

DirectionOnPlate sunOver(const PlateSky& sky, long double hourAngle, const SolarDay& day);

DirectionOnPlate poleOver(const PlateSky& sky);

bool sunReachesPlate(const PlateSky& sky, long double hourAngle);

bool lightsTheFace(const DirectionOnPlate& place);

// The terms of p cos x + q sin x + c for the sun's part along a sky
// direction w: in the hour angle at a fixed solar declination, or in the
// solar declination at a fixed hour angle (where c is 0, and p and q are
// w.e(H) and w.p).
struct SineTerms {
  long double p, q, c;
};

SineTerms termsInHourAngle(const PlateSky& sky, SkyVector w, long double solarDeclination);
SineTerms termsInDeclination(const PlateSky& sky, SkyVector w, long double hourAngle);

struct Arc {
  long double low, high;  // degrees, low <= high
};

std::vector<Arc> litHourArcs(const PlateSky& sky, long double solarDeclination);

std::vector<Arc> litHourArcsWhere(const PlateSky& sky, long double solarDeclination,
                                  const std::vector<SkyVector>& bounds);

bool litDeclinations(const PlateSky& sky, long double hourAngle, long double low, long double high,
                     Arc& range);

bool litDeclinationsWhere(const PlateSky& sky, long double hourAngle, long double low,
                          long double high, const std::vector<SkyVector>& bounds, Arc& range);

// As litDeclinations, the sun also lowestSine (a sine) or more over the plate.
bool litDeclinationsAbove(const PlateSky& sky, long double hourAngle, long double low,
                          long double high, long double lowestSine, Arc& range);

// True when x (degrees) lies on the arc, counted modulo 360.
bool arcHolds(const Arc& arc, long double x);
