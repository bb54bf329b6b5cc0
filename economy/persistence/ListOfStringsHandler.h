#pragma once

#include <string_view>

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A list of texts, stored as "__ls." then the elements joined by ";" without
// escaping, so an element holding ";" reads back as two. An empty list deletes the key.
class ListOfStringsHandler : public PrefsFieldHandler {
 public:
  static constexpr std::string_view ValuePrefix = "__ls.";

  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
