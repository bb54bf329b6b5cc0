#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// One event of the ad agent: listeners in the order they were added. A listener may add or
// remove listeners, itself included; changes apply from the next call.
template <class... A>
class AdEvent {
 public:
  using Listener = std::function<void(A...)>;

  // Returns an id for Remove.
  int Add(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
  }
  void RemoveAll() { listeners_.clear(); }
  std::size_t count() const { return listeners_.size(); }

  void Invoke(A... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
      if (entry.listener) entry.listener(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
