/*
 * Backs the chained UI calls by working on the given element and handing the same reference back.
 * The callback form of Add collects its children first and passes them to the span form, which
 * checks the whole list before moving the first element.
 */
#include "utility/UIElementExtensions.h"

#include <utility>

#include "engine/core/Errors.h"

namespace util {

namespace {

// The walk starts at the element itself, so an element counts as containing itself and CheckChild
// also refuses adding one to itself.
bool Contains(const engine::UiElement& ancestor, engine::UiElement element) {
  for (; element; element = element.parent()) {
    if (element == ancestor) return true;
  }
  return false;
}

void CheckChild(const engine::UiElement& el, const engine::UiElement& child) {
  if (!child) throw engine::ArgumentError("Add needs an element");
  if (Contains(child, el)) {
    throw engine::ArgumentError("Add cannot move '" + child.name() +
                                "' under its own descendant '" + el.name() + "'");
  }
}

}  // namespace

engine::UiElement& UIElementExtensions::AddClass(engine::UiElement& el, std::string className) {
  el.AddClass(std::move(className));
  return el;
}

engine::UiElement& UIElementExtensions::Add(engine::UiElement& el,
                                            std::span<const engine::UiElement> childs) {
  if (!el) throw engine::NullReferenceError("the UI element is gone");
  for (const engine::UiElement& child : childs) CheckChild(el, child);
  for (const engine::UiElement& child : childs) el.Add(child);
  return el;
}

engine::UiElement& UIElementExtensions::Add(engine::UiElement& el, const ChildSource& childs) {
  if (!childs) throw engine::ArgumentError("Add needs a function that yields children");
  // The callback runs before the span overload tests el, so it is called even when the element is
  // gone.
  const std::vector<engine::UiElement> children = childs();
  return Add(el, std::span<const engine::UiElement>(children));
}

engine::UiElement& UIElementExtensions::Action(
    engine::UiElement& el, const std::function<void(engine::UiElement&)>& action) {
  if (action) action(el);
  return el;
}

}  // namespace util
