#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/IExecutor.h"
#include "framework/IResumable.h"
#include "framework/Routine.h"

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
  void Clear();
  bool Contains(const Member& resumable) const;
  // Copies the members, oldest first, into `array` from `arrayIndex` on.
  void CopyTo(std::span<Member> array, std::size_t arrayIndex) const;

  const_iterator begin() const { return _resumables.begin(); }
  const_iterator end() const { return _resumables.end(); }

 private:
  // Marks a pass; the members dropped during it are released when the outermost pass ends.
  class PassScope {
   public:
    explicit PassScope(Executor& executor);
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
    ~PassScope();

   private:
    Executor& executor_;
  };

  void CheckIndex(std::size_t index) const;
  void Drop(Member member);
  bool MaySweep() const;
  void Sweep();

  std::vector<Member> _resumables;
  // Beside each member: its head when it is a Routine, so a pass steps it directly.
  std::vector<Routine::Head*> _heads;
  // Members removed during a pass, kept alive until it ends: one of them may still be running.
  std::vector<Member> _dropped;
  int _passes = 0;
  // Whether the list shrank during the pass under way: only then can a member index be gone.
  bool _shrank = false;
  // Whether a member may have finished since the last sweep through a way Routine does not
  // count: it was added, or it is not a Routine.
  bool _unswept = false;
  std::uint64_t _sweptEndings = 0;  // Routine::Endings() as of the last sweep
};

}  // namespace fw
