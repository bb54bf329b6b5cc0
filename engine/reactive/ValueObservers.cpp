/*
 * Keeps polled observations in a list and runs them once per pass, in the order they were added.
 * Removal has two stages: an entry is marked and holes_ set, then Sweep erases the marked ones.
 * Erasing during a pass would shift the indices and could destroy a callback that is still
 * running.
 */
#include "engine/reactive/ValueObservers.h"

#include <algorithm>
#include <atomic>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Starts at 1 because id 0 stands for an empty Subscription; one counter serves every instance, so
// ids of different Worlds do not collide.
std::atomic<std::uint64_t> nextId{1};

}  // namespace

Subscription ValueObservers::Add(Component& owner, std::function<void()> poll) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId++;
  entry->owner = Ref<Component>(owner);
  entry->poll = std::move(poll);
  entries_.push_back(std::move(entry));
  return Subscription(entries_.back()->id);
}

void ValueObservers::Unsubscribe(std::uint64_t id) {
  for (auto& entry : entries_) {
    if (entry->id == id && !entry->removed) {
      entry->removed = true;
      holes_ = true;
    }
  }
  if (!inPass_) Sweep();
}

bool ValueObservers::IsActive(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
    return entry->id == id && !entry->removed && entry->owner;
  });
}

std::size_t ValueObservers::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const auto& entry) { return !entry->removed && entry->owner; }));
}

void ValueObservers::OnAfterFrameStep() {
  // Entries are boxed, so an entry whose callback subscribes more stays where it is; removals
  // are marked and swept after the pass.
  inPass_ = true;
  // Fixed before the loop so that entries added by callbacks wait: with 3 entries at the start,
  // indices 0 to 2 run even if a fourth is appended.
  const std::size_t end = entries_.size();
  for (std::size_t i = 0; i < end; ++i) {
    Entry& entry = *entries_[i];
    if (entry.removed) continue;
    Component* owner = entry.owner.get();
    if (owner == nullptr) {
      entry.removed = holes_ = true;
      continue;
    }
    try {
      entry.poll();
    } catch (const std::exception& error) {
      // Asks the Ref again instead of using `owner`, which the callback may have destroyed.
      Log::Exception(error, entry.owner.get());
    } catch (...) {
      Log::Error("A value observation raised an error that is not a std::exception",
                 entry.owner.get());
    }
  }
  inPass_ = false;
  Sweep();
}

void ValueObservers::Sweep() {
  if (!holes_) return;
  std::erase_if(entries_, [](const auto& entry) { return entry->removed; });
  holes_ = false;
}

}  // namespace engine
