/*
 * Maps a drawable's local points to pixels and passes its triangles on to the draw list.
 */
#include "engine/ui/UiDrawContext.h"

#include "engine/render/UiDrawList.h"

namespace engine {

Vector2 UiDrawContext::ToScreen(Vector3 local) const {
  const Vector3 p = localToScreen_.MultiplyPoint3x4(local);
  return {p.x, p.y};
}

void UiDrawContext::AddTriangles(const Texture* texture, const UiVertex* vertices,
                                 std::uint32_t vertexCount, const std::uint32_t* indices,
                                 std::uint32_t indexCount) {
  // Set before Add, so that the triangles go in under this texture, unclipped.
  list_.SetState(texture, false, {});
  list_.Add(vertices, vertexCount, indices, indexCount);
}

}  // namespace engine
