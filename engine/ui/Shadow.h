#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MeshModifier.h"

namespace engine {

// Draws a copy of the graphic's mesh behind it, moved by effectDistance and in effectColor
// (its alpha times each vertex's own alpha when useGraphicAlpha).
class Shadow : public MeshModifier {
 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color color);
  Vector2 effectDistance() const { return effectDistance_; }
  // ArgumentError for a distance that is not finite.
  void SetEffectDistance(Vector2 distance);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool use);

  void ModifyMesh(VertexHelper& vh) override;

 private:
  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
