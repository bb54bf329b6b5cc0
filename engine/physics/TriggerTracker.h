#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Component;

// The trigger overlaps of a physics world, and the callbacks they send. Colliders are known by
// the number they joined with, so the pairs keep the join order and a collider that left and
// came back is a new one. Each side is told of a pair only once it heard the enter, so nobody
// gets an exit without its enter. Every send checks again what the callbacks before it did.
class TriggerTracker {
 public:
  // The overlaps found by one step: call Touch for each, then EndStep to send the callbacks.
  void Touch(std::uint64_t seqA, Collider& a, std::uint64_t seqB, Collider& b);
  void EndStep();
  // A collider left the world: the exits of its overlaps go out at once, to the sides that
  // heard their enters.
  void Forget(std::uint64_t seq);

  int count() const { return static_cast<int>(current_.size()); }

 private:
  enum class Kind { Enter, Stay, Exit };
  struct Pair {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    Ref<Collider> colliderA;
    Ref<Collider> colliderB;
    bool toldA = false;
    bool toldB = false;
    bool known = false;  // overlapping in the step before too
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct Event {
    Kind kind;
    Pair pair;
  };

  Pair* FindCurrent(std::uint64_t a, std::uint64_t b);
  void CollectEvents();
  void SendEnterOrStay(const Event& event);
  void SendExit(const Pair& pair);
  // Calls the hook on the live components of `self`'s object, with `other` as the argument.
  void Send(Kind kind, Collider& self, const Ref<Collider>& other);

  std::vector<Pair> current_;
  std::vector<Pair> next_;
  std::vector<Event> events_;
  // One buffer per nesting depth: a callback may make another collider leave.
  std::vector<std::vector<Ref<Component>>> receivers_;
  std::size_t depth_ = 0;
};

}  // namespace engine
