// Local clock: each offset of the zone near the time, kept when the clocks showed the time at it.
#include "local_clock.h"

#include <algorithm>
#include <vector>

#include "zone_database.h"

namespace {

// Wider than any two offsets apart (UTC-12 to UTC+14), so every offset
// that could have shown the time is among the spans.
constexpr long long kWindow = 2 * kSecondsPerDay;
constexpr int kLastSecond = 59;

const ZoneSpan* spanHolding(const std::vector<ZoneSpan>& spans, long long instant) {
  for (const ZoneSpan& span : spans) {
    if (instant >= span.start && instant < span.end) return &span;
  }
  return nullptr;
}

}  // namespace

bool localClockOffset(const std::string& zone, const CivilDate& date, int hour, int minute,
                      int second, LocalClockReading& reading) {
  const long long shown = daysFromCivil(date.year, date.month, date.day) * kSecondsPerDay +
                          hour * kSecondsPerHour + minute * kSecondsPerMinute +
                          std::min(second, kLastSecond);
  std::vector<ZoneSpan> spans;
  if (!zoneSpans(zone, shown - kWindow, shown + kWindow, spans)) return false;
  std::vector<std::pair<long long, int>> found;  // (instant, offset)
  for (const ZoneSpan& span : spans) {
    const long long instant = shown - span.offsetSeconds;
    const ZoneSpan* holding = spanHolding(spans, instant);
    const bool seen = std::any_of(found.begin(), found.end(),
                                  [&](const auto& f) { return f.second == span.offsetSeconds; });
    if (holding != nullptr && holding->offsetSeconds == span.offsetSeconds && !seen) {
      found.push_back({instant, span.offsetSeconds});
    }
  }
  std::sort(found.begin(), found.end());
  reading = {LocalClock::single, 0, 0};
  if (found.empty()) {
    reading.kind = LocalClock::skipped;
    return true;
  }
  reading.offsetSeconds = found.front().second;
  reading.laterOffsetSeconds = found.back().second;
  if (found.size() > 1) reading.kind = LocalClock::repeated;
  return true;
}
