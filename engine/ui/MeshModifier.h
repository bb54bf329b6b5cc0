#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

class Graphic;

// A mesh modifier component: the graphic on its object rebuilds its mesh when the modifier is
// enabled, disabled or changed.
class MeshModifier : public Component, public IMeshModifier {
 public:
  // The graphic on the same object, or nullptr.
  Graphic* graphic() const;
  // Marks that graphic's mesh for rebuild.
  void SetGraphicDirty() const;

  void OnEnabled() override { SetGraphicDirty(); }
  void OnDisabled() override { SetGraphicDirty(); }
};

}  // namespace engine
