// Plate vectors: angles folded by whole turns, one at a time and a bounded number of them.
#include "plate_vectors.h"

#include <cmath>

namespace {

// Steps enough for any argument once a far one is reduced to within a turn of 0.
constexpr int kMostSteps = kDirectTurns + 2;

// A value more than kDirectTurns turns from its bound (or not finite)
// reduced exactly to within a turn of 0; a nearer one as it is.
long double nearBound(long double x, long double bound) {
  if (fabsl(x - bound) <= kDirectTurns * kFullTurn) return x;
  return fmodl(x, kFullTurn);
}

}  // namespace

long double turnedUpTo(long double x, long double low) {
  x = nearBound(x, low);
  for (int step = 0; step < kMostSteps && x < low; ++step) x += kFullTurn;
  return x;
}

long double turnedBelow(long double x, long double limit) {
  x = nearBound(x, limit);
  for (int step = 0; step < kMostSteps && x >= limit; ++step) x -= kFullTurn;
  return x;
}

long double turnedToAtMost(long double x, long double high) {
  x = nearBound(x, high);
  for (int step = 0; step < kMostSteps && x > high; ++step) x -= kFullTurn;
  return x;
}

long double foldedDegrees(long double x) {
  return turnedBelow(turnedUpTo(x, -kHalfTurn), kHalfTurn);
}
