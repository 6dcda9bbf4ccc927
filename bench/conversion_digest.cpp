// A digest of the conversions over random bit patterns: run it before and after
// a change to the digit procedure, and the digests must agree.
//
//   conversion_digest [COUNT]  (default 1000000 values a precision class)
//
// For each class it converts COUNT values from a fixed series (finite bit
// patterns of the class's own width: floats, doubles, 80-bit values, with
// exponents across the whole range, 2^63 and beyond included), each in the
// exponent form and in three fixed forms, and prints a 64-bit FNV-1a digest
// of all the texts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "number_text.h"

namespace {

constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325u;
constexpr std::uint64_t kPrime = 0x100000001B3u;

void digestText(std::uint64_t& digest, const NumberText& text) {
  for (int i = 0; i < text.length; ++i) {
    digest ^= static_cast<unsigned char>(text.chars[i]);
    digest *= kPrime;
  }
}

// A finite value of the class's width from random bits; half of them near
// the magnitudes the calculators print (2^-70 .. 2^70), half anywhere.
long double randomValue(std::mt19937_64& random, Precision precision) {
  const std::uint64_t bits = random();
  const bool near = random() % 2 == 0;
  if (precision == Precision::singleWidth) {
    std::uint32_t pattern = static_cast<std::uint32_t>(bits);
    if (near) pattern = (pattern & 0x807FFFFFu) | ((127u - 70u + random() % 141u) << 23);
    if (((pattern >> 23) & 0xFF) == 0xFF) pattern &= 0xFF7FFFFFu;  // no infinity or NaN
    float value;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
  }
  if (precision == Precision::doubleWidth) {
    std::uint64_t pattern = bits;
    if (near) pattern = (pattern & 0x800FFFFFFFFFFFFFu) | ((1023u - 70u + random() % 141u) << 52);
    if (((pattern >> 52) & 0x7FF) == 0x7FF) pattern &= 0xFFEFFFFFFFFFFFFFu;
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
  }
  const std::uint64_t significand = bits | (1ull << 63);  // a normal number
  std::uint16_t exponent = static_cast<std::uint16_t>(random());
  if (near)
    exponent = static_cast<std::uint16_t>((exponent & 0x8000u) | (16383u - 70u + random() % 141u));
  if ((exponent & 0x7FFF) == 0x7FFF) exponent = static_cast<std::uint16_t>(exponent - 1);
  if ((exponent & 0x7FFF) == 0) exponent = static_cast<std::uint16_t>(exponent | 1);
  long double value = 0.0L;
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &exponent, sizeof exponent);
  return value;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  const long count = argumentCount > 1 ? std::atol(arguments[1]) : 1000000;
  const struct {
    Precision precision;
    const char* name;
  } classes[] = {{Precision::singleWidth, "single"},
                 {Precision::doubleWidth, "double"},
                 {Precision::extendedWidth, "extended"}};
  for (const auto& entry : classes) {
    std::mt19937_64 random(20261222);
    std::uint64_t digest = kOffsetBasis;
    for (long i = 0; i < count; ++i) {
      const long double value = randomValue(random, entry.precision);
      digestText(digest, formatExponent(value, entry.precision));
      digestText(digest, formatFixed(value, 6, 2, entry.precision));
      digestText(digest, formatFixed(value, 0, 0, entry.precision));
      digestText(digest, formatFixed(value, 0, 9, entry.precision));
    }
    std::printf("%-8s %ld values: %016llx\n", entry.name, count,
                static_cast<unsigned long long>(digest));
  }
  return 0;
}
