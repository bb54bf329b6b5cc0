#pragma once

#include <string_view>

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A list of 32-bit integers, stored as "__li." then the elements joined by ";". An
// empty list deletes the key.
class ListOfIntsHandler : public PrefsFieldHandler {
 public:
  static constexpr std::string_view ValuePrefix = "__li.";

  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
