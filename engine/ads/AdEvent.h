#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/routine/FramePoolAllocator.h"

namespace engine {

// One event of the ad agent: listeners in the order they were added. A listener may add or
// remove listeners, itself included; changes apply from the next call.
template <class... A>
class AdEvent {
 public:
  using Listener = std::function<void(A...)>;

  // Returns an id for Remove.
  int Add(Listener listener) {
    listeners_.push_back({nextId_, std::make_shared<const Listener>(std::move(listener))});
    return nextId_++;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
  }
  void RemoveAll() { listeners_.clear(); }
  std::size_t count() const { return listeners_.size(); }

  // Calls the listeners as they were at the call: a snapshot of shares, kept in the frame pool,
  // so a call copies no listener and allocates nothing.
  void Invoke(A... args) const {
    PooledVector<std::shared_ptr<const Listener>> snapshot;
    snapshot.reserve(listeners_.size());
    for (const Entry& entry : listeners_) snapshot.push_back(entry.listener);
    for (const auto& listener : snapshot) {
      if (*listener) (*listener)(args...);
    }
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<const Listener> listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
