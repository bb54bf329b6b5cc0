#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/ViewElement.h"

namespace vs::tests {

// An element made in code whose hook components are there before it is created.
template <class... Hooks>
vs::ViewElement& ElementWith(const char* name) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.SetActive(false);
  object.AddComponent<engine::RectTransform>();
  (object.AddComponent<Hooks>(), ...);
  auto& element = object.AddComponent<vs::ViewElement>();
  element.transition = vs::ViewElement::TransitionType::ActiveSwitch;
  object.SetActive(true);
  return element;
}

}  // namespace vs::tests
