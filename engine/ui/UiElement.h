#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A UI object seen as an element of the retained element tree: its name, its children in
// order and its style class names (kept in a StyleClassList added on first use). A handle: it
// tests false once the object is gone, and every use of a gone element raises
// NullReferenceError.
class UiElement {
 public:
  UiElement() = default;
  explicit UiElement(SceneObject& object) : object_(&object) {}

  // A new UI object (with a layout rectangle) in the active scene.
  static UiElement Create(std::string name);

  explicit operator bool() const { return static_cast<bool>(object_); }
  SceneObject& sceneObject() const;
  const std::string& name() const { return sceneObject().name(); }
  int childCount() const;
  // ArgumentOutOfRangeError outside [0, childCount).
  UiElement ChildAt(int index) const;
  // The parent element, or an empty one for a root.
  UiElement parent() const;

  // Moves `child` under this element as the last child, keeping its layout values.
  // ArgumentError for an empty child or one that would contain this element.
  UiElement& Add(UiElement child);
  UiElement& AddClass(std::string className);
  UiElement& RemoveClass(std::string_view className);
  bool HasClass(std::string_view className) const;
  std::vector<std::string> classes() const;

  // The first element, depth-first from this one (itself included), whose name is `name` and
  // which has class `className`; an empty argument matches any. Empty when none does.
  UiElement Find(std::string_view name, std::string_view className = {}) const;
  // Every such element, in depth-first order.
  std::vector<UiElement> FindAll(std::string_view name, std::string_view className = {}) const;

  bool operator==(const UiElement& other) const { return object_ == other.object_; }

 private:
  Ref<SceneObject> object_;
};

}  // namespace engine
