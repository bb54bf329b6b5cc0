/*
 * Wraps a scene object as a tree element and works through the object's Transform and
 * StyleClassList, keeping no state but the Ref. The tree and class methods reach the object
 * through sceneObject, which throws when it is gone. Both searches share Collect, a depth-first
 * walk that tests an object before its children.
 */
#include "engine/ui/UiElement.h"

#include "engine/core/Errors.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyleClassList.h"

namespace engine {

namespace {

// Both tests must pass, and an empty argument skips its test; with both empty, any object matches.
bool Matches(const SceneObject& object, std::string_view name, std::string_view className) {
  if (!name.empty() && object.name() != name) return false;
  if (className.empty()) return true;
  const auto* list = object.GetComponent<StyleClassList>();
  return list != nullptr && list->HasClass(className);
}

// With firstOnly, out must come in empty, since a non-empty out is what stops the walk at each
// level above the match.
void Collect(SceneObject& object, std::string_view name, std::string_view className,
             std::vector<UiElement>& out, bool firstOnly) {
  if (Matches(object, name, className)) {
    out.emplace_back(object);
    if (firstOnly) return;
  }
  for (const auto& child : object.children()) {
    Collect(*child, name, className, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

}  // namespace

UiElement UiElement::Create(std::string name) {
  SceneObject& object = SceneObject::Create(std::move(name));
  object.AddComponent<RectTransform>();
  return UiElement(object);
}

SceneObject& UiElement::sceneObject() const {
  SceneObject* object = object_.get();
  if (object == nullptr) throw NullReferenceError("the UI element is gone");
  return *object;
}

int UiElement::childCount() const {
  return sceneObject().transform().childCount();
}

UiElement UiElement::ChildAt(int index) const {
  return UiElement(sceneObject().transform().GetChild(index).sceneObject());
}

UiElement UiElement::parent() const {
  SceneObject* up = sceneObject().parentObject();
  return up != nullptr ? UiElement(*up) : UiElement();
}

UiElement& UiElement::Add(UiElement child) {
  if (!child) throw ArgumentError("Add needs an element");
  Transform& childTransform = child.sceneObject().transform();
  childTransform.SetParent(&sceneObject().transform(), false);
  // Needed for a child already under this element, which then moves to the end.
  childTransform.SetAsLastSibling();
  return *this;
}

UiElement& UiElement::AddClass(std::string className) {
  SceneObject& object = sceneObject();
  auto* list = object.GetComponent<StyleClassList>();
  // The list is added only here; the other class methods take a missing list as having no classes.
  if (list == nullptr) list = &object.AddComponent<StyleClassList>();
  list->AddClass(std::move(className));
  return *this;
}

UiElement& UiElement::RemoveClass(std::string_view className) {
  if (auto* list = sceneObject().GetComponent<StyleClassList>()) list->RemoveClass(className);
  return *this;
}

bool UiElement::HasClass(std::string_view className) const {
  const auto* list = sceneObject().GetComponent<StyleClassList>();
  return list != nullptr && list->HasClass(className);
}

std::vector<std::string> UiElement::classes() const {
  const auto* list = sceneObject().GetComponent<StyleClassList>();
  // A copy, so the result does not follow later changes to the list.
  return list != nullptr ? list->classes() : std::vector<std::string>();
}

UiElement UiElement::Find(std::string_view name, std::string_view className) const {
  std::vector<UiElement> found;
  Collect(sceneObject(), name, className, found, true);
  // The walk stopped at the first match, so found holds at most one element.
  return found.empty() ? UiElement() : found.front();
}

std::vector<UiElement> UiElement::FindAll(std::string_view name, std::string_view className) const {
  std::vector<UiElement> found;
  Collect(sceneObject(), name, className, found, false);
  return found;
}

}  // namespace engine
