/*
 * Packs a list of 32-bit integers into one prefixed string and unpacks it again, using an absent
 * key to stand for the empty list.
 */
#include "economy/persistence/ListOfIntsHandler.h"

#include <cstdint>
#include <vector>

#include "economy/persistence/PrefsProvider.h"
#include "economy/persistence/PrefsText.h"
#include "engine/registry/TypeRegistry.h"

namespace eco {

engine::Value ListOfIntsHandler::GetValue(const std::string& fieldKey) const {
  // Defaulting to the bare prefix lets an absent key take the same path as stored text and end as
  // an empty list.
  const std::string stored = PrefsProvider::GetString(fieldKey, ValuePrefix);
  const std::string_view text = PrefsText::DropPrefix(stored, ValuePrefix.size(), fieldKey);
  std::vector<std::int32_t> list;
  if (!text.empty()) {
    for (std::string_view piece : PrefsText::Split(text)) {
      list.push_back(PrefsText::ParseInt(piece, fieldKey));
    }
  }
  return engine::TypeRegistry::Global().MakeValue(list);
}

void ListOfIntsHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                                 const engine::Instance& entity) const {
  const auto list = dataMemberInfo.GetValue<std::vector<std::int32_t>>(entity);
  // An empty list must clear the key, or the elements of an earlier save would be read back.
  if (list.empty()) {
    PrefsProvider::DeleteKey(fieldKey);
    return;
  }
  // The list 3, -1 is written as "__li.3;-1".
  PrefsProvider::SetString(fieldKey, PrefsText::Join(ValuePrefix, list, [](std::int32_t item) {
                             return std::to_string(item);
                           }));
}

}  // namespace eco
