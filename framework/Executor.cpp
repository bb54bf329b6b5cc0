#include "framework/Executor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Errors.h"

namespace fw {

void Executor::Resume(float delta) {
  for (std::size_t i = _resumables.size(); i-- > 0;) {
    if (i >= _resumables.size()) {
      throw engine::ArgumentOutOfRangeError("executor member " + std::to_string(i) +
                                            " is gone: the list shrank during its own pass");
    }
    // Held for the call, so a member that removes itself is not destroyed while it runs.
    const Member member = _resumables[i];
    member->Resume(delta);
  }
  std::erase_if(_resumables, [](const Member& member) { return member->Finished(); });
}

void Executor::Add(Member resumable) {
  if (!resumable) throw engine::ArgumentError("an executor member cannot be empty");
  _resumables.push_back(std::move(resumable));
}

bool Executor::Remove(const Member& resumable) {
  const auto found = std::find(_resumables.begin(), _resumables.end(), resumable);
  if (found == _resumables.end()) return false;
  _resumables.erase(found);
  return true;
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

}  // namespace fw
