#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class MethodInfo;
class TypeInfo;
}  // namespace engine

namespace vs {

// A bound event handler: a registered method of a handler component taking the component
// that raised the event and returning nothing.
class EventDelegate {
 public:
  EventDelegate() = default;
  EventDelegate(engine::Component& instance, const engine::MethodInfo& method)
      : instance_(&instance), method_(&method) {}

  // The method of `handlerType` named `methodName` (letter case ignored) that takes one
  // component and returns nothing; nullptr when there is none.
  static const engine::MethodInfo* FindHandlerMethod(const engine::TypeInfo& handlerType,
                                                     std::string_view methodName);

  // Bound, and its handler still exists.
  explicit operator bool() const { return method_ != nullptr && static_cast<bool>(instance_); }
  // Bound once; the handler may have gone since.
  bool bound() const { return method_ != nullptr; }
  // Errors of the handler pass through.
  void Invoke(engine::Component* sender) const;

 private:
  engine::Ref<engine::Component> instance_;
  const engine::MethodInfo* method_ = nullptr;
};

}  // namespace vs
