// Mean-time lines: the nodus's shadow at one clock time on every day of the year.
#include "mean_time_lines.h"

#include <cmath>
#include <utility>

#include "time_units.h"

namespace {

constexpr int kHalfMonth = 7;  // the second half begins on 1 July
// Rounds of halving: 2^-24 of a day is far below kEdgeDays, and far below
// what moves a shadow by a micrometre.
constexpr int kMaxRounds = 24;
constexpr long double kHoursPerDay = 24.0L;
// mm: neighbours closer than this (the halvings toward the face's edge make
// them) are one point, the later kept, as a print and the files' three
// decimals cannot part them.
constexpr long double kNearestPoints = 0.01L;
// Four minutes of time a degree of hour angle.
constexpr long double kMinutesPerDegree =
    static_cast<long double>(kMinutesPerDay) / static_cast<long double>(kFullTurn);

struct Sample {
  long double day;  // of the year, 0 for 1 January
  bool lit;         // the sun lights the plate: point is the shadow
  PlateVector point;
  bool onFace;   // lit, and the shadow within the face
  bool settled;  // the interval to the next sample needs no more halving
};

bool withinFace(const FaceBounds& face, PlateVector p) {
  return p.x >= face.left && p.x <= face.right && p.y >= face.bottom && p.y <= face.top;
}

// The part t0..t1 of the segment from a to b (t from 0 to 1) within the face;
// false when none of it is.
bool clippedToFace(const FaceBounds& face, PlateVector a, PlateVector b, long double& t0,
                   long double& t1) {
  t0 = 0.0L;
  t1 = 1.0L;
  auto slab = [&](long double from, long double delta, long double low, long double high) {
    if (delta == 0.0L) return from >= low && from <= high;
    long double enter = (low - from) / delta;
    long double leave = (high - from) / delta;
    if (enter > leave) std::swap(enter, leave);
    t0 = fmaxl(t0, enter);
    t1 = fminl(t1, leave);
    return true;
  };
  if (!slab(a.x, b.x - a.x, face.left, face.right)) return false;
  if (!slab(a.y, b.y - a.y, face.bottom, face.top)) return false;
  return t0 <= t1;
}

// Where the chord from a sample on the face to a lit one off it crosses the
// face's border, with its day between theirs: set on the border exactly.
Sample borderCrossing(const FaceBounds& face, const Sample& on, const Sample& off) {
  long double t0 = 0.0L, t1 = 1.0L;
  clippedToFace(face, on.point, off.point, t0, t1);
  const PlateVector d{off.point.x - on.point.x, off.point.y - on.point.y};
  PlateVector p{on.point.x + t1 * d.x, on.point.y + t1 * d.y};
  auto onto = [](long double& v, long double low, long double high) {
    v = fminl(fmaxl(v, low), high);
  };
  onto(p.x, face.left, face.right);
  onto(p.y, face.bottom, face.top);
  // The coordinate whose border the chord leaves by, to the border's value.
  const long double ends[] = {face.left, face.right, face.bottom, face.top};
  long double nearest = HUGE_VALL;
  int which = 0;
  for (int k = 0; k < 4; ++k) {
    const long double gap = std::fabs((k < 2 ? p.x : p.y) - ends[k]);
    if (gap < nearest) nearest = gap;
    if (gap == nearest) which = k;
  }
  (which < 2 ? p.x : p.y) = ends[which];
  return {on.day + t1 * (off.day - on.day), true, p, true, true};
}

long double distanceBetween(PlateVector a, PlateVector b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

long double sagOf(PlateVector from, PlateVector middle, PlateVector to) {
  const long double chord = distanceBetween(from, to);
  if (chord == 0.0L) return distanceBetween(from, middle);
  const long double cross =
      (to.x - from.x) * (middle.y - from.y) - (to.y - from.y) * (middle.x - from.x);
  return std::fabs(cross) / chord;
}

// The sun at the clock time on day u of the year, from the year's steps by
// the cubic through the four around it; false where one is not served.
bool sunOfDay(const CorrectionYear& year, int minutes, long double u, long double& declination,
              long double& equationOfTime) {
  const long double hours = kNoonMinutes / static_cast<long double>(kMinutesPerHour) +
                            minutes / static_cast<long double>(kMinutesPerHour) + u * kHoursPerDay;
  // Steps from suns[0], which stands one step before the zone's 0:00 of 1 January.
  const long double x = hours / kSunStepHours + 1.0L;
  const int i = static_cast<int>(std::floor(x));
  if (i < 1 || i + 2 >= year.sunCount) return false;
  const long double t = x - i;
  // Lagrange's weights of the steps i - 1, i, i + 1, i + 2 at t.
  const long double weights[] = {
      -t * (t - 1.0L) * (t - 2.0L) / 6.0L, (t + 1.0L) * (t - 1.0L) * (t - 2.0L) / 2.0L,
      -(t + 1.0L) * t * (t - 2.0L) / 2.0L, (t + 1.0L) * t * (t - 1.0L) / 6.0L};
  declination = 0.0L;
  equationOfTime = 0.0L;
  for (int k = 0; k < 4; ++k) {
    const SunStep& step = year.suns[i - 1 + k];
    if (!step.served) return false;
    declination += weights[k] * step.declination;
    equationOfTime += weights[k] * step.equationOfTime;
  }
  return true;
}

// The samples of the days given: lit or not, and the shadow where lit.
void sampleDays(const PlateSky& sky, const Nodus& nodus, const FaceBounds& face,
                const CorrectionYear& year, int minutes, const std::vector<long double>& days,
                std::vector<Sample>& samples) {
  samples.clear();
  for (const long double u : days) {
    Sample sample{u, false, {0.0L, 0.0L}, false, false};
    long double declination = 0.0L, equationOfTime = 0.0L;
    if (sunOfDay(year, minutes, u, declination, equationOfTime)) {
      const long double hourAngle =
          (year.longitudeMinutes - equationOfTime - minutes) / kMinutesPerDegree;
      const DirectionOnPlate place = sunOver(sky, hourAngle, declination);
      sample.lit = lightsTheFace(place);
      if (sample.lit) {
        const long double reach = nodus.height / place.overPlate;
        sample.point = {nodus.foot.x - reach * place.along.x, nodus.foot.y - reach * place.along.y};
        sample.onFace = withinFace(face, sample.point);
      }
    }
    samples.push_back(sample);
  }
}

// Whether the interval from a to its middle m and on to b is traced finely enough.
bool fineEnough(const Sample& a, const Sample& m, const Sample& b) {
  return m.onFace && distanceBetween(a.point, b.point) <= kMaxPointGap &&
         sagOf(a.point, m.point, b.point) <= kMaxChordSag;
}

// 1. Every day of the year, then rounds of halving until each interval is settled.
void sampleCurve(const PlateSky& sky, const Nodus& nodus, const FaceBounds& face,
                 const CorrectionYear& year, int minutes, std::vector<Sample>& samples) {
  std::vector<long double> days;
  for (int k = 0; k < year.dayCount; ++k) days.push_back(k);
  sampleDays(sky, nodus, face, year, minutes, days, samples);
  for (int round = 0; round < kMaxRounds; ++round) {
    // The middles of the open intervals: between neighbours on the face,
    // across the face's edge, and between lit ones off it whose chord
    // crosses the face.
    std::vector<std::size_t> open;
    std::vector<long double> middles;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
      Sample& a = samples[i];
      const Sample& b = samples[i + 1];
      if (a.settled) continue;
      const bool acrossEdge = a.onFace != b.onFace;
      long double t0 = 0.0L, t1 = 1.0L;
      const bool offFace = !a.onFace && !b.onFace;
      const bool chordCrosses =
          offFace && a.lit && b.lit && clippedToFace(face, a.point, b.point, t0, t1);
      if ((offFace && !chordCrosses) ||
          ((acrossEdge || chordCrosses) && b.day - a.day <= kEdgeDays)) {
        a.settled = true;
        continue;
      }
      open.push_back(i);
      middles.push_back((a.day + b.day) / 2.0L);
    }
    if (open.empty()) break;
    std::vector<Sample> found;
    sampleDays(sky, nodus, face, year, minutes, middles, found);
    std::vector<Sample> next;
    std::size_t k = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      next.push_back(samples[i]);
      if (k >= open.size() || open[k] != i) continue;
      const Sample& m = found[k++];
      const Sample& b = samples[i + 1];
      if (samples[i].onFace && b.onFace && fineEnough(samples[i], m, b)) {
        next.back().settled = true;
        continue;
      }
      next.push_back(m);
    }
    samples = std::move(next);
  }
}

