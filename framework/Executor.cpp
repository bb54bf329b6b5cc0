#include "framework/Executor.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/routine/FramePool.h"
#include "framework/Routine.h"

namespace fw {

constinit Routine::Head Executor::otherHead_{{}, nullptr};

Executor::PassScope::PassScope(Executor& executor) : executor_(executor) {
  ++executor_.passes_;
}

Executor::PassScope::~PassScope() {
  if (--executor_.passes_ > 0) return;
  executor_.ReleaseDropped();
}

Executor::MemberBox Executor::Box(Member member) {
  void* memory = engine::FramePool::Allocate(sizeof(Member));
  return MemberBox(new (memory) Member(std::move(member)));
}

void Executor::MemberRelease::operator()(Member* member) const noexcept {
  member->~Member();
  engine::FramePool::Release(member, sizeof(Member));
}

// The list is swapped out first: what a released member drops meanwhile joins a fresh list.
// The emptied list, with its room, is put back when nothing else took its place.
void Executor::ReleaseDropped() {
  std::vector<Member> released;
  released.swap(dropped_);
  released.clear();
  if (dropped_.empty()) dropped_.swap(released);
}

// Only routine resumes set Routine::Delta: one scope spans the routines resumed back to back and
// is closed while any other member runs, so it reads the Delta around the pass. The common step,
// a routine whose coroutine waits again, reads the slot, its head and the frame.
void Executor::Resume(float delta) {
  const PassScope pass(*this);
  Routine::DeltaScope routines(delta);
  const Slot* first = _resumables.data();
  const Slot* slot = first + _resumables.size();
  std::uint64_t seen = changes_;
  while (slot != first) {
    --slot;
    if (changes_ != seen) [[unlikely]] {
      seen = changes_;
      const auto index = static_cast<std::size_t>(slot - first);
      CheckIndex(index);
      first = _resumables.data();
      slot = first + index;
    }
    const Routine::Head& head = *slot->head;
    if (head.frame) [[likely]] {
      if (engine::Enumerator::StepWaits(head.frame)) [[likely]]
        continue;
      head.routine->Continue();
    } else if (head.routine) {
      if (head.routine->current_) head.routine->Step();
    } else {
      unswept_ = true;
      routines.Close();
      (*slot->member)->Resume(delta);
      routines.Reopen();
    }
  }
  routines.Close();
  if (MaySweep()) Sweep();
}

void Executor::CheckIndex(std::size_t index) const {
  if (index < _resumables.size()) return;
  throw engine::ArgumentOutOfRangeError("executor member " + std::to_string(index) +
                                        " is gone: the list shrank during its own pass");
}

void Executor::Add(Member resumable) {
  if (!resumable) throw engine::ArgumentError("an executor member cannot be empty");
  auto* routine = dynamic_cast<Routine*>(resumable.get());
  Routine::Head* head = routine ? routine->head_.get() : &otherHead_;
  _resumables.push_back(Slot{head, Box(std::move(resumable))});
  // Room to drop every member is made now, while work is scheduled, not when it is dropped.
  if (dropped_.capacity() < _resumables.size()) dropped_.reserve(_resumables.capacity());
  ++changes_;
  unswept_ = true;
}

bool Executor::Remove(const Member& resumable) {
  const auto found = std::find_if(_resumables.begin(), _resumables.end(),
                                  [&](const Slot& slot) { return *slot.member == resumable; });
  if (found == _resumables.end()) return false;
  Member removed = std::move(*found->member);
  _resumables.erase(found);
  ++changes_;
  if (passes_ > 0) dropped_.push_back(std::move(removed));
  return true;
}

// The members leave the list before any of them is released, and the list keeps its room.
void Executor::Clear() {
  dropped_.reserve(dropped_.size() + _resumables.size());
  for (Slot& slot : _resumables) dropped_.push_back(std::move(*slot.member));
  _resumables.clear();
  ++changes_;
  if (passes_ == 0) ReleaseDropped();
}

bool Executor::Contains(const Member& resumable) const {
  return std::any_of(_resumables.begin(), _resumables.end(),
                     [&](const Slot& slot) { return *slot.member == resumable; });
}

void Executor::CopyTo(std::span<Member> array, std::size_t arrayIndex) const {
  if (arrayIndex > array.size()) {
    throw engine::ArgumentOutOfRangeError("copy index " + std::to_string(arrayIndex) +
                                          " is past the end of the array");
  }
  if (array.size() - arrayIndex < _resumables.size()) {
    throw engine::ArgumentError("the array has no room for " + std::to_string(_resumables.size()) +
                                " members");
  }
  std::copy(begin(), end(), array.begin() + arrayIndex);
}

// A sweep finds nothing unless a member was added, a member is not a Routine, or a routine
// (of any executor) has finished since the last sweep.
bool Executor::MaySweep() const {
  return unswept_ || Routine::Endings() != sweptEndings_;
}

bool Executor::SlotFinished(const Slot& slot) {
  const Routine* routine = slot.head->routine;
  return routine ? routine->Finished() : (*slot.member)->Finished();
}

// Drops the finished members in one pass over the list, keeping the order of the others. It runs
// inside a pass, so what it drops is released when the pass ends.
void Executor::Sweep() {
  // Noted first: members released later may finish routines, which the next pass then sweeps.
  sweptEndings_ = Routine::Endings();
  unswept_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _resumables.size(); ++i) {
    Slot& slot = _resumables[i];
    if (SlotFinished(slot)) {
      dropped_.push_back(std::move(*slot.member));
      continue;
    }
    if (kept != i) _resumables[kept] = std::move(slot);
    ++kept;
  }
  if (kept == _resumables.size()) return;
  ++changes_;  // a pass may enclose this one
  _resumables.resize(kept);
}

}  // namespace fw
