/*
 * Packs a Vector2 into one prefixed text and unpacks it again through PrefsText, so that (1.5, -2)
 * is stored as "__v2.1.5;-2".
 */
#include "economy/persistence/Vector2FieldHandler.h"

#include "economy/persistence/PrefsProvider.h"
#include "economy/persistence/PrefsText.h"
#include "engine/math/Vector2.h"

namespace eco {

engine::Value Vector2FieldHandler::GetValue(const std::string& fieldKey) const {
  // The pieces below are views into this string, so it must stay a named local.
  const std::string stored = PrefsProvider::GetString(fieldKey, "");
  const auto parts = PrefsText::Split(PrefsText::DropPrefix(stored, ValuePrefix.size(), fieldKey));
  // The count is checked before parts[1] is read. Further pieces are ignored, and an empty piece
  // passes here but fails in ParseFloat.
  if (parts.size() < 2) PrefsText::Fail(fieldKey, "a Vector2", stored);
  return engine::Value::Of(engine::Vector2{PrefsText::ParseFloat(parts[0], fieldKey),
                                           PrefsText::ParseFloat(parts[1], fieldKey)});
}

void Vector2FieldHandler::SetValue(const std::string& fieldKey,
                                   const DataMemberInfo& dataMemberInfo,
                                   const engine::Instance& entity) const {
  const auto value = dataMemberInfo.GetValue<engine::Vector2>(entity);
  PrefsProvider::SetString(fieldKey, std::string(ValuePrefix) + PrefsText::FormatFloat(value.x) +
                                         ";" + PrefsText::FormatFloat(value.y));
}

}  // namespace eco
