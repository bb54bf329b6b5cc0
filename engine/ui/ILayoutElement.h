#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// The sizes a layout group reads from one child, per axis, in the parent's units.
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

// Implemented by a component that tells layout groups how large it would like to be (images
// their picture's size, texts their set text, groups their children). An object's sizes are the
// largest of its enabled elements'.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual LayoutSizes GetLayoutSizes(RectAxis axis) = 0;
};

}  // namespace engine
