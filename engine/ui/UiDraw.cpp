/*
 * Builds the UI draw list: fits the root canvases, orders the sort groups, then walks each active
 * group's objects and adds their triangles in screen pixels. DrawPass is the visitor: it moves and
 * tints a graphic's vertices once into a shared scratch buffer, then adds one index range per
 * texture run. Components that implement IUiDrawable add their own triangles through a
 * UiDrawContext. The scratch buffers come from UiSystem, so their storage can be reused from call
 * to call.
 */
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

// The axis-aligned box around the four corners, so a rotated rectangle clips to more than its own
// area: a 2 by 2 square turned 45 degrees gives about 2.83 by 2.83.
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
  DrawPass(UiDrawList& list, std::vector<UiVertex>& scratch, std::vector<std::uint32_t>& rebased)
      : list_(list), scratch_(scratch), rebased_(rebased) {}

  // Objects under a group of alpha 0 draw nothing, but the walk goes on below them: a group
  // further down may ignore its parents.
  bool operator()(SceneObject& object, const CanvasGroupState& state) {
    if (!(state.alpha > 0.0f)) return true;
    // The size is read again each round, since AppendUiDraw may run code that changes the list.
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
    Color tint = graphic.tint();
    // Group alpha multiplies the graphic's own: 0.5 under 0.5 gives 0.25, before the vertex colour
    // is applied.
    tint.a *= alpha;
    for (const UiMeshVertex& vertex : mesh.vertices()) {
      const Vector3 p = toScreen.MultiplyPoint3x4(vertex.position);
      const Color color = vertex.color * tint;
      scratch_.push_back({{p.x, p.y}, color, vertex.uv});
    }
    const bool clipped = graphic.clipsToRect();
    const Rect clip = clipped ? ScreenBounds(*rect) : Rect();
    const auto& runs = mesh.textureRuns();
    const auto indexCount = static_cast<std::uint32_t>(mesh.indices().size());
    if (runs.empty()) {
      list_.SetState(graphic.mainTexture(), clipped, clip);
      AddRange(mesh, 0, indexCount);
      return;
    }
    // Indices before the first run use the main texture. With runs starting at 6 and 18 of 30
    // indices, the ranges are 0 to 6, 6 to 18 and 18 to 30, ends excluded.
    if (runs.front().firstIndex > 0) {
      list_.SetState(graphic.mainTexture(), clipped, clip);
      AddRange(mesh, 0, runs.front().firstIndex);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const std::uint32_t end = i + 1 < runs.size() ? runs[i + 1].firstIndex : indexCount;
      list_.SetState(runs[i].texture, clipped, clip);
      AddRange(mesh, runs[i].firstIndex, end);
    }
  }

  // Adds the triangles of indices [begin, end) with the vertices they use, rebased.
  void AddRange(const VertexHelper& mesh, std::uint32_t begin, std::uint32_t end) {
    if (end <= begin) return;
    const auto& indices = mesh.indices();
    std::uint32_t low = indices[begin], high = indices[begin];
    for (std::uint32_t i = begin; i < end; ++i) {
      low = std::min(low, indices[i]);
      high = std::max(high, indices[i]);
    }
    // A whole mesh that starts at vertex 0 needs no rebasing, so its indices go in without a copy.
    if (begin == 0 && end == indices.size() && low == 0) {
      list_.Add(scratch_.data(), static_cast<std::uint32_t>(scratch_.size()), indices.data(), end);
      return;
    }
    rebased_.clear();
    for (std::uint32_t i = begin; i < end; ++i) rebased_.push_back(indices[i] - low);
    // Indices 4 5 6 6 7 4 give low 4 and high 7: four vertices from scratch_ + 4, with indices 0 1
    // 2 2 3 0.
    list_.Add(scratch_.data() + low, high - low + 1, rebased_.data(),
              static_cast<std::uint32_t>(rebased_.size()));
  }

  UiDrawList& list_;
  std::vector<UiVertex>& scratch_;
  std::vector<std::uint32_t>& rebased_;
};

}  // namespace

void CollectUiDrawList(World& world, Vector2 screenSize, UiDrawList& list) {
  list.Clear();
  UiSystem& system = world.GetOrAddSystem<UiSystem>();
  system.FitRootCanvases(screenSize);
  UiDrawOrder& order = system.drawOrder();
  order.Build(system, world.scenes());
  World::HookScope scope(world);
  DrawPass pass(list, system.vertexScratch(), system.indexScratch());
  for (Canvas* group : order.groups()) {
    // Build took active groups only, but drawables of an earlier group may have switched this one
    // off since.
    if (group->isActiveAndEnabled()) WalkSortGroup(*group, pass);
  }
}

}  // namespace engine
