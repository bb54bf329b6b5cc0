#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiHit.h"

namespace engine {

class Graphic;

// The pointer hit tester of a drawing layer: it finds the graphics of its layer, and of nested
// layers without a tester of their own, under a screen point. A graphic is hit when it is a
// pointer target (raycastTarget), sits in its layer's registry, every group above it blocks
// the pointer, and the point is inside its rectangle (edges included).
class GraphicHitTester : public Component {
 public:
  // This tester's hits, top-most first; `hits` is cleared first.
  void Raycast(Vector2 screenPoint, std::vector<UiHit>& hits) const;
  // Every tester's hits in the current World, top-most first (sorting order, then hierarchy,
  // as drawn); `hits` is cleared first.
  static void RaycastAll(Vector2 screenPoint, std::vector<UiHit>& hits);
  // The tester that covers a graphic, or nullptr.
  static GraphicHitTester* For(const Graphic& graphic);
};

}  // namespace engine
