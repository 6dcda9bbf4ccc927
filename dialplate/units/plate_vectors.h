// Directions on the plate: its vectors, the turns angles are counted in, and angles folded by
// whole turns.
//
// Contract.  Angles are in degrees.  A PlateVector is a vector on the plate
// in the drawing's axes: x to the right, y up the page.
//   turnedUpTo(x, low): x plus the fewest whole turns (360) that bring it to
//     low or above; turnedBelow(x, limit): x less the fewest whole turns
//     that bring it below limit; turnedToAtMost(x, high): less the fewest
//     that bring it to high or below.  Each adds or takes one turn at a
//     time, so that a value within kDirectTurns turns of its bound gets
//     the same bits as a loop of additions would give it; one further off
//     is first reduced exactly by fmodl, so that no argument takes more
//     than kDirectTurns + 2 steps.  An infinite or NaN argument gives NaN.
//       turnedUpTo(-190, -180) -> 170     turnedBelow(540, 180) -> -180
//       turnedToAtMost(400, 100) -> 40    turnedUpTo(-1e30, 0) -> fmodl(-1e30, 360) + 360
//   foldedDegrees(x): x within -180 <= x < 180 (turnedUpTo, then turnedBelow).
//       foldedDegrees(190) -> -170   foldedDegrees(-180) -> -180   foldedDegrees(180) -> -180
// None fails.
#pragma once

// Degrees of the turns and their parts.
constexpr long double kRightAngle = 90.0L;
constexpr long double kHalfTurn = 180.0L;
constexpr long double kFullTurn = 360.0L;
// Turns a fold takes one at a time before it reduces its argument by fmodl.
constexpr int kDirectTurns = 4;

struct PlateVector {
  long double x;
  long double y;
};

long double turnedUpTo(long double x, long double low);

long double turnedBelow(long double x, long double limit);

long double turnedToAtMost(long double x, long double high);

long double foldedDegrees(long double x);
