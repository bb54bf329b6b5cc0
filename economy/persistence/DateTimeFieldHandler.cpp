/*
 * Stores a date-time member as the decimal text of its packed 64-bit form, with PackedDateTime
 * doing the bit layout and this handler the prefix and error reporting.
 */
#include "economy/persistence/DateTimeFieldHandler.h"

#include "economy/persistence/PackedDateTime.h"
#include "economy/persistence/PrefsProvider.h"
#include "economy/persistence/PrefsText.h"
#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"

namespace eco {

engine::Value DateTimeFieldHandler::GetValue(const std::string& fieldKey) const {
  const std::string stored = PrefsProvider::GetString(fieldKey, "");
  std::string_view text = stored;
  if (text.starts_with(ValuePrefix)) text.remove_prefix(ValuePrefix.size());
  engine::DateTime value;
  // No text, or a bare prefix, skips parsing and leaves the default-constructed DateTime.
  if (!text.empty()) {
    const std::int64_t packed = PrefsText::ParseInt64(text, fieldKey);
    try {
      value = PackedDateTime::FromBinary(packed);
    } catch (const engine::ArgumentError&) {
      // Reports the bad value with its key and the full stored text, prefix included, which
      // FromBinary does not know.
      PrefsText::Fail(fieldKey, "a packed date-time", stored);
    }
  }
  return engine::TypeRegistry::Global().MakeValue(value);
}

void DateTimeFieldHandler::SetValue(const std::string& fieldKey,
                                    const DataMemberInfo& dataMemberInfo,
                                    const engine::Instance& entity) const {
  const auto value = dataMemberInfo.GetValue<engine::DateTime>(entity);
  // A local time has bit 63 set, so its number is written with a minus sign.
  PrefsProvider::SetString(
      fieldKey, std::string(ValuePrefix) + std::to_string(PackedDateTime::ToBinary(value)));
}

}  // namespace eco
