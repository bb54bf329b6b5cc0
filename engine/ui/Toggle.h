#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off selectable. Clicking or submitting flips it (within its group's rules); its
// graphic (a check mark) is shown while it is on. onValueChanged gets the new value.
class Toggle : public Selectable, public IPointerClickListener, public ISubmitListener {
 public:
  bool isOn() const { return isOn_; }
  // Sets the value and notifies onValueChanged when it changed. In a group that does not
  // allow switching off, the toggle that is on stays on; turning one on turns the group's
  // other toggles off first, notifying each.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  EventList<bool>& onValueChanged() { return onValueChanged_; }

  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const;
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(const PointerEventInfo& info) override;
  void OnSubmit() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class ToggleGroup;

  void Set(bool on, bool notify);
  // Sets the value without asking the group (the group turning it off).
  void Apply(bool on, bool notify);
  void ShowGraphic();
  void Flip();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  EventList<bool> onValueChanged_;
};

}  // namespace engine
