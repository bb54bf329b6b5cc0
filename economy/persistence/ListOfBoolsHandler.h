#pragma once

#include <string_view>

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A list of booleans, stored as "__lb." then "True"/"False" joined by ";". An empty
// list deletes the key. The factory does not pick it for any member type.
class ListOfBoolsHandler : public PrefsFieldHandler {
 public:
  static constexpr std::string_view ValuePrefix = "__lb.";

  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
