/*
 * Collects the graphics under a screen point by walking the sort groups in draw order and then
 * reversing the list, so the last drawn comes first. Each hit carries the tester that For finds by
 * climbing from the graphic, and Raycast is the full search narrowed to one tester.
 */
#include "engine/ui/GraphicHitTester.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

GraphicHitTester* TesterOn(const SceneObject& object) {
  for (const auto& component : object.components()) {
    auto* tester = dynamic_cast<GraphicHitTester*>(component.get());
    if (tester != nullptr && tester->enabled()) return tester;
  }
  return nullptr;
}

}  // namespace

GraphicHitTester* GraphicHitTester::For(const Graphic& graphic) {
  // Climbs past layers without an enabled tester, so a nested layer falls to the tester of an
  // outer one. A tester on an object without a layer is skipped.
  for (const SceneObject* at = &graphic.sceneObject(); at != nullptr; at = at->parentObject()) {
    if (Canvas::On(*at) == nullptr) continue;
    if (GraphicHitTester* tester = TesterOn(*at)) return tester;
  }
  return nullptr;
}

void GraphicHitTester::RaycastAll(Vector2 screenPoint, std::vector<UiHit>& hits) {
  hits.clear();
  World& world = World::Get();
  UiSystem& system = world.GetOrAddSystem<UiSystem>();
  UiDrawOrder& order = system.hitOrder();
  order.Build(system, world.scenes());
  World::HookScope scope(world);
  int depth = 0;
  for (Canvas* group : order.groups()) {
    const int sortingOrder = group->sortingOrder();
    WalkSortGroup(*group, [&](SceneObject& object, const CanvasGroupState& state) {
      if (!state.blocksRaycasts) return false;
      for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
        // Counted before the tests below, and on across groups, so depth is a place in the whole
        // draw order. With three graphics of which the second is no pointer target, the hits can
        // have depths 1 and 3.
        ++depth;
        if (!graphic->raycastTarget() || graphic->registeredCanvas() == nullptr) continue;
        if (!graphic->ContainsScreenPoint(screenPoint)) continue;
        GraphicHitTester* tester = For(*graphic);
        if (tester == nullptr) continue;
        hits.push_back({graphic, tester, screenPoint, sortingOrder, depth});
      }
      return true;
    });
  }
  std::reverse(hits.begin(), hits.end());
}

void GraphicHitTester::Raycast(Vector2 screenPoint, std::vector<UiHit>& hits) const {
  RaycastAll(screenPoint, hits);
  const Ref<GraphicHitTester> self(const_cast<GraphicHitTester*>(this));
  // Erasing keeps the order of the rest, so the hits stay top-most first.
  std::erase_if(hits, [&](const UiHit& hit) { return !(hit.tester == self); });
}

}  // namespace engine
