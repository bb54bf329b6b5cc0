/*
 * Packs a date-time's ticks and kind into one signed 64-bit integer and unpacks it, refusing bit
 * patterns that ToBinary has no case for.
 */
#include "economy/persistence/PackedDateTime.h"

#include <string>

#include "engine/core/Errors.h"

namespace eco {

namespace {

constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
// One less than bit 62 sets bits 0 to 61, the tick part.
constexpr std::uint64_t kTicksMask = kUtcBit - 1;

}  // namespace

std::int64_t PackedDateTime::ToBinary(const engine::DateTime& value) {
  std::uint64_t packed = 0;
  switch (value.kind()) {
    case engine::DateTimeKind::Unspecified:
      packed = static_cast<std::uint64_t>(value.ticks());
      break;
    case engine::DateTimeKind::Utc:
      packed = static_cast<std::uint64_t>(value.ticks()) | kUtcBit;
      break;
    case engine::DateTimeKind::Local:
      // At UTC+2, 14:00 local is stored as the ticks of 12:00 with bit 63 set, which makes the
      // signed result negative.
      packed = static_cast<std::uint64_t>(value.ToUniversalTime().ticks()) | kLocalBit;
      break;
  }
  return static_cast<std::int64_t>(packed);
}

engine::DateTime PackedDateTime::FromBinary(std::int64_t packed) {
  const auto bits = static_cast<std::uint64_t>(packed);
  const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if ((bits & kUtcBit) != 0 && (bits & kLocalBit) != 0) {
    throw engine::ArgumentError("The packed date-time " + std::to_string(packed) +
                                " has both kind bits set");
  }
  // Masking has cleared the sign bit, so ticks cannot be negative and only the upper bound needs a
  // test.
  if (ticks > engine::DateTime::kMaxTicks) {
    throw engine::ArgumentError("The packed date-time " + std::to_string(packed) +
                                " lies outside the calendar");
  }
  if ((bits & kLocalBit) != 0) {
    // The ticks are in UTC, so the value is built as UTC before the conversion; labelling them
    // local directly would shift the time by the zone offset.
    return engine::DateTime(ticks, engine::DateTimeKind::Utc).ToLocalTime();
  }
  const bool utc = (bits & kUtcBit) != 0;
  return engine::DateTime(ticks,
                          utc ? engine::DateTimeKind::Utc : engine::DateTimeKind::Unspecified);
}

}  // namespace eco
