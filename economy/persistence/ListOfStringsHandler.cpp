/*
 * Packs a list of texts into one prefixed string and unpacks it again, using an absent key to
 * stand for the empty list.
 */
#include "economy/persistence/ListOfStringsHandler.h"

#include <vector>

#include "economy/persistence/PrefsProvider.h"
#include "economy/persistence/PrefsText.h"
#include "engine/registry/TypeRegistry.h"

namespace eco {

engine::Value ListOfStringsHandler::GetValue(const std::string& fieldKey) const {
  // An absent key yields the bare prefix, which leaves no text to split and so gives an empty
  // list.
  const std::string stored = PrefsProvider::GetString(fieldKey, ValuePrefix);
  const std::string_view text = PrefsText::DropPrefix(stored, ValuePrefix.size(), fieldKey);
  std::vector<std::string> list;
  if (!text.empty()) {
    // The pieces are views, so each is copied into a string the list owns.
    for (std::string_view piece : PrefsText::Split(text)) list.emplace_back(piece);
  }
  return engine::TypeRegistry::Global().MakeValue(list);
}

void ListOfStringsHandler::SetValue(const std::string& fieldKey,
                                    const DataMemberInfo& dataMemberInfo,
                                    const engine::Instance& entity) const {
  const auto list = dataMemberInfo.GetValue<std::vector<std::string>>(entity);
  if (list.empty()) {
    // Clears what an earlier, non-empty save left under the key.
    PrefsProvider::DeleteKey(fieldKey);
    return;
  }
  PrefsProvider::SetString(
      fieldKey, PrefsText::Join(ValuePrefix, list, [](const std::string& item) { return item; }));
}

}  // namespace eco
