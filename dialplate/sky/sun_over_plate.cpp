// Sun over a plate: the sky in the plate's axes, the sun's direction, and where it lights the face.
#include "sun_over_plate.h"

#include <cmath>

#include "angles.h"

namespace {

// A sine term this small is a constant for every purpose here.
constexpr long double kNoAmplitude = 1e-15L;

long double dot(SkyVector a, SkyVector b) {
  return a.east * b.east + a.north * b.north + a.up * b.up;
}

SkyVector combined(long double a, SkyVector u, long double b, SkyVector v) {
  return {a * u.east + b * v.east, a * u.north + b * v.north, a * u.up + b * v.up};
}

// The north celestial pole, and the equator's point at the hour angle.
SkyVector poleOf(const PlateSky& sky) { return {0.0L, sky.cosLatitude, sky.sinLatitude}; }

SkyVector equatorPointOf(const PlateSky& sky, long double hourAngle) {
  const long double h = degreesToRadians(hourAngle);
  const long double sinH = sine(h);
  const long double cosH = cosine(h);
  return {sinH, -cosH * sky.sinLatitude, cosH * sky.cosLatitude};
}

DirectionOnPlate onPlate(const PlateSky& sky, SkyVector s) {
  return {{dot(s, sky.right), dot(s, sky.up)}, dot(s, sky.normal), s.up};
}

// True when some tan(solar declination) within the obliquity's meets both
// conditions a + b tan(d) > 0 (a the term's p, b its q).
bool someSolarDeclinationMeets(const SineTerms& first, const SineTerms& second) {
  const long double bound = tangent(degreesToRadians(kObliquity));
  long double low = -bound;
  long double high = bound;
  const SineTerms conditions[] = {first, second};
  for (const SineTerms& condition : conditions) {
    if (condition.q > 0.0L) {
      low = fmaxl(low, -condition.p / condition.q);
    } else if (condition.q < 0.0L) {
      high = fminl(high, -condition.p / condition.q);
    } else if (!(condition.p > 0.0L)) {
      return false;
    }
  }
  return low < high;
}

enum class Where { nowhere, everywhere, onArc };

// Where p cos x + q sin x + c >= bound: with R = hypot(p, q) and
// x0 = atan2(q, p) the term is R cos(x - x0) + c.
Where whereTermReaches(const SineTerms& terms, long double bound, Arc& arc) {
  const long double amplitude = std::hypot(terms.p, terms.q);
  if (amplitude <= kNoAmplitude) return terms.c >= bound ? Where::everywhere : Where::nowhere;
  const long double m = (bound - terms.c) / amplitude;
  if (m <= -1.0L) return Where::everywhere;
  if (m >= 1.0L) return Where::nowhere;
  const long double middle = foldedDegrees(radiansToDegrees(std::atan2(terms.q, terms.p)));
  const long double half = radiansToDegrees(std::acos(m));
  arc = {middle - half, middle + half};
  return Where::onArc;
}

bool isWholeCircle(const Arc& arc) { return arc.high - arc.low >= kFullTurn; }

// The pieces that two arcs share, in the frame of the first.
std::vector<Arc> overlapOf(const Arc& first, const Arc& second) {
  if (isWholeCircle(second)) return {first};
  if (isWholeCircle(first) && second.high - second.low < kFullTurn) return {second};
  std::vector<Arc> pieces;
  for (int turn = -2; turn <= 2; ++turn) {
    const long double shift = turn * kFullTurn;
    const long double low = fmaxl(first.low, second.low + shift);
    const long double high = fminl(first.high, second.high + shift);
    if (low < high) pieces.push_back({low, high});
  }
  return pieces;
}

// One condition as an arc of the circle: the whole circle when it always holds.
bool conditionArc(const SineTerms& terms, long double bound, Arc& arc) {
  switch (whereTermReaches(terms, bound, arc)) {
    case Where::nowhere:
      return false;
    case Where::everywhere:
      arc = {-kHalfTurn, kHalfTurn};
      return true;
    case Where::onArc:
      break;
  }
  return true;
}

// The arc moved so that its low end lies within -180..180.
Arc foldedArc(const Arc& arc) {
  const long double low = foldedDegrees(arc.low);
  return {low, low + (arc.high - arc.low)};
}

// The pieces of `within` on which every condition's term is 0 or more, in
// the frame of `within`: each condition holds on one arc of the circle (or
// on all of it, or nowhere), and each arc cuts the pieces left by the others.
std::vector<Arc> piecesWhere(const std::vector<SineTerms>& conditions, Arc within) {
  std::vector<Arc> pieces{within};
  for (const SineTerms& condition : conditions) {
    Arc arc{};
    if (!conditionArc(condition, 0.0L, arc)) return {};
    std::vector<Arc> next;
    for (const Arc& piece : pieces) {
      for (const Arc& shared : overlapOf(piece, foldedArc(arc))) next.push_back(shared);
    }
    pieces = std::move(next);
  }
  return pieces;
}

}  // namespace

