#pragma once

#include <string_view>

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A boolean member, stored as "__bool.True" or "__bool.False". Reads also take the
// integers 1 and 0 that older builds stored.
class BoolFieldHandler : public PrefsFieldHandler {
 public:
  static constexpr std::string_view ValuePrefix = "__bool.";

  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
