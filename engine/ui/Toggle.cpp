/*
 * Holds an on/off value and puts each requested change to the group, if there is an active one,
 * before storing it. User input and SetIsOn go through Set, which asks the group; Apply is the
 * last step and is also what the group calls on the other toggles. Registration with the group
 * follows the enabled state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/HookGuard.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  HookGuard guard;
  ToggleGroup* group = group_.get();
  if (group != nullptr && group->isActiveAndEnabled() && isActiveAndEnabled()) {
    if (!on && !group->allowSwitchOff()) return;
    if (on) {
      const Ref<Toggle> self(this);
      group->NotifyToggleOn(*this, notify);
      // A listener of the toggles turned off may have turned this one on, or destroyed it.
      if (!self || isOn_) return;
    }
  }
  Apply(on, notify);
}

// Value and graphic change before the listeners run, so they see the new state; an unchanged value
// returns early and notifies nobody.
void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* check = graphic_.get()) check->SetEnabled(isOn_);
}

ToggleGroup* Toggle::group() const {
  return group_.get();
}

Graphic* Toggle::graphic() const {
  return graphic_.get();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
  group_ = group;
  // An inactive toggle only remembers the group; OnEnabled registers it later.
  if (group == nullptr || !isActiveAndEnabled()) return;
  group->RegisterToggle(*this);
  // Joining a group that has a toggle on already: only one may stay on.
  if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Goes through SetIsOn, so in an active group without allowSwitchOff a click on the toggle that
  // is on changes nothing.
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventInfo&) {
  Flip();
}

void Toggle::OnSubmit() {
  Flip();
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  if (ToggleGroup* group = group_.get()) group->RegisterToggle(*this);
  ShowGraphic();
}

void Toggle::OnDisabled() {
  if (ToggleGroup* group = group_.get()) group->UnregisterToggle(*this);
  Selectable::OnDisabled();
}

void Toggle::OnDestroyed() {
  // Does nothing when OnDisabled has already taken the toggle out.
  if (ToggleGroup* group = group_.get()) group->UnregisterToggle(*this);
}

}  // namespace engine
