#pragma once

#include "economy/persistence/PrefsFieldHandler.h"

namespace engine {
class TypeInfo;
}

namespace eco {

// An enumeration member, stored as the value's entry name (for flags "A, B"; a value with no
// name as its number). Reads take the name in its exact letter case.
class EnumFieldHandler : public PrefsFieldHandler {
 public:
  explicit EnumFieldHandler(const engine::TypeInfo& enumType) : _enumType(&enumType) {}

  engine::Value GetValue(const std::string& fieldKey) const override;
  void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                const engine::Instance& entity) const override;

 private:
  const engine::TypeInfo* _enumType;
};

}  // namespace eco
