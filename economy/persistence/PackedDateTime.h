#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"

namespace eco {

// A date-time in one 64-bit integer: the low 62 bits hold the ticks, the top two the kind
// (bit 62 for UTC, bit 63 for local time). A local time keeps the ticks of the same UTC
// instant, so it reads back in whatever time zone the system has then.
class PackedDateTime {
 public:
  static std::int64_t ToBinary(const engine::DateTime& value);
  // ArgumentError when both kind bits are set or the ticks lie outside the calendar.
  static engine::DateTime FromBinary(std::int64_t packed);
};

}  // namespace eco