long double lengthOf(const std::vector<PlateVector>& points) {
  long double length = 0.0L;
  for (std::size_t k = 1; k < points.size(); ++k) {
    length += distanceBetween(points[k - 1], points[k]);
  }
  return length;
}

// The sample's point appended; over a neighbour too close, in place of it (but the first).
void append(const Sample& sample, MeanTimePiece& piece) {
  if (piece.points.size() >= 2 &&
      distanceBetween(piece.points.back(), sample.point) < kNearestPoints) {
    piece.points.back() = sample.point;
    piece.days.back() = sample.day;
    return;
  }
  if (piece.points.size() == 1 &&
      distanceBetween(piece.points.back(), sample.point) < kNearestPoints) {
    return;
  }
  piece.points.push_back(sample.point);
  piece.days.push_back(sample.day);
}

void keepPiece(MeanTimePiece& piece, std::vector<MeanTimePiece>& pieces) {
  if (piece.points.size() >= 2 && lengthOf(piece.points) >= kShortestPiece) {
    pieces.push_back(piece);
  }
  piece.points.clear();
  piece.days.clear();
}

}  // namespace

std::vector<int> meanTimeMinutesOf(MeanTimeSet set, int stepMinutes) {
  std::vector<int> minutes;
  switch (set) {
    case MeanTimeSet::none:
      break;
    case MeanTimeSet::noon:
      minutes.push_back(0);
      break;
    case MeanTimeSet::hours:
      for (int m = -kMinutesPerDay / 2; m < kMinutesPerDay / 2; m += stepMinutes) {
        minutes.push_back(m);
      }
      break;
  }
  return minutes;
}

