/*
 * Passes a 32-bit integer member straight to and from the provider's integer storage, with no
 * prefix or text step; an absent key reads as 0.
 */
#include "economy/persistence/IntFieldHandler.h"

#include <cstdint>

#include "economy/persistence/PrefsProvider.h"

namespace eco {

engine::Value IntFieldHandler::GetValue(const std::string& fieldKey) const {
  return engine::Value::Of(PrefsProvider::GetInt(fieldKey, 0));
}

void IntFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                               const engine::Instance& entity) const {
  PrefsProvider::SetInt(fieldKey, dataMemberInfo.GetValue<std::int32_t>(entity));
}

}  // namespace eco
