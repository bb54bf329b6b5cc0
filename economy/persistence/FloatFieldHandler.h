#pragma once

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A 32-bit float member, stored as a store float.
class FloatFieldHandler : public PrefsFieldHandler {
 public:
  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
