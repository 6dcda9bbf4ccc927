// Zone year: the spans of a local year sorted into standard and summer time, and their dates.
#include "zone_year.h"

#include <map>

namespace {

// The widest offsets of the database's zones, and beyond them time enough
// to reach the neighbours of the year's first and last spans: summer time
// lasts less than a year.
constexpr long long kFarthestEast = 14 * kSecondsPerHour;
// A year starts first where clocks are farthest ahead and ends last where they are farthest
// behind, so zoneYearOf takes the eastern bound off its start and adds the western one to its end.
constexpr long long kFarthestWest = 12 * kSecondsPerHour;
constexpr long long kNeighbourReach = 400 * kSecondsPerDay;

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Looks at direct neighbours only, so a lone span is never summer, and a move between offsets
// under the same flag is not either.
bool isSummer(const std::vector<ZoneSpan>& spans, std::size_t i) {
  const auto aheadOf = [&](std::size_t j) {
    return spans[j].daylight != spans[i].daylight &&
           spans[j].offsetSeconds < spans[i].offsetSeconds;
  };
  return (i > 0 && aheadOf(i - 1)) || (i + 1 < spans.size() && aheadOf(i + 1));
}

// Seconds before 1970 are negative: -1 belongs to day -1, where plain division would give day 0.
CivilDate dateOfLocalSecond(long long localSecond) {
  return civilFromDays(floorDivide(localSecond, kSecondsPerDay));
}

std::string dateText(const CivilDate& date) {
  return std::to_string(date.day) + " " + kMonthNames[date.month - 1];
}

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// Cuts the spans to the local year, picks the standard offset, then joins summer parts into
// periods; each saving needs the standard, so the passes keep this order. zoneYear.name is left to
// zoneYearOf.
void zoneYearOfSpans(const std::vector<ZoneSpan>& spans, int year, ZoneYear& zoneYear) {
  const long long yearStart = daysFromCivil(year, 1, 1) * kSecondsPerDay;
  const long long yearEnd = daysFromCivil(year + 1, 1, 1) * kSecondsPerDay;
  struct Part {
    long long from, to;  // local seconds, to excluded
    bool summer;
  };
  std::vector<Part> parts(spans.size());
  std::map<int, long long> standardSeconds;
  int lowest = spans.empty() ? 0 : spans[0].offsetSeconds;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const ZoneSpan& span = spans[i];
    // A span's own offset turns its instants into clock seconds, comparable with the year's
    // bounds: at +32400, 15:00Z on 31 December becomes midnight, the new year's first second.
    const long long from = std::max(span.start + span.offsetSeconds, yearStart);
    const long long to = std::min(span.end + span.offsetSeconds, yearEnd);
    // Summer is judged on the uncut spans, as the deciding neighbour may lie outside the year.
    parts[i] = {from, to, isSummer(spans, i)};
    if (from >= to) continue;
    lowest = std::min(lowest, span.offsetSeconds);
    // Summed by offset, so a winter split by summer counts whole: London's two stretches add up
    // under 0.
    if (!parts[i].summer) standardSeconds[span.offsetSeconds] += to - from;
  }
  int standard = lowest;
  long long longest = -1;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (parts[i].summer || parts[i].from >= parts[i].to) continue;
    const long long kept = standardSeconds[spans[i].offsetSeconds];
    if (kept >= longest) {
      longest = kept;
      standard = spans[i].offsetSeconds;
    }
  }
  zoneYear.year = year;
  zoneYear.standardOffsetSeconds = standard;
  zoneYear.periods.clear();
  bool running = false;  // the last span within the year was summer time
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Part& part = parts[i];
    if (part.from >= part.to) continue;
    if (!part.summer) {
      running = false;
      continue;
    }
    const int saving =
        static_cast<int>((spans[i].offsetSeconds - standard) / static_cast<int>(kSecondsPerMinute));
    // to is excluded: a part cut at 1 January 00:00 ends on 31 December.
    const CivilDate last = dateOfLocalSecond(part.to - 1);
    // running is true only once a period has been pushed, so back() has an element here.
    if (running && zoneYear.periods.back().savingMinutes == saving) {
      zoneYear.periods.back().to = last;
    } else {
      zoneYear.periods.push_back({dateOfLocalSecond(part.from), last, saving});
    }
    running = true;
  }
}

bool zoneYearOf(const std::string& name, int year, ZoneYear& zoneYear) {
  const long long from =
      daysFromCivil(year, 1, 1) * kSecondsPerDay - kFarthestEast - kNeighbourReach;
  const long long to =
      daysFromCivil(year + 1, 1, 1) * kSecondsPerDay + kFarthestWest + kNeighbourReach;
  std::vector<ZoneSpan> spans;
  // A failure returns before zoneYear is touched.
  if (!zoneSpans(name, from, to, spans)) return false;
  zoneYear.name = name;
  zoneYearOfSpans(spans, year, zoneYear);
  return true;
}

std::string summerPeriodsText(const ZoneYear& zoneYear) {
  std::string text;
  const std::size_t count = zoneYear.periods.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " and " : ", ";
    text += dateText(zoneYear.periods[i].from) + " \u2013 " + dateText(zoneYear.periods[i].to);
  }
  return count == 0 ? "" : text + " " + std::to_string(zoneYear.year);
}

std::string offsetText(int offsetSeconds) {
  const int size = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
  const int hours = size / static_cast<int>(kSecondsPerHour);
  const int minutes = size / static_cast<int>(kSecondsPerMinute) % 60;
  const int seconds = size % static_cast<int>(kSecondsPerMinute);
  // The sign comes from offsetSeconds, as whole hours can be 0: -2670 gives 0, 44 and 30, hence
  // "-00:44:30".
  std::string text =
      std::string(offsetSeconds < 0 ? "-" : "+") + twoDigits(hours) + ":" + twoDigits(minutes);
  if (seconds != 0) text += ":" + twoDigits(seconds);
  return text;
}
