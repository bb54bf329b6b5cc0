#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/registry/Value.h"

namespace engine {

// A listener of an event list as content writes it: the object or component to call, the
// name of one of its methods marked for events, and an optional fixed argument. Without an
// argument the method takes none, or the argument the event list is invoked with.
struct PersistentListener {
  Ref<Object> target;
  std::string method;
  Value argument;
};

}  // namespace engine
