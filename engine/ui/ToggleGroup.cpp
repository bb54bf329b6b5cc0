/*
 * Keeps the toggles that joined and turns the others off when one goes on. Toggle::Set calls
 * NotifyToggleOn before it stores its own value, so with A on and B chosen, A goes off first.
 * Entries are Refs that may be empty, so readers test each one.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/HookGuard.h"
#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [](const Ref<Toggle>& toggle) { return toggle && toggle->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& toggle : toggles_) {
    if (toggle && toggle->isOn()) on.push_back(toggle.get());
  }
  return on;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> all;
  for (const Ref<Toggle>& toggle : toggles_) {
    if (toggle) all.push_back(toggle.get());
  }
  return all;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (const Ref<Toggle>& known : toggles_) {
    // Joining twice keeps the first place, so SetGroup and OnEnabled may both register.
    if (known.get() == &toggle) return;
  }
  std::erase_if(toggles_, [](const Ref<Toggle>& known) { return !known; });
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  for (Ref<Toggle>& known : toggles_) {
    // Emptied, not erased, so the index loops below keep their place when a listener makes a
    // toggle leave.
    if (known.get() == &toggle) known = nullptr;
  }
}

void ToggleGroup::NotifyToggleOn(Toggle& chosen, bool notify) {
  HookGuard guard;
  // By index over a list that listeners may grow; left-behind holes are swept on register.
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* toggle = toggles_[i].get();
    // Apply goes past the allowSwitchOff rule, under which Set would refuse.
    if (toggle != nullptr && toggle != &chosen) toggle->Apply(false, notify);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  HookGuard guard;
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    if (Toggle* toggle = toggles_[i].get()) toggle->Apply(false, sendCallback);
  }
}

}  // namespace engine
