// Nodus shadow: the sun's direction in the plate's axes and where a point's shadow falls.
#include "nodus_shadow.h"

#include "angles.h"

namespace {

long double dot(SkyVector a, SkyVector b) {
  return a.east * b.east + a.north * b.north + a.up * b.up;
}

SkyVector combined(long double a, SkyVector u, long double b, SkyVector v) {
  return {a * u.east + b * v.east, a * u.north + b * v.north, a * u.up + b * v.up};
}

// The north celestial pole, and the equator's point at the hour angle.
SkyVector poleOf(const SunGeometry& sun) { return {0.0L, sun.cosLatitude, sun.sinLatitude}; }

SkyVector equatorPointOf(const SunGeometry& sun, long double sinH, long double cosH) {
  return {sinH, -cosH * sun.sinLatitude, cosH * sun.cosLatitude};
}

}  // namespace

SunGeometry sunGeometryOf(const PlateRequest& request) {
  SunGeometry sun{};
  const long double latitude = degreesToRadians(request.site.latitude);
  sun.sinLatitude = sine(latitude);
  sun.cosLatitude = cosine(latitude);
  sun.lowestSine = sine(degreesToRadians(kLowestSun));
  if (request.dial == DialKind::horizontal) {
    // Seen from above with the elevated pole up the page.
    const long double side = request.site.latitude > 0.0 ? 1.0L : -1.0L;
    sun.normal = kZenith;
    sun.right = {side, 0.0L, 0.0L};
    sun.up = {0.0L, side, 0.0L};
    return sun;
  }
  const long double declination = degreesToRadians(request.declination);
  const long double sinD = sine(declination);
  const long double cosD = cosine(declination);
  sun.normal = {-sinD, -cosD, 0.0L};
  sun.right = {cosD, -sinD, 0.0L};
  sun.up = kZenith;
  return sun;
}

SunOnPlate sunOver(const SunGeometry& sun, long double hourAngle, long double solarDeclination) {
  const long double h = degreesToRadians(hourAngle);
  const long double d = degreesToRadians(solarDeclination);
  const SkyVector s =
      combined(cosine(d), equatorPointOf(sun, sine(h), cosine(h)), sine(d), poleOf(sun));
  return {{dot(s, sun.right), dot(s, sun.up)}, dot(s, sun.normal), s.up};
}

bool lightsTheFace(const SunGeometry& sun, const SunOnPlate& place) {
  return place.altitude > 0.0L && place.overPlate >= sun.lowestSine;
}

PlateVector shadowOf(PlateVector foot, long double height, const SunOnPlate& sun) {
  // The ray from the point away from the sun meets the plate after
  // height / overPlate of its length.
  const long double reach = height / sun.overPlate;
  return {foot.x - reach * sun.along.x, foot.y - reach * sun.along.y};
}

SineTerms termsInHourAngle(const SunGeometry& sun, SkyVector w, long double solarDeclination) {
  const long double d = degreesToRadians(solarDeclination);
  const long double cosD = cosine(d);
  // e(H).w = sin H w_E + cos H (cos lat w_U - sin lat w_N)
  return {cosD * (sun.cosLatitude * w.up - sun.sinLatitude * w.north), cosD * w.east,
          sine(d) * dot(poleOf(sun), w)};
}

SineTerms termsInDeclination(const SunGeometry& sun, SkyVector w, long double hourAngle) {
  const long double h = degreesToRadians(hourAngle);
  return {dot(equatorPointOf(sun, sine(h), cosine(h)), w), dot(poleOf(sun), w), 0.0L};
}
