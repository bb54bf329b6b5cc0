#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// One dense list of components per hook, in the order they were added. Each entry carries a
// running mark (the component is live and started), so a pass reads only the components it
// calls. Removal leaves a hole that passes skip; holes are swept before and after a pass,
// never during one. Components added during a pass wait for the next one.
class HookList {
 public:
  explicit HookList(std::size_t which) : which_(which) {}

  void Add(Component& component);
  void Remove(Component& component);
  void SetRunning(const Component& component, bool running);

  // Calls fn(Component&) on every component present when the pass began and still listed.
  template <class Fn>
  void ForEach(Fn&& fn);
  // The same, for the components marked running.
  template <class Fn>
  void ForEachRunning(Fn&& fn);

 private:
  struct Entry {
    Component* component;
    bool running;
  };

  class Pass {
   public:
    explicit Pass(HookList& list) : list_(list) {
      if (list_.passes_++ == 0 && list_.holes_) list_.Sweep();
    }
    ~Pass() {
      if (--list_.passes_ == 0 && list_.holes_) list_.Sweep();
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

   private:
    HookList& list_;
  };

  void Sweep();

  std::size_t which_;
  std::vector<Entry> items_;
  int passes_ = 0;
  bool holes_ = false;
};

template <class Fn>
void HookList::ForEach(Fn&& fn) {
  const Pass pass(*this);
  const std::size_t end = items_.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (Component* component = items_[i].component) fn(*component);
  }
}

template <class Fn>
void HookList::ForEachRunning(Fn&& fn) {
  const Pass pass(*this);
  const std::size_t end = items_.size();
  for (std::size_t i = 0; i < end; ++i) {
    const Entry entry = items_[i];
    if (entry.running) fn(*entry.component);
  }
}

}  // namespace engine
