/*
 * Reflects each vertex's y about the centre of the graphic's rectangle: with the centre at 10, a y
 * of 4 becomes 16. Without a graphic the mesh is left alone.
 */
#include "engine/ui/VerticalMirror.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void VerticalMirror::ModifyMesh(VertexHelper& vh) {
  const Graphic* target = graphic();
  if (target == nullptr) return;
  const float centre = target->rectTransform().rect().center().y;
  for (UiMeshVertex& vertex : vh.vertices()) vertex.position.y = 2.0f * centre - vertex.position.y;
}

}  // namespace engine
