// Text fit: a text's width from a sans-serif face's advances, and the size that fits a room.
#include "text_measures.h"

#include <cmath>

namespace {

constexpr int kFirstPrintable = 0x20;
constexpr int kLastPrintable = 0x7e;
constexpr long double kThousandths = 1000.0L;
// A character beyond ASCII: a whole em, more than any of DejaVu Sans's Latin letters.
constexpr int kWideCharacter = 1000;

// DejaVu Sans's advance widths of ' ' to '~', in thousandths of an em,
// rounded up (from the face's 2048 units to the em).
constexpr int kAdvances[kLastPrintable - kFirstPrintable + 1] = {
    318,  401, 460, 838, 637, 951, 780, 275, 391, 391, 500, 838, 318, 361, 318, 337,  // ' '..'/'
    637,  637, 637, 637, 637, 637, 637, 637, 637, 637, 337, 337, 838, 838, 838, 531,  // '0'..'?'
    1000, 685, 687, 699, 771, 632, 576, 775, 752, 295, 295, 656, 558, 863, 749, 788,  // '@'..'O'
    604,  788, 695, 635, 611, 732, 685, 989, 686, 611, 686, 391, 337, 391, 838, 500,  // 'P'..'_'
    500,  613, 635, 550, 635, 616, 353, 635, 634, 278, 278, 580, 278, 975, 634, 612,  // '`'..'o'
    635,  635, 412, 521, 393, 634, 592, 818, 592, 592, 525, 637, 337, 637, 838,       // 'p'..'~'
};

int advanceOf(unsigned char byte) {
  if (byte >= kFirstPrintable && byte <= kLastPrintable) return kAdvances[byte - kFirstPrintable];
  // A UTF-8 continuation byte belongs to the character its lead byte counted.
  if ((byte & 0xc0) == 0x80) return 0;
  return kWideCharacter;
}

}  // namespace

long double textWidth(const std::string& text, long double size) {
  long long thousandths = 0;
  for (const char c : text) thousandths += advanceOf(static_cast<unsigned char>(c));
  return static_cast<long double>(thousandths) * size / kThousandths;
}

long double fittedTextSize(const std::string& text, long double size, long double room) {
  const long double available = room - kTextSlack;
  if (textWidth(text, size) <= available) return size;
  // Down to a whole thousandth, as the SVG writes sizes.
  const long double fitting =
      floorl(available / textWidth(text, 1.0L) * kThousandths) / kThousandths;
  return fmaxl(fitting, kSmallestTextSize);
}

long double roomShortfall(const std::string& text, long double room) {
  return textWidth(text, kSmallestTextSize) - (room - kTextSlack);
}

Box textBox(const std::string& text, long double size, TextAnchor anchor, Point at,
            long double ascent, long double descent) {
  const long double width = textWidth(text, size);
  long double left = at.x;
  if (anchor == TextAnchor::middle) left -= width / 2.0L;
  if (anchor == TextAnchor::end) left -= width;
  return {left, at.y - ascent * size, left + width, at.y + descent * size};
}
