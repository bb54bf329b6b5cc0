#include "framework/Executor.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "framework/Routine.h"

namespace fw {

Executor::PassScope::PassScope(Executor& executor) : executor_(executor) {
  ++executor_._passes;
}

Executor::PassScope::~PassScope() {
  if (--executor_._passes > 0) return;
  executor_._shrank = false;
  executor_._dropped.clear();
}

void Executor::Resume(float delta) {
  const PassScope pass(*this);
  const Routine::DeltaScope scope(delta);
  for (std::size_t i = _heads.size(); i > 0;) {
    --i;
    if (_shrank) [[unlikely]]
      CheckIndex(i);
    if (Routine::Head* head = _heads[i]) [[likely]] {
      head->Advance();
    } else {
      _unswept = true;
      _resumables[i]->Resume(delta);
    }
  }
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
  _heads.push_back(routine ? routine->_head.get() : nullptr);
  try {
    _resumables.push_back(std::move(resumable));
  } catch (...) {
    _heads.pop_back();
    throw;
  }
  _unswept = true;
}

bool Executor::Remove(const Member& resumable) {
  const auto found = std::find(_resumables.begin(), _resumables.end(), resumable);
  if (found == _resumables.end()) return false;
  Member removed = std::move(*found);
  _heads.erase(_heads.begin() + (found - _resumables.begin()));
  _resumables.erase(found);
  Drop(std::move(removed));
  return true;
}

void Executor::Clear() {
  if (_passes > 0 && !_resumables.empty()) {
    _shrank = true;
    _dropped.insert(_dropped.end(), std::make_move_iterator(_resumables.begin()),
                    std::make_move_iterator(_resumables.end()));
  }
  _resumables.clear();
  _heads.clear();
}

bool Executor::Contains(const Member& resumable) const {
  return std::find(_resumables.begin(), _resumables.end(), resumable) != _resumables.end();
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
  std::copy(_resumables.begin(), _resumables.end(), array.begin() + arrayIndex);
}

// A member removed outside a pass goes at once; during one it waits for the pass to end.
void Executor::Drop(Member member) {
  if (_passes == 0) return;
  _shrank = true;
  _dropped.push_back(std::move(member));
}

// A sweep finds nothing unless a member was added, a member is not a Routine, or a routine
// (of any executor) has finished since the last sweep.
bool Executor::MaySweep() const {
  return _unswept || Routine::Endings() != _sweptEndings;
}

// Drops the finished members in one pass over the list, keeping the order of the others.
void Executor::Sweep() {
  // Noted first: members released below may finish routines, which the next pass then sweeps.
  _sweptEndings = Routine::Endings();
  _unswept = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _resumables.size(); ++i) {
    Routine::Head* head = _heads[i];
    if (head ? head->routine->Finished() : _resumables[i]->Finished()) continue;
    if (kept != i) {
      _resumables[kept] = std::move(_resumables[i]);
      _heads[kept] = head;
    }
    ++kept;
  }
  if (kept < _resumables.size() && _passes > 0) _shrank = true;  // a pass may enclose this one
  _resumables.resize(kept);
  _heads.resize(kept);
}

}  // namespace fw
