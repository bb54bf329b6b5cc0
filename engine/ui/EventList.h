#pragma once

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/EventListBase.h"

namespace engine {

// An event with no argument (EventList<>) or one (EventList<float>). Persistent listeners
// (from content, bound to registered methods) run first, then run-time listeners in the
// order they were added. During an invocation any listener may add or remove listeners,
// remove all, or destroy the list's owner: listeners removed before their turn are skipped,
// listeners added run from the next invocation, and the invocation stops when the list is
// gone. An error raised by a listener is logged and the next one runs.
template <class... A>
class EventList final : public EventListBase {
  static_assert(sizeof...(A) <= 1, "an event list takes no argument or one");

 public:
  using Callback = std::function<void(A...)>;
  using ListenerId = EventListBase::ListenerId;

  EventList() = default;
  // A copy (an instantiated template's) takes the persistent listeners only: run-time
  // listeners were added by code for the original.
  EventList(const EventList& other) : EventListBase(other) {}
  EventList& operator=(const EventList& other) {
    EventListBase::operator=(other);
    return *this;
  }

  // The id removes this listener; an empty callback is ignored (id 0).
  ListenerId AddListener(Callback callback) {
    if (!callback) return 0;
    const ListenerId id = NextId();
    runtime_.push_back({id, std::move(callback), false});
    return id;
  }
  // True when the listener was there.
  bool RemoveListener(ListenerId id) {
    for (Entry& entry : runtime_) {
      if (entry.id != id || entry.removed) continue;
      Remove(entry);
      return true;
    }
    return false;
  }
  // Removes the run-time listeners; persistent ones stay.
  void RemoveAllListeners() {
    for (Entry& entry : runtime_) {
      if (!entry.removed) Remove(entry);
    }
  }

  void Invoke(A... arguments) {
    World* world = World::Current();
    std::optional<World::HookScope> scope;
    if (world != nullptr) scope.emplace(*world);
    Pass pass;
    BeginPass(pass);
    const void* argument = ArgumentAddress(arguments...);
    if (!CallPersistent(pass, argument)) return;
    const std::size_t end = runtime_.size();
    for (std::size_t i = 0; i < end && i < runtime_.size(); ++i) {
      if (runtime_[i].removed) continue;
      try {
        runtime_[i].callback(arguments...);
      } catch (const std::exception& error) {
        if (!pass.gone) Log::Exception(error);
      }
      if (pass.gone) return;
    }
    EndPass(pass);
  }

  const TypeInfo* ArgumentType(const TypeRegistry& registry) const override {
    if constexpr (sizeof...(A) == 0) {
      return nullptr;
    } else {
      using T = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      return ValueTraits<T>::Type(registry);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Callback callback;
    bool removed;
  };

  static const void* ArgumentAddress() { return nullptr; }
  template <class T>
  static const void* ArgumentAddress(const T& argument) {
    return &argument;
  }

  Value EventArgumentValue(const TypeRegistry& registry, const void* argument) const override {
    if constexpr (sizeof...(A) == 0) {
      return Value();
    } else {
      using T = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      return ValueTraits<T>::To(registry, *static_cast<const T*>(argument));
    }
  }

  void Remove(Entry& entry) {
    entry.removed = true;
    if (passing()) {
      MarkForSweep();
    } else {
      Sweep();
    }
  }
  void Sweep() override {
    std::erase_if(runtime_, [](const Entry& entry) { return entry.removed; });
  }
  int LiveRuntimeListeners() const override {
    return static_cast<int>(std::count_if(runtime_.begin(), runtime_.end(),
                                          [](const Entry& entry) { return !entry.removed; }));
  }

  // A deque: a listener added during an invocation must not move the one that is running.
  std::deque<Entry> runtime_;
};

}  // namespace engine
