#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/SceneObject.h"
#include "tests/game/support/GameWorld.h"

// The stage fixtures and the "Hud" scene of tests/game/fixtures/hud, loaded and stepped once.
class HudWorld : public GameWorld {
 public:
  HudWorld() {
    Load("stage");
    Load("hud");
    world.scenes().LoadScene("Hud");
    Frames(1);
  }

  // The component T of the object named `name` in the loaded scenes.
  template <class T>
  T& Find(const std::string& name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    if (object == nullptr) throw std::runtime_error("no object " + name);
    T* component = object->GetComponent<T>();
    if (component == nullptr) throw std::runtime_error("no such component on " + name);
    return *component;
  }
};
