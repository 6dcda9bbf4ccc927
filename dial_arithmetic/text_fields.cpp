// Text fields: the decimal digits of a whole number.
#include "text_fields.h"

int decimalDigits(std::uint32_t magnitude, int minimumDigits, char* out) {
  char reversed[kMaxDecimalDigits];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  int written = 0;
  for (int zeros = minimumDigits - count; zeros > 0; --zeros) out[written++] = '0';
  while (count > 0) out[written++] = reversed[--count];
  return written;
}
