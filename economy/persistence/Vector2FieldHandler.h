#pragma once

#include <string_view>

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A Vector2 member, stored as "__v2." then x;y.
class Vector2FieldHandler : public PrefsFieldHandler {
 public:
  static constexpr std::string_view ValuePrefix = "__v2.";

  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