PlateSky plateSkyOf(const DialRequest& dial, const DesignSite& site) {
  PlateSky sky{};
  const long double latitude = degreesToRadians(site.latitude);
  sky.sinLatitude = sine(latitude);
  sky.cosLatitude = cosine(latitude);
  if (dial.kind == DialKind::horizontal) {
    // Seen from above with the elevated pole up the page.
    const long double side = site.latitude > 0.0f ? 1.0L : -1.0L;
    sky.normal = kZenith;
    sky.right = {side, 0.0L, 0.0L};
    sky.up = {0.0L, side, 0.0L};
    return sky;
  }
  const long double declination = degreesToRadians(dial.declination);
  const long double sinD = sine(declination);
  const long double cosD = cosine(declination);
  if (dial.kind == DialKind::planar) {
    // The wall of that declination turned about its level right-hand
    // direction, its top away from the face by the reclination.
    // A level face exactly level: the cosine of a right angle in radians is
    // not quite 0, and a ceiling would see the sun at the horizon by it.
    const bool level = fabsl(dial.reclination) == kRightAngle;
    const long double reclination = degreesToRadians(dial.reclination);
    const long double sinR = level ? (dial.reclination > 0.0L ? 1.0L : -1.0L) : sine(reclination);
    const long double cosR = level ? 0.0L : cosine(reclination);
    sky.normal = {-sinD * cosR, -cosD * cosR, sinR};
    sky.right = {cosD, -sinD, 0.0L};
    sky.up = {sinD * sinR, cosD * sinR, cosR};
    return sky;
  }
  sky.normal = {-sinD, -cosD, 0.0L};
  sky.right = {cosD, -sinD, 0.0L};
  sky.up = kZenith;
  return sky;
}

DirectionOnPlate sunOver(const PlateSky& sky, long double hourAngle, long double solarDeclination) {
  return sunOver(sky, hourAngle, solarDayOf(solarDeclination));
}

SolarDay solarDayOf(long double solarDeclination) {
  const long double d = degreesToRadians(solarDeclination);
  return {sine(d), cosine(d)};
}

DirectionOnPlate sunOver(const PlateSky& sky, long double hourAngle, const SolarDay& day) {
  return onPlate(sky, combined(day.cosDeclination, equatorPointOf(sky, hourAngle),
                               day.sinDeclination, poleOf(sky)));
}

DirectionOnPlate poleOver(const PlateSky& sky) { return onPlate(sky, poleOf(sky)); }

bool sunReachesPlate(const PlateSky& sky, long double hourAngle) {
  // Above the horizon, and in front of the plate (the same on a horizontal one).
  return someSolarDeclinationMeets(termsInDeclination(sky, kZenith, hourAngle),
                                   termsInDeclination(sky, sky.normal, hourAngle));
}

bool lightsTheFace(const DirectionOnPlate& place) {
  return place.altitude > 0.0L && place.overPlate > 0.0L;
}

SineTerms termsInHourAngle(const PlateSky& sky, SkyVector w, long double solarDeclination) {
  const long double d = degreesToRadians(solarDeclination);
  const long double cosD = cosine(d);
  // e(H).w = sin H w_E + cos H (cos lat w_U - sin lat w_N)
  return {cosD * (sky.cosLatitude * w.up - sky.sinLatitude * w.north), cosD * w.east,
          sine(d) * dot(poleOf(sky), w)};
}

SineTerms termsInDeclination(const PlateSky& sky, SkyVector w, long double hourAngle) {
  return {dot(equatorPointOf(sky, hourAngle), w), dot(poleOf(sky), w), 0.0L};
}

std::vector<Arc> litHourArcs(const PlateSky& sky, long double solarDeclination) {
  return litHourArcsWhere(sky, solarDeclination, {});
}

std::vector<Arc> litHourArcsWhere(const PlateSky& sky, long double solarDeclination,
                                  const std::vector<SkyVector>& bounds) {
  std::vector<SineTerms> conditions{termsInHourAngle(sky, kZenith, solarDeclination),
                                    termsInHourAngle(sky, sky.normal, solarDeclination)};
  for (const SkyVector& w : bounds)
    conditions.push_back(termsInHourAngle(sky, w, solarDeclination));
  std::vector<Arc> arcs;
  for (const Arc& piece : piecesWhere(conditions, {-kHalfTurn, kHalfTurn})) {
    arcs.push_back(foldedArc(piece));
  }
  return arcs;
}

bool litDeclinations(const PlateSky& sky, long double hourAngle, long double low, long double high,
                     Arc& range) {
  return litDeclinationsWhere(sky, hourAngle, low, high, {}, range);
}

bool litDeclinationsWhere(const PlateSky& sky, long double hourAngle, long double low,
                          long double high, const std::vector<SkyVector>& bounds, Arc& range) {
  std::vector<SineTerms> conditions{termsInDeclination(sky, kZenith, hourAngle),
                                    termsInDeclination(sky, sky.normal, hourAngle)};
  for (const SkyVector& w : bounds) conditions.push_back(termsInDeclination(sky, w, hourAngle));
  bool found = false;
  for (const Arc& piece : piecesWhere(conditions, {low, high})) {
    range = found ? Arc{fminl(range.low, piece.low), fmaxl(range.high, piece.high)} : piece;
    found = true;
  }
  return found;
}

bool litDeclinationsAbove(const PlateSky& sky, long double hourAngle, long double low,
                          long double high, long double lowestSine, Arc& range) {
  SineTerms over = termsInDeclination(sky, sky.normal, hourAngle);
  over.c = -lowestSine;
  bool found = false;
  for (const Arc& piece :
       piecesWhere({termsInDeclination(sky, kZenith, hourAngle), over}, {low, high})) {
    range = found ? Arc{fminl(range.low, piece.low), fmaxl(range.high, piece.high)} : piece;
    found = true;
  }
  return found;
}

bool arcHolds(const Arc& arc, long double x) {
  if (isWholeCircle(arc)) return true;
  const long double shifted = turnedBelow(turnedUpTo(x, arc.low), arc.low + kFullTurn);
  return shifted <= arc.high;
}
