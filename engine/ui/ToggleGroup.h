#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

// At most one of its toggles is on. Without allowSwitchOff the one that is on cannot be
// turned off by itself, only by turning another on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  bool AnyTogglesOn() const;
  // The toggles that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  // The toggles of the group, in the order they joined.
  std::vector<Toggle*> toggles() const;
  // Turns every toggle off, notifying each that changes unless told not to.
  void SetAllTogglesOff(bool sendCallback = true);

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Turns the group's toggles other than `chosen` off, in order, notifying each that changes
  // when `notify`.
  void NotifyToggleOn(Toggle& chosen, bool notify = true);

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
