/*
 * Scales a currency amount by a factor, rounding down and checking the range before narrowing to
 * 32 bits.
 */
#include "economy/CurrencyUsageData.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Errors.h"

namespace eco {

CurrencyUsageData operator*(const CurrencyUsageData& data, float factor) {
  // A double holds every 32-bit integer exactly, which a float does not. Rounding goes toward
  // minus infinity: 5 × 0.5 gives 2 and -5 × 0.5 gives -3.
  const double scaled = std::floor(static_cast<double>(data.amount) * static_cast<double>(factor));
  // Tested before the cast, since converting an out-of-range double to an integer is undefined.
  if (!std::isfinite(scaled) || scaled < std::numeric_limits<std::int32_t>::min() ||
      scaled > std::numeric_limits<std::int32_t>::max()) {
    throw engine::ArgumentOutOfRangeError("A currency amount of " + std::to_string(data.amount) +
                                          " cannot be multiplied by " + std::to_string(factor));
  }
  return {data.type, static_cast<std::int32_t>(scaled)};
}

}  // namespace eco
