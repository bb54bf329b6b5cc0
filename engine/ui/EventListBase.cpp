/*
 * Binds persistent listeners to registered methods, calls them, and tracks running invocations for
 * the derived lists. Binding happens when a listener is added, so a bad one fails there and
 * CallPersistent needs no method lookup. Each invocation links a Pass, owned by its caller, into
 * the chain at running_: BeginPass, CallPersistent, then EndPass. Once a pass is marked gone, no
 * member may be read, since the list has been destroyed.
 */
#include "engine/ui/EventListBase.h"

#include <exception>

#include "engine/core/Errors.h"
#include "engine/log/Log.h"
#include "engine/registry/EventHandlerMark.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
EventListBase::~EventListBase() {
  // Invocations can nest, so each pass in the chain is marked, not just the innermost.
  for (Pass* pass = running_; pass != nullptr; pass = pass->outer) pass->gone = true;
}

// Copies take the persistent listeners; run-time listeners belong to the original.
EventListBase::EventListBase(const EventListBase& other) : persistent_(other.persistent_) {}

EventListBase& EventListBase::operator=(const EventListBase& other) {
  if (this != &other) persistent_ = other.persistent_;
  return *this;
}

// The first method in registry order that fits wins, so the order of overloads matters; named only
// selects which error is thrown when none fits.
EventListBase::Bound EventListBase::Bind(const TypeRegistry& registry,
                                         const PersistentListener& listener) const {
  Object* target = listener.target.get();
  if (target == nullptr) throw ArgumentError("the listener's target is missing");
  const TypeInfo* type = registry.TypeOf(*target);
  if (type == nullptr) throw ArgumentError("'" + target->name() + "' is of no registered type");
  const TypeInfo* eventArgument = ArgumentType(registry);
  bool named = false;
  for (const MethodInfo* method : type->Methods(true)) {
    if (method->name() != listener.method || method->isStatic()) continue;
    named = true;
    if (!method->marks().Find<EventHandlerMark>()) continue;
    const auto& params = method->parameterTypes();
    Bound bound{listener, &registry, method, false};
    if (!listener.argument.empty()) {
      if (params.size() != 1) continue;
      try {
        // The fixed argument is stored already converted to the parameter's type, so a call need
        // not convert it; a failed conversion just moves on to the next overload.
        bound.listener.argument = registry.Convert(listener.argument, params[0]);
      } catch (const std::exception&) {
        continue;
      }
      return bound;
    }
    // Without a fixed argument, a method with no parameters fits any list; one with a single
    // parameter must take the event's type or a base of it.
    if (params.empty()) return bound;
    if (params.size() == 1 && eventArgument != nullptr &&
        (params[0] == eventArgument || eventArgument->IsA(params[0]))) {
      bound.passesEventArgument = true;
      return bound;
    }
  }
  const std::string where = type->fullName() + "." + listener.method;
  if (!named) throw ArgumentError(type->fullName() + " has no method \"" + listener.method + "\"");
  throw ArgumentError(where + " is not registered for events with " +
                      (listener.argument.empty() ? std::string("no argument")
                                                 : "the argument " + listener.argument.ToString()));
}

void EventListBase::AddPersistentListener(const TypeRegistry& registry,
                                          const PersistentListener& listener) {
  persistent_.push_back(Bind(registry, listener));
}

void EventListBase::SetPersistentListeners(const TypeRegistry& registry,
                                           const std::vector<PersistentListener>& listeners) {
  // Built aside first, so a Bind that throws leaves persistent_ untouched.
  std::vector<Bound> bound;
  bound.reserve(listeners.size());
  for (const PersistentListener& listener : listeners) bound.push_back(Bind(registry, listener));
  persistent_ = std::move(bound);
}

std::vector<PersistentListener> EventListBase::persistentListeners() const {
  std::vector<PersistentListener> listeners;
  listeners.reserve(persistent_.size());
  for (const Bound& bound : persistent_) listeners.push_back(bound.listener);
  return listeners;
}

int EventListBase::listenerCount() const {
  return LiveRuntimeListeners();
}

void EventListBase::BeginPass(Pass& pass) {
  pass.outer = running_;
  running_ = &pass;
}

bool EventListBase::EndPass(Pass& pass) {
  if (pass.gone) return false;
  running_ = pass.outer;
  // The sweep waits for the outermost pass to close, because outer loops still index the entries.
  if (running_ == nullptr && needsSweep_) {
    needsSweep_ = false;
    Sweep();
  }
  return true;
}

bool EventListBase::CallPersistent(Pass& pass, const void* eventArgument) {
  // The end is fixed up front so additions wait for the next invocation; the second test covers a
  // list that a listener made shorter.
  const std::size_t end = persistent_.size();
  for (std::size_t i = 0; i < end && i < persistent_.size(); ++i) {
    // A copy, because a listener may replace persistent_ or destroy the list during the call.
    const Bound bound = persistent_[i];
    Object* target = bound.listener.target.get();
    if (target == nullptr) continue;
    try {
      Value argument = bound.passesEventArgument
                           ? EventArgumentValue(*bound.registry, eventArgument)
                           : bound.listener.argument;
      const Instance instance = bound.registry->InstanceOf(*target);
      if (argument.empty()) {
        bound.method->Invoke(instance, {});
      } else {
        bound.method->Invoke(instance, std::span<const Value>(&argument, 1));
      }
    } catch (const std::exception& error) {
      if (!pass.gone) Log::Exception(error, target);
    }
    if (pass.gone) return false;
  }
  return true;
}

}  // namespace engine
