#pragma once

#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"

namespace game {

// An image leaned sideways by skewX and tilted vertically by skewY (degrees). The bottom edge
// and the left edge stay; the top edge moves right by h × tan(skewX) and the right edge up by
// w × tan(skewY). An angle that is not finite or whose tangent is unbounded (±90°) leaves its
// axis unskewed, as does a zero-height (skewX) or zero-width (skewY) rectangle.
class UI_SkewedImage : public engine::Image, public engine::IMeshModifier {
 public:
  float skewX = 0.0f;
  float skewY = 0.0f;

  void SetSkewX(float degrees);
  void SetSkewY(float degrees);

  void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace game
