#pragma once

namespace engine {

// Implemented by a component that takes part in the layout pass: it sets the sizes and
// positions it drives, horizontally in the first pass over a rebuilt subtree and vertically in
// the second (both passes run parents before children).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

}  // namespace engine
