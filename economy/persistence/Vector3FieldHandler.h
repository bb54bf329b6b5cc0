#pragma once

#include <string_view>

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A Vector3 member, stored as "__v3." then x;y;z.
class Vector3FieldHandler : public PrefsFieldHandler {
 public:
  static constexpr std::string_view ValuePrefix = "__v3.";

  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
