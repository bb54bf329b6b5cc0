/*
 * Keeps each component's list index inside the component, so adding, removing and marking need no
 * search. Adding twice or removing an unlisted component does nothing.
 */
#include "engine/core/HookList.h"

#include "engine/scene/Component.h"

namespace engine {

void HookList::Add(Component& component) {
  std::int32_t& slot = component.listSlots_[which_];
  if (slot >= 0) return;
  slot = static_cast<std::int32_t>(items_.size());
  items_.push_back(Entry{&component, false});
}

void HookList::Remove(Component& component) {
  std::int32_t& slot = component.listSlots_[which_];
  if (slot < 0) return;
  // Blanking instead of erasing keeps a running pass's indexes valid.
  items_[static_cast<std::size_t>(slot)] = Entry{nullptr, false};
  slot = -1;
  holes_ = true;
}

void HookList::SetRunning(const Component& component, bool running) {
  const std::int32_t slot = component.listSlots_[which_];
  if (slot >= 0) items_[static_cast<std::size_t>(slot)].running = running;
}

void HookList::Sweep() {
  std::size_t kept = 0;
  for (const Entry& entry : items_) {
    if (entry.component == nullptr) continue;
    // Survivors keep their order: in [A, hole, C], C moves from index 2 to 1.
    entry.component->listSlots_[which_] = static_cast<std::int32_t>(kept);
    items_[kept++] = entry;
  }
  items_.resize(kept);
  holes_ = false;
}

}  // namespace engine
