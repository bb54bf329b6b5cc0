#pragma once

#include "engine/scene/Component.h"

namespace game {

// Scaffolding that content may hold: destroys its own scene object as soon as it is created.
class TestObj : public engine::Component {
 public:
  void OnCreated() override;
};

}  // namespace game
