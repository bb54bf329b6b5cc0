/*
 * Passes a float member straight to and from the provider's float storage, with no prefix or text
 * step; an absent key reads as 0.
 */
#include "economy/persistence/FloatFieldHandler.h"

#include "economy/persistence/PrefsProvider.h"

namespace eco {

engine::Value FloatFieldHandler::GetValue(const std::string& fieldKey) const {
  return engine::Value::Of(PrefsProvider::GetFloat(fieldKey, 0.0f));
}

void FloatFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                                 const engine::Instance& entity) const {
  PrefsProvider::SetFloat(fieldKey, dataMemberInfo.GetValue<float>(entity));
}

}  // namespace eco
