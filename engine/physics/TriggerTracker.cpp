/*
 * Turns the overlaps reported during a physics step into enter, stay and exit hooks by comparing
 * two sorted lists of pairs. Touch fills next_; EndStep sorts it, works out the events against
 * current_, swaps the lists and only then calls out. Hooks can lead back into Forget, which edits
 * current_, so events_ holds copies of the pairs while the told flags are updated in current_
 * itself. Both lists must stay sorted by number, because the comparison and the lookups depend on
 * it.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void TriggerTracker::Touch(std::uint64_t seqA, Collider& a, std::uint64_t seqB, Collider& b) {
  if (seqA == seqB) return;
  // The smaller number goes first, so touches (7, 3) and (3, 7) both become pair (3, 7) and count
  // as one overlap.
  if (seqB < seqA) {
    next_.push_back(Pair{seqB, seqA, Ref<Collider>(b), Ref<Collider>(a)});
  } else {
    next_.push_back(Pair{seqA, seqB, Ref<Collider>(a), Ref<Collider>(b)});
  }
}

void TriggerTracker::EndStep() {
  std::sort(next_.begin(), next_.end());
  // Pair has no equality, so two pairs are the same when neither sorts before the other. The sort
  // above puts such duplicates side by side.
  next_.erase(std::unique(next_.begin(), next_.end(),
                          [](const Pair& x, const Pair& y) { return !(x < y) && !(y < x); }),
              next_.end());
  CollectEvents();
  // The swap comes before the sends because they look pairs up in current_, and a Forget from a
  // hook must find this step's pairs there.
  current_.swap(next_);
  next_.clear();
  std::optional<World::HookScope> scope;
  if (World* world = World::Current()) scope.emplace(*world);
  for (const Event& event : events_) {
    if (event.kind == Kind::Exit) {
      SendExit(event.pair);
    } else {
      SendEnterOrStay(event);
    }
  }
  events_.clear();
}

// Enters first, then stays, then exits; each kind in join order. Pairs that go on keep what
// their sides were told.
void TriggerTracker::CollectEvents() {
  events_.clear();
  std::size_t old = 0;
  // Both lists are sorted, so `old` only moves forward. With current_ (1,2), (1,4) and next_
  // (1,3), (1,4), it stops at (1,4): (1,3) is new and (1,4) is known and takes over its flags.
  for (Pair& pair : next_) {
    while (old < current_.size() && current_[old] < pair) ++old;
    pair.known = old < current_.size() && !(pair < current_[old]);
    if (pair.known) {
      pair.toldA = current_[old].toldA;
      pair.toldB = current_[old].toldB;
    }
  }
  for (const Pair& pair : next_) {
    if (!pair.known) events_.push_back(Event{Kind::Enter, pair});
  }
  for (const Pair& pair : next_) {
    if (pair.known) events_.push_back(Event{Kind::Stay, pair});
  }
  std::size_t fresh = 0;
  for (const Pair& pair : current_) {
    while (fresh < next_.size() && next_[fresh] < pair) ++fresh;
    if (fresh < next_.size() && !(pair < next_[fresh])) continue;
    events_.push_back(Event{Kind::Exit, pair});
  }
}

TriggerTracker::Pair* TriggerTracker::FindCurrent(std::uint64_t a, std::uint64_t b) {
  Pair key;
  key.a = a;
  key.b = b;
  auto it = std::lower_bound(current_.begin(), current_.end(), key);
  if (it == current_.end() || key < *it) return nullptr;
  return &*it;
}

// A pair still listed has both colliders in the world; each lookup happens after the callbacks
// before it, which may have made either side leave.
void TriggerTracker::SendEnterOrStay(const Event& event) {
  const std::uint64_t a = event.pair.a;
  const std::uint64_t b = event.pair.b;
  Pair* pair = FindCurrent(a, b);
  if (pair == nullptr) return;
  // The flag is set before the hook runs. If that hook makes a collider leave, Forget finds toldA
  // set and toldB unset, and sends the exit to A alone.
  if (event.kind == Kind::Enter) pair->toldA = true;
  if (pair->toldA) Send(event.kind, *pair->colliderA, pair->colliderB);
  pair = FindCurrent(a, b);
  if (pair == nullptr) return;
  if (event.kind == Kind::Enter) pair->toldB = true;
  if (pair->toldB) Send(event.kind, *pair->colliderB, pair->colliderA);
}

void TriggerTracker::SendExit(const Pair& pair) {
  if (pair.toldA && pair.colliderA && pair.colliderB) {
    Send(Kind::Exit, *pair.colliderA, pair.colliderB);
  }
  if (pair.toldB && pair.colliderB && pair.colliderA) {
    Send(Kind::Exit, *pair.colliderB, pair.colliderA);
  }
}

void TriggerTracker::Forget(std::uint64_t seq) {
  // Matching pairs move out before the first hook runs, so a nested Forget cannot send the same
  // exit again. Erasing one by one keeps current_ sorted.
  std::vector<Pair> leaving;
  for (auto it = current_.begin(); it != current_.end();) {
    if (it->a == seq || it->b == seq) {
      leaving.push_back(std::move(*it));
      it = current_.erase(it);
    } else {
      ++it;
    }
  }
  if (leaving.empty()) return;
  std::optional<World::HookScope> scope;
  if (World* world = World::Current()) scope.emplace(*world);
  for (const Pair& pair : leaving) SendExit(pair);
}

void TriggerTracker::Send(Kind kind, Collider& self, const Ref<Collider>& other) {
  if (!self.attached() || !Lifecycle::IsLive(self.sceneObject())) return;
  if (receivers_.size() <= depth_) receivers_.resize(depth_ + 1);
  std::vector<Ref<Component>>& receivers = receivers_[depth_];
  receivers.clear();
  for (const auto& component : self.sceneObject().components()) {
    receivers.emplace_back(component.get());
  }
  ++depth_;
  // A nested Send may grow receivers_ and move its inner vectors, so the loop indexes by depth on
  // each round instead of using the reference taken above.
  for (std::size_t i = 0; i < receivers_[depth_ - 1].size(); ++i) {
    Collider* otherCollider = other.get();
    if (otherCollider == nullptr) break;
    Component* receiver = receivers_[depth_ - 1][i].get();
    if (receiver == nullptr || !receiver->isActiveAndEnabled()) continue;
    Lifecycle::Guarded(*receiver, [&] {
      switch (kind) {
        case Kind::Enter:
          receiver->OnTriggerEnter(*otherCollider);
          break;
        case Kind::Stay:
          receiver->OnTriggerStay(*otherCollider);
          break;
        case Kind::Exit:
          receiver->OnTriggerExit(*otherCollider);
          break;
      }
    });
  }
  --depth_;
}

}  // namespace engine
