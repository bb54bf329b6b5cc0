#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {

// The frame system that runs value observations: once per frame, after the frame-step hooks,
// each observation reads its value and calls back when it differs from the value it saw last
// (the first read always calls back; a float that stays NaN does not differ). An observation ends
// when it is unsubscribed or its owner is destroyed. A callback may subscribe, unsubscribe, or
// destroy anything, its owner included; observations made during a pass start in the next frame's
// pass.
class ValueObservers : public IFrameSystem {
 public:
  template <class Getter, class OnChange>
  Subscription Observe(Component& owner, Getter getter, OnChange onChange);

  void Unsubscribe(std::uint64_t id);
  bool IsActive(std::uint64_t id) const;
  std::size_t count() const;

  void OnAfterFrameStep() override;

 private:
  struct Entry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    std::function<void()> poll;
    bool removed = false;
  };

  Subscription Add(Component& owner, std::function<void()> poll);
  // Equal, or both NaN: a NaN that stays NaN is no change.
  template <class T>
  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(a) && std::isnan(b)) return true;
    }
    return a == b;
  }
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  bool holes_ = false;
  bool inPass_ = false;
};

template <class Getter, class OnChange>
Subscription ValueObservers::Observe(Component& owner, Getter getter, OnChange onChange) {
  using T = std::decay_t<std::invoke_result_t<Getter&>>;
  return Add(owner, [getter = std::move(getter), onChange = std::move(onChange),
                     last = std::optional<T>()]() mutable {
    T now = getter();
    if (last && Same(*last, now)) return;
    last = now;
    onChange(static_cast<const T&>(now));
  });
}

// Observes `getter` once per frame for as long as `owner` lives; `onChange(value)` runs with
// the first value and with each change. Uses the current World.
template <class Getter, class OnChange>
Subscription ObserveValue(Component& owner, Getter getter, OnChange onChange) {
  return World::Get().GetOrAddSystem<ValueObservers>().Observe(owner, std::move(getter),
                                                               std::move(onChange));
}

}  // namespace engine
