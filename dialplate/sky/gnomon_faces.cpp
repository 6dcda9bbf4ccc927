// Gnomon faces: the side of the substyle a shadow falls on, and the centre of that side's face.
#include "gnomon_faces.h"

#include <cmath>

FaceSide faceSideOf(DialKind dial, long double substyleDirection, long double lineDirection) {
  long double turn = std::fmod(lineDirection - substyleDirection, kHalfTurn);
  if (turn < 0.0L) turn += kHalfTurn;
  if (turn < kAlongSubstyle || kHalfTurn - turn < kAlongSubstyle) return FaceSide::both;
  const PlateVector u = directionVector(dial, substyleDirection);
  const PlateVector d = directionVector(dial, lineDirection);
  return u.x * d.y - u.y * d.x > 0.0L ? FaceSide::left : FaceSide::right;
}

PlateVector faceOffset(DialKind dial, long double substyleDirection, FaceSide side,
                       long double thickness) {
  const PlateVector u = directionVector(dial, substyleDirection);
  const long double half = thickness / 2.0L;
  // The substyle turned a quarter counterclockwise is the left.
  if (side == FaceSide::left) return {-half * u.y, half * u.x};
  return {half * u.y, -half * u.x};
}
