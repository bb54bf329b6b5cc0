/*
 * Passes a text member to and from the store unchanged, so an absent key reads the same as an
 * empty text, and PrefsMapper::Load must ask HasKey first to tell them apart.
 */
#include "economy/persistence/StringFieldHandler.h"

#include "economy/persistence/PrefsProvider.h"

namespace eco {

engine::Value StringFieldHandler::GetValue(const std::string& fieldKey) const {
  return engine::Value::Of(PrefsProvider::GetString(fieldKey, ""));
}

void StringFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                                  const engine::Instance& entity) const {
  PrefsProvider::SetString(fieldKey, dataMemberInfo.GetValue<std::string>(entity));
}

}  // namespace eco
