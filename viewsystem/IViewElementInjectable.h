#pragma once

namespace vs {

// Marks a component of a unique view element that game code fetches by its type with
// ViewController::GetInjectionInstance<T>().
class IViewElementInjectable {
 public:
  virtual ~IViewElementInjectable() = default;
};

}  // namespace vs
