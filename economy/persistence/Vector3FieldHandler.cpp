/*
 * Packs a Vector3 into one prefixed text and unpacks it again through PrefsText, so that (0, 1.5,
 * -2) is stored as "__v3.0;1.5;-2".
 */
#include "economy/persistence/Vector3FieldHandler.h"

#include "economy/persistence/PrefsProvider.h"
#include "economy/persistence/PrefsText.h"
#include "engine/math/Vector3.h"

namespace eco {

engine::Value Vector3FieldHandler::GetValue(const std::string& fieldKey) const {
  // The views in `parts` point into this string and need it until the last ParseFloat. An absent
  // key gives "", which DropPrefix rejects as too short.
  const std::string stored = PrefsProvider::GetString(fieldKey, "");
  const auto parts = PrefsText::Split(PrefsText::DropPrefix(stored, ValuePrefix.size(), fieldKey));
  // Fewer than three pieces must fail here, before parts[2] is read; pieces after the third are
  // ignored.
  if (parts.size() < 3) PrefsText::Fail(fieldKey, "a Vector3", stored);
  return engine::Value::Of(engine::Vector3{PrefsText::ParseFloat(parts[0], fieldKey),
                                           PrefsText::ParseFloat(parts[1], fieldKey),
                                           PrefsText::ParseFloat(parts[2], fieldKey)});
}

void Vector3FieldHandler::SetValue(const std::string& fieldKey,
                                   const DataMemberInfo& dataMemberInfo,
                                   const engine::Instance& entity) const {
  const auto value = dataMemberInfo.GetValue<engine::Vector3>(entity);
  // GetValue reads the components by position, so the order x, y, z must stay the same in both
  // methods.
  PrefsProvider::SetString(fieldKey, std::string(ValuePrefix) + PrefsText::FormatFloat(value.x) +
                                         ";" + PrefsText::FormatFloat(value.y) + ";" +
                                         PrefsText::FormatFloat(value.z));
}

}  // namespace eco
