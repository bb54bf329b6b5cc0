#pragma once

#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/IApplicationLifeCycle.h"

namespace fw {

// The registered life cycles, one per concrete type, in registration order (the order of every
// life-cycle callback).
class LifeCycleMap {
 public:
  struct Entry {
    std::type_index type;
    // The concrete type's own registered name, for messages.
    std::string typeName;
    IApplicationLifeCycle* lifeCycle;
    // Set for life cycles that are engine objects; a destroyed one is skipped.
    engine::Ref<engine::Object> object;
    bool isObject;
  };

  // Registers `lifeCycle` under its concrete type; `object` is the life cycle as an engine object,
  // if it is one. ArgumentError when a life cycle of the same concrete type is registered already.
  void Add(IApplicationLifeCycle& lifeCycle, engine::Object* object, std::string typeName);

  std::size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // The entry's life cycle, or nullptr when its object has been destroyed.
  static IApplicationLifeCycle* Live(const Entry& entry);

 private:
  std::vector<Entry> entries_;
};

}  // namespace fw
