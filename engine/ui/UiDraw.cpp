#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Lifecycle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IUiDrawable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

Rect ScreenBounds(const RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const Vector3& corner : corners) {
    xMin = std::min(xMin, corner.x);
    xMax = std::max(xMax, corner.x);
    yMin = std::min(yMin, corner.y);
    yMax = std::max(yMax, corner.y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

class DrawPass {
 public:
  DrawPass(UiDrawList& list, std::vector<UiVertex>& scratch) : list_(list), scratch_(scratch) {}

  bool operator()(SceneObject& object, const CanvasGroupState& state) {
    if (!(state.alpha > 0.0f)) return false;
    for (std::size_t i = 0; i < object.components().size(); ++i) {
      Component* component = object.components()[i].get();
      if (!component->isActiveAndEnabled()) continue;
      if (auto* graphic = dynamic_cast<Graphic*>(component)) Draw(*graphic, state.alpha);
      if (auto* drawable = dynamic_cast<IUiDrawable*>(component)) {
        UiDrawContext context(list_, LocalToWorldMatrix(object.transform()), state.alpha);
        Lifecycle::Guarded(*component, [&] { drawable->AppendUiDraw(context); });
      }
    }
    return true;
  }

 private:
  void Draw(Graphic& graphic, float alpha) {
    const auto* rect = dynamic_cast<const RectTransform*>(&graphic.transform());
    if (rect == nullptr) return;
    const VertexHelper& mesh = graphic.mesh();
    if (mesh.currentIndexCount() == 0) return;
    const Matrix4x4 toScreen = LocalToWorldMatrix(*rect);
    scratch_.clear();
    for (const UiMeshVertex& vertex : mesh.vertices()) {
      const Vector3 p = toScreen.MultiplyPoint3x4(vertex.position);
      Color color = vertex.color;
      color.a *= alpha;
      scratch_.push_back({{p.x, p.y}, color, vertex.uv});
    }
    const bool clipped = graphic.clipsToRect();
    list_.SetState(graphic.mainTexture(), clipped, clipped ? ScreenBounds(*rect) : Rect());
    list_.Add(scratch_.data(), static_cast<std::uint32_t>(scratch_.size()), mesh.indices().data(),
              static_cast<std::uint32_t>(mesh.indices().size()));
  }

  UiDrawList& list_;
  std::vector<UiVertex>& scratch_;
};

}  // namespace

void CollectUiDrawList(World& world, Vector2 screenSize, UiDrawList& list) {
  list.Clear();
  UiSystem& system = world.GetOrAddSystem<UiSystem>();
  system.FitRootCanvases(screenSize);
  UiDrawOrder& order = system.drawOrder();
  order.Build(system, world.scenes());
  World::HookScope scope(world);
  DrawPass pass(list, system.vertexScratch());
  for (Canvas* group : order.groups()) {
    if (group->isActiveAndEnabled()) WalkSortGroup(*group, pass);
  }
}

}  // namespace engine
