#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "framework/IExecutor.h"
#include "framework/IResumable.h"

namespace fw {

// Resumes every member once per pass, newest first, then drops the members that have finished.
// The executor owns its list and shares its members. Members may be added during a pass (they
// wait for the next one); removing or clearing during a pass is not supported and fails the pass
// with ArgumentOutOfRangeError once the list has shrunk below the index being resumed.
class Executor : public IResumable, public IExecutor {
 public:
  using Member = std::shared_ptr<IResumable>;
  using const_iterator = std::vector<Member>::const_iterator;

  bool Finished() const override { return _resumables.empty(); }
  void Resume(float delta) override;

  std::size_t Count() const { return _resumables.size(); }
  bool IsReadOnly() const { return false; }
  // Appends a member; duplicates are accepted, an empty pointer is an ArgumentError.
  void Add(Member resumable) override;
  // Removes the first occurrence; false when the member is not held.
  bool Remove(const Member& resumable);
  void Clear() { _resumables.clear(); }
  bool Contains(const Member& resumable) const;
  // Copies the members, oldest first, into `array` from `arrayIndex` on.
  void CopyTo(std::span<Member> array, std::size_t arrayIndex) const;

  const_iterator begin() const { return _resumables.begin(); }
  const_iterator end() const { return _resumables.end(); }

 private:
  std::vector<Member> _resumables;
};

}  // namespace fw
