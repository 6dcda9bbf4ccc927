// Date lines: the nodus's shadow through a day of fixed solar declination, and the hour lines'
// reach between those curves.
#include "date_lines.h"

#include <algorithm>
#include <cmath>

#include "angles.h"

namespace {

constexpr DateDeclination kSolstices[] = {
    {23.44L, "21 Jun", "Cancer"},
    {0.0L, "equinoxes", "Aries, Libra"},
    {-23.44L, "21 Dec", "Capricorn"},
};

constexpr DateDeclination kSigns[] = {
    {23.44L, "21 Jun", "Cancer"},
    {20.15L, "21 May, 23 Jul", "Gemini, Leo"},
    {11.47L, "20 Apr, 23 Aug", "Taurus, Virgo"},
    {0.0L, "equinoxes", "Aries, Libra"},
    {-11.47L, "23 Oct, 19 Feb", "Scorpio, Pisces"},
    {-20.15L, "22 Nov, 20 Jan", "Sagittarius, Aquarius"},
    {-23.44L, "21 Dec", "Capricorn"},
};

constexpr const char* kFirstsOfMonths[] = {"1 Jan", "1 Feb", "1 Mar", "1 Apr", "1 May", "1 Jun",
                                           "1 Jul", "1 Aug", "1 Sep", "1 Oct", "1 Nov", "1 Dec"};

// Halvings of an hour-angle step before a curve's piece is taken as it
// stands: 2^-24 of the first step is far below a micrometre of shadow.
constexpr int kMaxHalvings = 24;
// Degrees of hour angle between the first samples of a curve.
constexpr long double kFirstStep = 1.0L;
// A face's ray is looked for on the curve within this many degrees of
// hour angle of the thin line's own hour, in steps of kFirstStep / 4.
constexpr long double kCrossingSearch = 30.0L;
constexpr int kBisections = 80;
// A sun this little over the plate throws a shadow thousands of heights
// away: no curve's nearest point.
constexpr long double kLeastOverPlate = 1e-6L;

long double distanceBetween(PlateVector a, PlateVector b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

long double crossOf(PlateVector a, PlateVector b) { return a.x * b.y - a.y * b.x; }

long double dotOf(PlateVector a, PlateVector b) { return a.x * b.x + a.y * b.y; }

// Where the nodus's shadow falls with the sun at that place: the ray from
// the nodus away from the sun meets the plate after height / overPlate of
// its length.  A horizontal plate at latitude 40, noon, the sun on the
// equator (50 degrees high): a nodus 10 mm high throws its shadow
// 10 / tan 50 = 8.391 mm up the page (north) of its foot.
PlateVector shadowOf(const Nodus& nodus, const DirectionOnPlate& sun) {
  const long double reach = nodus.height / sun.overPlate;
  return {nodus.foot.x - reach * sun.along.x, nodus.foot.y - reach * sun.along.y};
}

PlateVector shadowAt(const PlateSky& sky, const Nodus& nodus, long double hourAngle,
                     const SolarDay& day) {
  return shadowOf(nodus, sunOver(sky, hourAngle, day));
}

// The sky directions w for which w.s >= 0 keeps the nodus's shadow of a
// sun s (in front of the plate) within the face: x <= right is
// (right - foot.x) over + h along.x >= 0, over and along.x being s's parts
// along the normal and the right axis; so for each side.
std::vector<SkyVector> faceBoundsOf(const PlateSky& sky, const Nodus& nodus,
                                    const FaceBounds& face) {
  const long double h = nodus.height;
  auto bound = [&](long double a, SkyVector axis, long double b) {
    return SkyVector{a * sky.normal.east + b * axis.east, a * sky.normal.north + b * axis.north,
                     a * sky.normal.up + b * axis.up};
  };
  return {bound(face.right - nodus.foot.x, sky.right, h),
          bound(nodus.foot.x - face.left, sky.right, -h), bound(face.top - nodus.foot.y, sky.up, h),
          bound(nodus.foot.y - face.bottom, sky.up, -h)};
}

bool onFace(const FaceBounds& face, PlateVector p) {
  return p.x >= face.left && p.x <= face.right && p.y >= face.bottom && p.y <= face.top;
}

// How far the middle of a chord lies from the curve's point between its ends.
long double sagOf(PlateVector from, PlateVector middle, PlateVector to) {
  const long double chord = distanceBetween(from, to);
  if (chord == 0.0L) return distanceBetween(from, middle);
  const PlateVector along{to.x - from.x, to.y - from.y};
  const PlateVector off{middle.x - from.x, middle.y - from.y};
  return std::fabs(crossOf(along, off)) / chord;
}

// The points after `from` up to and including `to`, halving the step until
// every chord is short and close to the curve.
void refine(const PlateSky& sky, const Nodus& nodus, const SolarDay& day, long double fromAngle,
            PlateVector from, long double toAngle, PlateVector to, int halvings,
            std::vector<PlateVector>& points) {
  const long double middleAngle = (fromAngle + toAngle) / 2.0L;
  const PlateVector middle = shadowAt(sky, nodus, middleAngle, day);
  const bool fine =
      distanceBetween(from, to) <= kMaxPointGap && sagOf(from, middle, to) <= kMaxChordSag;
  if (fine || halvings >= kMaxHalvings) {
    points.push_back(to);
    return;
  }
  refine(sky, nodus, day, fromAngle, from, middleAngle, middle, halvings + 1, points);
  refine(sky, nodus, day, middleAngle, middle, toAngle, to, halvings + 1, points);
}

// Where a face's ray crosses the curve of one declination near an hour
// angle: the distance along the ray, or false.
bool rayCrossesCurve(const PlateSky& sky, const Nodus& nodus, const FaceBounds& face,
                     long double declination, long double hourAngle, PlateVector direction,
                     PlateVector origin, long double& distance) {
  const std::vector<Arc> arcs = litHourArcsWhere(sky, declination, faceBoundsOf(sky, nodus, face));
  const Arc* home = nullptr;
  for (const Arc& arc : arcs) {
    if (arcHolds(arc, hourAngle)) home = &arc;
  }
  if (home == nullptr) return false;
  // The hour angle in the arc's own frame, so that steps stay on it.
  long double h = hourAngle;
  while (h < home->low) h += 360.0L;
  while (h > home->high) h -= 360.0L;
  const SolarDay day = solarDayOf(declination);
  auto side = [&](long double angle) {
    const PlateVector p = shadowAt(sky, nodus, angle, day);
    return crossOf(direction, {p.x - origin.x, p.y - origin.y});
  };
  const long double here = side(h);
  const long double step = kFirstStep / 4.0L;
  const int steps = static_cast<int>(kCrossingSearch / step);
  for (int k = 0; k <= steps; ++k) {
    for (const long double sense : {1.0L, -1.0L}) {
      long double near = h + sense * k * step;
      long double far = h + sense * (k + 1) * step;
      if (near < home->low || near > home->high) continue;
      far = fminl(fmaxl(far, home->low), home->high);
      const long double nearSide = k == 0 ? here : side(near);
      const long double farSide = side(far);
      if (nearSide != 0.0L && farSide != 0.0L && (nearSide > 0.0L) == (farSide > 0.0L)) continue;
      if (nearSide == 0.0L) far = near;
      for (int i = 0; i < kBisections && near != far; ++i) {
        const long double middle = (near + far) / 2.0L;
        if ((side(middle) > 0.0L) == (nearSide > 0.0L)) {
          near = middle;
        } else {
          far = middle;
        }
      }
      const PlateVector p = shadowAt(sky, nodus, (near + far) / 2.0L, day);
      distance = dotOf(direction, {p.x - origin.x, p.y - origin.y});
      return distance > 0.0L;
    }
  }
  return false;
}

}  // namespace

std::vector<DateDeclination> dateDeclinationsOf(DateLineSet set) {
  switch (set) {
    case DateLineSet::solstices:
      return {std::begin(kSolstices), std::end(kSolstices)};
    case DateLineSet::signs:
      return {std::begin(kSigns), std::end(kSigns)};
    case DateLineSet::none:
    case DateLineSet::months:
      break;
  }
  return {};
}

std::vector<DateDeclination> monthDeclinationsOf(const CorrectionYear& year) {
  std::vector<DateDeclination> firsts;
  for (int i = 0; i < year.dayCount; ++i) {
    const DayCorrection& day = year.days[i];
    if (day.day == 1) {
      firsts.push_back({day.declination, kFirstsOfMonths[day.month - 1], nullptr});
    }
  }
  std::stable_sort(
      firsts.begin(), firsts.end(),
      [](const DateDeclination& a, const DateDeclination& b) { return a.degrees > b.degrees; });
  return firsts;
}

std::vector<std::vector<PlateVector>> traceDateCurve(const PlateSky& sky, const Nodus& nodus,
                                                     const FaceBounds& face,
                                                     long double solarDeclination) {
  std::vector<std::vector<PlateVector>> pieces;
  const SolarDay day = solarDayOf(solarDeclination);
  for (const Arc& arc : litHourArcsWhere(sky, solarDeclination, faceBoundsOf(sky, nodus, face))) {
    // From the morning end (the largest hour angle) to the evening end.
    std::vector<PlateVector> points;
    const int steps = static_cast<int>(std::ceil((arc.high - arc.low) / kFirstStep));
    long double previousAngle = arc.high;
    PlateVector previous = shadowAt(sky, nodus, previousAngle, day);
    points.push_back(previous);
    for (int i = 1; i <= steps; ++i) {
      const long double angle = i == steps ? arc.low : arc.high - i * (arc.high - arc.low) / steps;
      const PlateVector next = shadowAt(sky, nodus, angle, day);
      refine(sky, nodus, day, previousAngle, previous, angle, next, 0, points);
      previousAngle = angle;
      previous = next;
    }
    long double length = 0.0L;
    for (std::size_t k = 1; k < points.size(); ++k) {
      length += distanceBetween(points[k - 1], points[k]);
    }
    if (length >= kShortestPiece) pieces.push_back(std::move(points));
  }
  return pieces;
}

LineReach reachOfLine(const PlateSky& sky, const Nodus& nodus, const FaceBounds& face,
                      const std::vector<DateDeclination>& declinations, long double hourAngle,
                      PlateVector direction, PlateVector origin) {
  LineReach reach{false, 0, 0.0L, 0.0L};
  if (declinations.empty()) return reach;
  const bool thin = origin.x == 0.0L && origin.y == 0.0L;
  // 1. The curves the line meets on the face, and where.  A face's edge is
  //    lit exactly when the style is, so a face's line meets the curves its
  //    thin line meets; where its ray misses the traced curve (which ends
  //    short of it), its end is the thin line's moved sideways, as the
  //    face's own corner would cast it.
  int met = 0;
  long double nearest = 0.0L, farthest = 0.0L;
  for (const DateDeclination& date : declinations) {
    const DirectionOnPlate place = sunOver(sky, hourAngle, date.degrees);
    if (!lightsTheFace(place)) continue;
    const PlateVector shadow = shadowOf(nodus, place);
    if (!onFace(face, shadow)) continue;
    long double distance = dotOf(direction, shadow);
    if (!thin) {
      long double crossing = 0.0L;
      if (rayCrossesCurve(sky, nodus, face, date.degrees, hourAngle, direction, origin, crossing)) {
        distance = crossing;
      }
    }
    nearest = met == 0 ? distance : fminl(nearest, distance);
    farthest = met == 0 ? distance : fmaxl(farthest, distance);
    ++met;
  }
  if (met >= 2) return {true, met, nearest, farthest};
  if (met == 0) return reach;
  // 2. One: the part of the ray the nodus's shadow covers at this hour on
  //    the days between the outermost curves while it lights the face and
  //    the shadow stays on it (measured along the thin line; a face's line
  //    is the same part moved sideways to it), which holds the crossing
  //    and ends on the face's border or where the sun leaves the face.
  Arc days{};
  if (!litDeclinationsWhere(sky, hourAngle, declinations.back().degrees,
                            declinations.front().degrees, faceBoundsOf(sky, nodus, face), days)) {
    return {true, met, nearest, farthest};
  }
  const long double a = dotOf(direction, shadowAt(sky, nodus, hourAngle, solarDayOf(days.low)));
  const long double b = dotOf(direction, shadowAt(sky, nodus, hourAngle, solarDayOf(days.high)));
  return {true, met, fminl(fminl(a, b), nearest), fmaxl(fmaxl(a, b), farthest)};
}

PlateVector nearestShadowOf(const PlateSky& sky, const Nodus& nodus, long double solarDeclination,
                            bool& found) {
  // The sun stands highest over the plate at one hour of every day, the
  // middle of the term's arc; where it is down then, at the end of a lit
  // arc nearest it.
  const SineTerms over = termsInHourAngle(sky, sky.normal, solarDeclination);
  const long double middle = radiansToDegrees(std::atan2(over.q, over.p));
  std::vector<long double> hours;
  for (const Arc& arc : litHourArcs(sky, solarDeclination)) {
    if (arcHolds(arc, middle)) hours.push_back(middle);
    hours.push_back(arc.low);
    hours.push_back(arc.high);
  }
  found = false;
  DirectionOnPlate best{};
  for (const long double hour : hours) {
    const DirectionOnPlate place = sunOver(sky, hour, solarDeclination);
    if (!(place.overPlate > kLeastOverPlate)) continue;
    if (!found || place.overPlate > best.overPlate) best = place;
    found = true;
  }
  return found ? shadowOf(nodus, best) : nodus.foot;
}
