// The fraction loop of the conversion, d := frac(d) * 10, in integer
// arithmetic on the bits of the extended format, with the result the
// processor's own extended multiply would give, bit for bit.
//
// Contract.  An ExtendedFraction is d = significand * 2^exponent, exact.
// splitExtended takes the bits of a finite, non-negative extended value that
// is zero or normal (the conversion's fractions are always one of these: a
// fraction of a value of 1 or more, or one scaled to 0.1 and up).  The other
// operations keep d below 2^63 and never produce a subnormal.
//
//   timesTen(split(0.1L))     == split(0.1L * 10.0L)   (rounded, to nearest even)
//   wholePart(split(7.25L))   -> 7
//   fractionOf(split(7.25L))  == split(0.25L)
//
// Why integers: the extended loop needs a 2^63 add, a compare and a store
// through memory for each digit.  Here the first digits take a multiply and
// the rounding rule written out, and once the fraction fits the exact frame
// (below) a digit is a mask, a multiply by ten and a shift.
#pragma once

#include <cstdint>
#include <cstring>

struct ExtendedFraction {
  std::uint64_t significand;  // 0, or any 64-bit pattern (normalized by timesTen)
  int exponent;               // power of two of the significand's lowest bit
};

namespace extended_bits {

constexpr int kExponentBias = 16383;
constexpr int kSignificandBits = 64;
constexpr int kExponentMask = 0x7FFF;

}  // namespace extended_bits

// The significand is the low 8 bytes of the 10-byte format, the biased
// exponent the low 15 bits of the next two; the sign is not read.
inline ExtendedFraction splitExtended(long double d) {
  unsigned char bytes[sizeof(long double)];
  memcpy(bytes, &d, sizeof bytes);
  ExtendedFraction split{};
  memcpy(&split.significand, bytes, sizeof split.significand);
  std::uint16_t top = 0;
  memcpy(&top, bytes + 8, sizeof top);
  const int biased = top & extended_bits::kExponentMask;
  split.exponent = biased - extended_bits::kExponentBias - (extended_bits::kSignificandBits - 1);
  return split;
}

// frac(d): the bits below the binary point, which is exact, as x - int(x) is.
inline ExtendedFraction fractionOf(ExtendedFraction d) {
  if (d.exponent >= 0) {
    d.significand = 0;
  } else if (d.exponent > -extended_bits::kSignificandBits) {
    d.significand &= (std::uint64_t{1} << -d.exponent) - 1;
  }
  return d;
}

// int(d) for d below 2^31.
inline int wholePart(ExtendedFraction d) {
  if (d.exponent <= -extended_bits::kSignificandBits) return 0;
  if (d.exponent >= 0) return static_cast<int>(d.significand << d.exponent);
  return static_cast<int>(d.significand >> -d.exponent);
}

// d * 10 rounded to 64 significant bits, to nearest with ties to even: the
// multiply in the extended format with precision control at 64 bits.
inline ExtendedFraction timesTen(ExtendedFraction d) {
  if (d.significand == 0) return d;
  // 1. Normalize: with the top bit set the product's high word is 5 to 9, so
  //    it has 67 bits (3 to drop) or, from 8 up, 68 (4 to drop).
  const int leading = __builtin_clzll(d.significand);
  const unsigned __int128 product = static_cast<unsigned __int128>(d.significand << leading) * 10u;
  const int dropped = 3 + static_cast<int>(static_cast<std::uint64_t>(product >> 64) >> 3);
  const std::uint64_t kept = static_cast<std::uint64_t>(product >> dropped);
  const std::uint64_t rest = static_cast<std::uint64_t>(product) & ((1u << dropped) - 1);
  // 2. To nearest, a tie to the even significand: rest + half - 1 + (kept's
  //    low bit) reaches 2^dropped exactly when the kept bits round up.  The
  //    sum never carries out of 64 bits: that needs 10m within 4 below 2^67,
  //    and no multiple of ten lies there.
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  const std::uint64_t up = (rest + (half - 1) + (kept & 1)) >> dropped;
  return ExtendedFraction{kept + up, d.exponent - leading + dropped};
}

// Once d has no bit below 2^-60, every later product is exact: frac(d) < 1
// with bits from 2^-60 up, times ten, is below 10 with bits from 2^-59 up,
// 63 bits at most, so the extended multiply rounds nothing.  From there d's
// fraction is held as a whole number of 2^-60ths, where frac is a mask, the
// multiply a multiply and int(d) a shift, all on 64 bits.
constexpr int kExactFrameBits = 60;
constexpr std::uint64_t kExactFrameMask = (std::uint64_t{1} << kExactFrameBits) - 1;

inline bool fitsExactFrame(ExtendedFraction d) {
  return d.significand == 0 || d.exponent + __builtin_ctzll(d.significand) >= -kExactFrameBits;
}

// frac(d) in 2^-60ths, for a d that fitsExactFrame.
inline std::uint64_t exactFrameOf(ExtendedFraction d) {
  const ExtendedFraction fraction = fractionOf(d);
  if (fraction.significand == 0 || fraction.exponent >= 0) return 0;
  const int shift = fraction.exponent + kExactFrameBits;
  return shift >= 0 ? fraction.significand << shift : fraction.significand >> -shift;
}
