// Digit budgets of the three precision classes.
#include "precision.h"

namespace {

constexpr DigitBudget kSingleBudget{10, 1e-9L, 2, 16};
constexpr DigitBudget kDoubleBudget{16, 1e-15L, 3, 23};
constexpr DigitBudget kExtendedBudget{17, 1e-16L, 4, 25};
// The stored length must equal the count of the layout's characters: for double, 1 + 1 + 1 + 15 +
// 1 + 1 + 3 = 23. Changing a digit count alone stops the build here.
static_assert(exponentFormLength(kSingleBudget) == kSingleBudget.exponentLength);
static_assert(exponentFormLength(kDoubleBudget) == kDoubleBudget.exponentLength);
static_assert(exponentFormLength(kExtendedBudget) == kExtendedBudget.exponentLength);

}  // namespace

const DigitBudget& digitBudget(Precision precision) {
  // The class's enum value is the index, so the two orders must stay alike.
  static constexpr const DigitBudget* kBudgets[] = {&kSingleBudget, &kDoubleBudget,
                                                    &kExtendedBudget};
  return *kBudgets[static_cast<int>(precision)];
}
