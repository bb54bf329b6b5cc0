#pragma once

#include <map>
#include <string>
#include <vector>

#include "economy/persistence/DataMemberInfo.h"

namespace engine {
class TypeInfo;
}

namespace eco {

// Per entity class, computed at the first request and kept for the process: its persisted
// members, its id members and its entity name. Only public instance members count, those of
// base classes included; marked fields come first, then marked properties. Main thread only.
class PrefsCache {
 public:
  using Members = std::vector<DataMemberInfo>;

  static const Members& GetDataMemberInfoWithFieldAttribute(const engine::TypeInfo& type);
  static const Members& GetDataMemberInfoWithEntityIdAttribute(const engine::TypeInfo& type);
  // The name mark's Name, or else the simple class name.
  static const std::string& GetEntityName(const engine::TypeInfo& type);

 private:
  static std::map<const engine::TypeInfo*, Members> DataMemberInfosFieldCache;
  static std::map<const engine::TypeInfo*, Members> DataMemberInfosEntityIdCache;
  static std::map<const engine::TypeInfo*, std::string> EntityNameCache;
};

}  // namespace eco
