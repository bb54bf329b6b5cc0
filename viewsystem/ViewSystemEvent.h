#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace vs {

class ViewControllerBase;

// An event of the view controller: listeners take the sender and the event's arguments.
// Any listener may add or remove listeners, itself included, while the event is raised: one
// removed before its turn is skipped, one added runs from the next raise. A listener that
// throws is logged and the next one runs. Raising allocates nothing.
template <class Args>
class ViewSystemEvent {
 public:
  using Listener = std::function<void(ViewControllerBase& sender, const Args& args)>;
  using ListenerId = std::uint32_t;

  // The id removes the listener; an empty listener is ignored (id 0).
  ListenerId Add(Listener listener) {
    if (!listener) return 0;
    entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
    return lastId_;
  }
  // True when the listener was there.
  bool Remove(ListenerId id) {
    for (Entry& entry : entries_) {
      if (entry.id != id || entry.removed) continue;
      entry.removed = true;
      Sweep();
      return true;
    }
    return false;
  }
  bool HasListeners() const {
    for (const Entry& entry : entries_) {
      if (!entry.removed) return true;
    }
    return false;
  }

  void Invoke(ViewControllerBase& sender, const Args& args) {
    ++depth_;
    const std::size_t end = entries_.size();
    for (std::size_t i = 0; i < end; ++i) {
      if (entries_[i].removed) continue;
      const std::shared_ptr<Listener> listener = entries_[i].listener;  // outlives a removal
      try {
        (*listener)(sender, args);
      } catch (const std::exception& error) {
        engine::Log::Exception(error);
      }
    }
    --depth_;
    Sweep();
  }

 private:
  struct Entry {
    ListenerId id = 0;
    std::shared_ptr<Listener> listener;
    bool removed = false;
  };

  void Sweep() {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
  }

  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
  int depth_ = 0;
};

}  // namespace vs
