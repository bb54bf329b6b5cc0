#pragma once

#include <string_view>

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A date-time member, stored as "__dt." and the decimal packed form (PackedDateTime).
class DateTimeFieldHandler : public PrefsFieldHandler {
 public:
  static constexpr std::string_view ValuePrefix = "__dt.";

  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