bool sunLightsAtClockTime(const PlateSky& sky, const CorrectionYear& year, int minutes) {
  const FaceBounds plate{-HUGE_VALL, HUGE_VALL, -HUGE_VALL, HUGE_VALL};
  std::vector<long double> days;
  for (int k = 0; k < year.dayCount; ++k) days.push_back(k);
  std::vector<Sample> samples;
  sampleDays(sky, {{0.0L, 0.0L}, 1.0L}, plate, year, minutes, days, samples);
  for (const Sample& sample : samples) {
    if (sample.lit) return true;
  }
  return false;
}

bool traceMeanTimeCurve(const PlateSky& sky, const Nodus& nodus, const FaceBounds& face,
                        const CorrectionYear& year, int minutes,
                        std::vector<MeanTimePiece>& pieces) {
  pieces.clear();
  if (year.sunCount == 0) return false;
  std::vector<Sample> samples;
  sampleCurve(sky, nodus, face, year, minutes, samples);
  long double halfDay = year.dayCount;
  for (int k = 0; k < year.dayCount; ++k) {
    if (year.days[k].month == kHalfMonth && year.days[k].day == 1) halfDay = k;
  }
  // 2. The runs of samples on the face, parted at 1 July (which both halves
  //    hold); a run that leaves the face (not the sun the plate) ends on its border.
  MeanTimePiece piece{1, {}, {}};
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const Sample& sample = samples[k];
    if (!sample.onFace) {
      if (!piece.points.empty() && sample.lit) {
        append(borderCrossing(face, samples[k - 1], sample), piece);
      }
      keepPiece(piece, pieces);
      continue;
    }
    const int half = sample.day < halfDay ? 1 : 2;
    if (piece.points.empty() && k > 0 && samples[k - 1].lit) {
      piece.half = half;
      append(borderCrossing(face, sample, samples[k - 1]), piece);
    }
    if (half != piece.half) {
      if (!piece.points.empty() && sample.day == halfDay) append(sample, piece);
      keepPiece(piece, pieces);
      piece.half = half;
    }
    append(sample, piece);
  }
  keepPiece(piece, pieces);
  return true;
}
