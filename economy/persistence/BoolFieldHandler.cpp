/*
 * Writes a boolean member as prefixed text and reads it back, trying the text form first and the
 * provider's own boolean only when that fails to parse.
 */
#include "economy/persistence/BoolFieldHandler.h"

#include "economy/persistence/PrefsProvider.h"
#include "economy/persistence/PrefsText.h"

namespace eco {

engine::Value BoolFieldHandler::GetValue(const std::string& fieldKey) const {
  const std::string stored = PrefsProvider::GetString(fieldKey, "");
  std::string_view text = stored;
  // Text without the prefix is kept whole, so "__bool.True" and a bare "True" both reach the
  // parser as "True".
  if (text.starts_with(ValuePrefix)) text.remove_prefix(ValuePrefix.size());
  bool value = false;
  if (PrefsText::TryParseBool(text, value)) return engine::Value::Of(value);
  // Not a stored text: an integer 1 or 0 from an older build.
  return engine::Value::Of(PrefsProvider::GetBool(fieldKey, false));
}

void BoolFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                                const engine::Instance& entity) const {
  const bool value = dataMemberInfo.GetValue<bool>(entity);
  PrefsProvider::SetString(fieldKey, std::string(ValuePrefix) + (value ? "True" : "False"));
}

}  // namespace eco
