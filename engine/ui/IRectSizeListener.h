#pragma once

namespace engine {

// Implemented by a component that wants to know when its object's layout rectangle changed
// size. The notice comes in the layout phase of the frame of the change, once however often it
// changed.
class IRectSizeListener {
 public:
  virtual ~IRectSizeListener() = default;
  virtual void OnRectSizeChanged() = 0;
};

}  // namespace engine
