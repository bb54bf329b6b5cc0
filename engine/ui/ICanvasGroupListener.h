#pragma once

namespace engine {

// Implemented by a component that follows the group-alpha components above it (a control
// that greys out when its group stops being interactable). Called after a group on the same
// object or an ancestor changes alpha, a flag, or its enabled state.
class ICanvasGroupListener {
 public:
  virtual ~ICanvasGroupListener() = default;
  virtual void OnCanvasGroupChanged() = 0;
};

}  // namespace engine
