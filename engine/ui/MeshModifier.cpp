/*
 * Finds the graphic beside an attached modifier and marks its vertices dirty; without one, nothing
 * happens.
 */
#include "engine/ui/MeshModifier.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* MeshModifier::graphic() const {
  return attached() ? GetComponent<Graphic>() : nullptr;
}

void MeshModifier::SetGraphicDirty() const {
  if (Graphic* target = graphic()) target->SetVerticesDirty();
}

}  // namespace engine
