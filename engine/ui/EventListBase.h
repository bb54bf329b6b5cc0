#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/PersistentListener.h"

namespace engine {

class MethodInfo;
class TypeInfo;
class TypeRegistry;

// What every event list shares: the persistent listeners (bound to registered methods marked
// for events) and the bookkeeping that keeps an invocation safe while listeners remove
// themselves or others, add listeners, or destroy the list's owner.
class EventListBase {
 public:
  EventListBase() = default;
  virtual ~EventListBase();
  EventListBase(const EventListBase& other);
  EventListBase& operator=(const EventListBase& other);

  // The type of the argument the list is invoked with; nullptr for a list without one.
  virtual const TypeInfo* ArgumentType(const TypeRegistry& registry) const = 0;

  // Binds `listener` to its target's method. ArgumentError when the target is gone or of no
  // registered type, when the method is unknown, not marked for events, or does not take the
  // argument (the fixed one, or else the list's own or none).
  void AddPersistentListener(const TypeRegistry& registry, const PersistentListener& listener);
  // Replaces the persistent listeners; on an error the list keeps the ones it had.
  void SetPersistentListeners(const TypeRegistry& registry,
                              const std::vector<PersistentListener>& listeners);
  std::vector<PersistentListener> persistentListeners() const;
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  // Run-time listeners that are still listening.
  int listenerCount() const;

 protected:
  using ListenerId = std::uint64_t;

  struct Bound {
    PersistentListener listener;
    const TypeRegistry* registry = nullptr;
    const MethodInfo* method = nullptr;
    bool passesEventArgument = false;
  };

  // One running invocation; the destructor tells every running one that the list is gone.
  struct Pass {
    bool gone = false;
    Pass* outer = nullptr;
  };

  // Opens an invocation: removals are only marked until the outermost one closes.
  void BeginPass(Pass& pass);
  // False when the list was destroyed during the pass (nothing of it may be touched).
  bool EndPass(Pass& pass);
  // Calls the persistent listeners; `eventArgument` is empty for a list without one. False
  // when a listener destroyed the list.
  bool CallPersistent(Pass& pass, const void* eventArgument);
  // The event argument as a value for a persistent listener that takes it.
  virtual Value EventArgumentValue(const TypeRegistry& registry, const void* argument) const = 0;

  ListenerId NextId() { return ++lastId_; }
  void MarkForSweep() { needsSweep_ = true; }
  bool passing() const { return running_ != nullptr; }
  bool needsSweep() const { return needsSweep_; }
  virtual void Sweep() = 0;
  virtual int LiveRuntimeListeners() const = 0;

 private:
  Bound Bind(const TypeRegistry& registry, const PersistentListener& listener) const;

  std::vector<Bound> persistent_;
  Pass* running_ = nullptr;
  ListenerId lastId_ = 0;
  bool needsSweep_ = false;
};

}  // namespace engine
