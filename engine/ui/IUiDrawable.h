#pragma once

namespace engine {

class UiDrawContext;

// Implemented by a component on a UI object that draws triangles of its own (particles in a
// UI layer). It is called at its object's place in the draw order, after the object's graphic,
// while the component is enabled and its groups' alpha is above zero.
class IUiDrawable {
 public:
  virtual ~IUiDrawable() = default;
  virtual void AppendUiDraw(UiDrawContext& context) = 0;
};

}  // namespace engine
