/*
 * Packs a list of booleans into one prefixed string and unpacks it again, using an absent key to
 * stand for the empty list.
 */
#include "economy/persistence/ListOfBoolsHandler.h"

#include <vector>

#include "economy/persistence/PrefsProvider.h"
#include "economy/persistence/PrefsText.h"
#include "engine/registry/TypeRegistry.h"

namespace eco {

engine::Value ListOfBoolsHandler::GetValue(const std::string& fieldKey) const {
  // The default is the bare prefix, so an absent key still goes through DropPrefix and comes out
  // as an empty list.
  const std::string stored = PrefsProvider::GetString(fieldKey, ValuePrefix);
  const std::string_view text = PrefsText::DropPrefix(stored, ValuePrefix.size(), fieldKey);
  std::vector<bool> list;
  if (!text.empty()) {
    for (std::string_view piece : PrefsText::Split(text)) {
      list.push_back(PrefsText::ParseBool(piece, fieldKey));
    }
  }
  return engine::TypeRegistry::Global().MakeValue(list);
}

void ListOfBoolsHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                                  const engine::Instance& entity) const {
  const auto list = dataMemberInfo.GetValue<std::vector<bool>>(entity);
  if (list.empty()) {
    // Deleting also removes elements saved earlier, which would otherwise come back on the next
    // read.
    PrefsProvider::DeleteKey(fieldKey);
    return;
  }
  // The list true, false is written as "__lb.True;False".
  PrefsProvider::SetString(fieldKey, PrefsText::Join(ValuePrefix, list, [](bool item) {
                             return std::string(item ? "True" : "False");
                           }));
}

}  // namespace eco
