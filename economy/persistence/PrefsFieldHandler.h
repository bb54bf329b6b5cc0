#pragma once

#include <string>

#include "economy/persistence/DataMemberInfo.h"
#include "engine/registry/Value.h"

namespace eco {

// Encodes one member type into the store (PrefsProvider) and decodes it back. Handlers are
// shared and hold no state of their own entity.
class PrefsFieldHandler {
 public:
  virtual ~PrefsFieldHandler() = default;

  // The value stored under `fieldKey`, of the member type; reads run only for keys that
  // exist. PrefsFormatError when the stored text is not of that type.
  virtual engine::Value GetValue(const std::string& fieldKey) const = 0;
  // Reads the member from `entity` and writes it under `fieldKey`.
  virtual void SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                        const engine::Instance& entity) const = 0;
};

}  // namespace eco
