#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class ParticleEffect;

// Draws the particle effect on the same object through the UI: one quad per live particle,
// in the particle's size and colour tinted by the graphic's colour, in the object's layout
// space. It is no pointer target unless told so. The effect marks the mesh for rebuilding
// whenever its particles change.
class ParticleGraphic : public Graphic {
 public:
  ParticleGraphic();

 protected:
  void PopulateMesh(VertexHelper& vh, const Rect& rect) override;
};

}  // namespace engine
