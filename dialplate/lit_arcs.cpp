// Lit arcs: the hour angles and the solar declinations at which the sun lights the face.
#include "lit_arcs.h"

#include <cmath>

#include "angles.h"

namespace {

constexpr long double kFullCircle = 360.0L;
constexpr long double kHalfCircle = 180.0L;
// A sine term this small is a constant for every purpose here.
constexpr long double kNoAmplitude = 1e-15L;

long double foldedDegrees(long double x) {
  while (x < -kHalfCircle) x += kFullCircle;
  while (x >= kHalfCircle) x -= kFullCircle;
  return x;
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

bool isWholeCircle(const Arc& arc) { return arc.high - arc.low >= kFullCircle; }

// The pieces that two arcs share, in the frame of the first.
std::vector<Arc> overlapOf(const Arc& first, const Arc& second) {
  if (isWholeCircle(second)) return {first};
  if (isWholeCircle(first) && second.high - second.low < kFullCircle) return {second};
  std::vector<Arc> pieces;
  for (int turn = -2; turn <= 2; ++turn) {
    const long double shift = turn * kFullCircle;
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
      arc = {-kHalfCircle, kHalfCircle};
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

}  // namespace

std::vector<Arc> litHourArcs(const SunGeometry& sun, long double solarDeclination) {
  Arc up{}, front{};
  if (!conditionArc(termsInHourAngle(sun, kZenith, solarDeclination), 0.0L, up)) return {};
  if (!conditionArc(termsInHourAngle(sun, sun.normal, solarDeclination), sun.lowestSine, front))
    return {};
  std::vector<Arc> arcs;
  for (const Arc& piece : overlapOf(foldedArc(up), foldedArc(front))) {
    arcs.push_back(foldedArc(piece));
  }
  return arcs;
}

bool litDeclinations(const SunGeometry& sun, long double hourAngle, long double low,
                     long double high, Arc& range) {
  Arc up{}, front{};
  if (!conditionArc(termsInDeclination(sun, kZenith, hourAngle), 0.0L, up)) return false;
  if (!conditionArc(termsInDeclination(sun, sun.normal, hourAngle), sun.lowestSine, front))
    return false;
  bool found = false;
  for (const Arc& a : overlapOf({low, high}, up)) {
    for (const Arc& b : overlapOf(a, front)) {
      range = found ? Arc{fminl(range.low, b.low), fmaxl(range.high, b.high)} : b;
      found = true;
    }
  }
  return found;
}

bool arcHolds(const Arc& arc, long double x) {
  if (isWholeCircle(arc)) return true;
  long double shifted = x;
  while (shifted < arc.low) shifted += kFullCircle;
  while (shifted >= arc.low + kFullCircle) shifted -= kFullCircle;
  return shifted <= arc.high;
}
