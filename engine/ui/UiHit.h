#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;
class GraphicHitTester;

// A graphic under a screen point. Higher depth draws later (on top).
struct UiHit {
  Ref<Graphic> graphic;
  Ref<GraphicHitTester> tester;
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;
};

}  // namespace engine
