#pragma once

#include "economy/persistence/PrefsFieldHandler.h"

namespace eco {

// A text member, stored as the text itself.
class StringFieldHandler : public PrefsFieldHandler {
 public:
  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;
};

}  // namespace eco
