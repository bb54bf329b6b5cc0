#pragma once

#include "engine/ui/MeshModifier.h"

namespace engine {

// Mirrors the graphic's mesh top to bottom about its rectangle's horizontal centre line while
// enabled (a speech bubble's pointer that points up or down).
class VerticalMirror : public MeshModifier {
 public:
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
