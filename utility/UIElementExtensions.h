#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/UiElement.h"

namespace util {

// Fluent helpers on the UI element tree; each returns the element it was called on.
class UIElementExtensions {
 public:
  using ChildSource = std::function<std::vector<engine::UiElement>()>;

  static engine::UiElement& AddClass(engine::UiElement& el, std::string className);
  // Appends each child in order. Every child is checked first (ArgumentError for an empty
  // child or one that contains `el`), so a refused list moves nothing.
  static engine::UiElement& Add(engine::UiElement& el, std::span<const engine::UiElement> childs);
  // Appends the children that `childs` yields; ArgumentError when `childs` is not set.
  static engine::UiElement& Add(engine::UiElement& el, const ChildSource& childs);
  // Calls `action` with the element when it is set.
  static engine::UiElement& Action(engine::UiElement& el,
                                   const std::function<void(engine::UiElement&)>& action);
};

}  // namespace util
