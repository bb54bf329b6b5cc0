/*
 * Doubles a graphic's mesh so that a shifted, recoloured copy is drawn behind the original; the
 * setters mark the graphic dirty so that the mesh is built again.
 */
#include "engine/ui/Shadow.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Errors.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void Shadow::SetEffectColor(Color color) {
  effectColor_ = color;
  SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
  if (!std::isfinite(distance.x) || !std::isfinite(distance.y)) {
    throw ArgumentError("a shadow's distance must be finite");
  }
  effectDistance_ = distance;
  SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
  useGraphicAlpha_ = use;
  SetGraphicDirty();
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  std::vector<UiMeshVertex>& vertices = vh.vertices();
  std::vector<std::uint32_t>& indices = vh.indices();
  const std::size_t count = vertices.size();
  const std::size_t indexCount = indices.size();
  if (count == 0) return;
  // The originals keep places 0 to count - 1 and the copies follow, so copy i sits at i + count.
  vertices.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    UiMeshVertex copy = vertices[i];
    copy.position.x += effectDistance_.x;
    copy.position.y += effectDistance_.y;
    const float alpha = useGraphicAlpha_ ? effectColor_.a * copy.color.a : effectColor_.a;
    copy.color = {effectColor_.r, effectColor_.g, effectColor_.b, alpha};
    vertices.push_back(copy);
  }
  // The copy's triangles go first, so the shadow draws behind.
  indices.resize(indexCount * 2);
  // The original indices move to the back half before the front half is overwritten. With 4
  // vertices, the indices 0 1 2 become 4 5 6 0 1 2.
  for (std::size_t i = 0; i < indexCount; ++i) indices[indexCount + i] = indices[i];
  const auto offset = static_cast<std::uint32_t>(count);
  for (std::size_t i = 0; i < indexCount; ++i) indices[i] = indices[indexCount + i] + offset;
  std::vector<TextureRun>& runs = vh.textureRuns();
  const std::size_t runCount = runs.size();
  // The existing runs now cover the shadow's triangles; the originals need the same textures
  // again, indexCount further on. With 6 indices, a run starting at 0 gains a twin at 6.
  for (std::size_t i = 0; i < runCount; ++i) {
    runs.push_back({runs[i].firstIndex + static_cast<std::uint32_t>(indexCount), runs[i].texture});
  }
}

}  // namespace engine
