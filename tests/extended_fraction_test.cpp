// The fraction loop on the extended format's bits, held to the processor's
// own extended arithmetic: every value is compared with what the x87 unit
// computes for the same operands, bit for bit.
#include "extended_fraction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "extended_arithmetic.h"

namespace {

// The extended value significand * 2^exponent, built from its fields.
long double extendedOf(std::uint64_t significand, int exponent) {
  const int biased = exponent + 16383 + 63;
  unsigned char bytes[sizeof(long double)] = {};
  memcpy(bytes, &significand, sizeof significand);
  const std::uint16_t top = static_cast<std::uint16_t>(biased);
  memcpy(bytes + 8, &top, sizeof top);
  long double value = 0.0L;
  memcpy(&value, bytes, 10);
  return value;
}

long double valueOf(ExtendedFraction d) {
  if (d.significand == 0) return 0.0L;
  const int leading = __builtin_clzll(d.significand);
  return extendedOf(d.significand << leading, d.exponent - leading);
}

// The hardware's steps, kept from constant folding.
long double hardwareTimesTen(long double x) {
  volatile long double ten = 10.0L;
  return x * ten;
}

long double hardwareFraction(long double x) {
  volatile long double whole = truncl(x);
  return x - whole;
}

class ExtendedFraction_ : public ::testing::Test {
 protected:
  void SetUp() override { useExtendedArithmetic(false); }
};

TEST_F(ExtendedFraction_, SplitGivesTheFieldsOfTheFormat) {
  const ExtendedFraction one = splitExtended(1.0L);
  EXPECT_EQ(one.significand, std::uint64_t{1} << 63);
  EXPECT_EQ(one.exponent, -63);
  const ExtendedFraction quarter = splitExtended(0.25L);
  EXPECT_EQ(quarter.significand, std::uint64_t{1} << 63);
  EXPECT_EQ(quarter.exponent, -65);
  EXPECT_EQ(splitExtended(0.0L).significand, 0u);
  EXPECT_EQ(wholePart(splitExtended(7.25L)), 7);
  EXPECT_EQ(valueOf(fractionOf(splitExtended(7.25L))), 0.25L);
}

// Ties and near-ties: 10m whose dropped bits are exactly half, one below and
// one above, for both widths of the product; the largest m, whose 10m lies
// just below 2^68; and the m whose 10m lies just below 2^67.
TEST_F(ExtendedFraction_, TimesTenRoundsTiesToEvenAsTheHardwareDoes) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  // m = ...10 (binary) makes 10m a tie at 3 dropped bits, m = ...100 one at 4
  // (m from 0.8 * 2^64 up); the kept bits are even for one of each pair and
  // odd for the other.
  const std::uint64_t cases[] = {top | 2,
                                 top | 6,
                                 0xCCCCCCCCCCCCCCC4u,
                                 0xCCCCCCCCCCCCCCCCu,
                                 top,
                                 top | 1,
                                 top | 3,
                                 0xCCCCCCCCCCCCCCCDu,
                                 0xCCCCCCCCCCCCCCCBu,
                                 0xFFFFFFFFFFFFFFFFu,
                                 0xFFFFFFFFFFFFFFFEu,
                                 0xCCCCCCCCCCCCCCCAu};
  for (const std::uint64_t m : cases) {
    for (const int exponent : {-63, -64, -67, -100}) {
      const long double x = extendedOf(m, exponent);
      const ExtendedFraction product = timesTen(ExtendedFraction{m, exponent});
      EXPECT_EQ(valueOf(product), hardwareTimesTen(x)) << std::hex << m << " " << exponent;
    }
  }
}

TEST_F(ExtendedFraction_, TimesTenMatchesTheHardwareOnRandomSignificands) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 2000000; ++i) {
    const std::uint64_t m = random() | (std::uint64_t{1} << 63);
    const int exponent = -64 - static_cast<int>(random() % 80);
    const ExtendedFraction product = timesTen(ExtendedFraction{m, exponent});
    ASSERT_EQ(valueOf(product), hardwareTimesTen(extendedOf(m, exponent)))
        << std::hex << m << " " << std::dec << exponent;
  }
}

// The whole loop, d := frac(d) * 10 with its digit int(d), over 24 steps from
// fractions of every kind the conversion meets: scaled to 0.1 and up, tiny
// ones left by a value of 1 or more, and ones with few significant bits.
TEST_F(ExtendedFraction_, DigitLoopMatchesTheHardwareLoop) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 300000; ++i) {
    std::uint64_t m = random() | (std::uint64_t{1} << 63);
    if (i % 3 == 1) m &= ~((std::uint64_t{1} << (random() % 64)) - 1);
    const int exponent = -64 - static_cast<int>(random() % (i % 2 == 0 ? 4 : 70));
    long double hardware = extendedOf(m, exponent);
    ExtendedFraction digits = splitExtended(hardware);
    std::uint64_t frame = 0;
    bool exact = false;
    for (int step = 0; step < 24; ++step) {
      hardware = hardwareTimesTen(hardwareFraction(hardware));
      const int hardwareDigit = static_cast<int>(truncl(hardware));
      int digit = 0;
      if (!exact && fitsExactFrame(digits)) {
        frame = exactFrameOf(digits);
        exact = true;
      }
      if (exact) {
        frame = (frame & kExactFrameMask) * 10u;
        digit = static_cast<int>(frame >> kExactFrameBits);
        ASSERT_EQ(valueOf(ExtendedFraction{frame & kExactFrameMask, -kExactFrameBits}),
                  hardwareFraction(hardware))
            << std::hex << m << " " << std::dec << exponent << " step " << step;
      } else {
        digits = timesTen(fractionOf(digits));
        digit = wholePart(digits);
        ASSERT_EQ(valueOf(digits), hardware) << std::hex << m << " step " << step;
      }
      ASSERT_EQ(digit, hardwareDigit) << std::hex << m << " step " << step;
    }
  }
}

}  // namespace
