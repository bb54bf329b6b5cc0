#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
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
//
// Dropping a member (sweep, Remove, Clear) never disposes it: the executor only gives up its
// share. When that was the last one the member is released, which runs its destructors, but only
// once the executor no longer lists it, and for drops during a pass only once the pass has ended.
class Executor : public IResumable, public IExecutor {
  struct Slot;

 public:
  using Member = std::shared_ptr<IResumable>;

  // Walks the members, oldest first.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Member;
    using difference_type = std::ptrdiff_t;
    using pointer = const Member*;
    using reference = const Member&;

    const_iterator() = default;
    reference operator*() const { return *slot_->member; }
    pointer operator->() const { return slot_->member.get(); }
    const_iterator& operator++() {
      ++slot_;
      return *this;
    }
    const_iterator operator++(int) { return const_iterator(slot_++); }
    bool operator==(const const_iterator&) const = default;

   private:
    friend class Executor;
    explicit const_iterator(const Slot* slot) : slot_(slot) {}
    const Slot* slot_ = nullptr;
  };

  Executor() = default;
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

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

  const_iterator begin() const { return const_iterator(_resumables.data()); }
  const_iterator end() const { return const_iterator(_resumables.data() + _resumables.size()); }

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

  // A member and its head: the routine's own when it is a Routine, so a pass steps it directly,
  // or else `otherHead_`, which has neither frame nor routine. The member is
  // boxed to keep slots at 16 bytes: a pass reads only the heads, and the list of 10,000
  // routines then walks a third fewer cache lines.
  // The box of a member comes from the frame pool: members are added whenever work is scheduled.
  struct MemberRelease {
    void operator()(Member* member) const noexcept;
  };
  using MemberBox = std::unique_ptr<Member, MemberRelease>;
  static MemberBox Box(Member member);

  struct Slot {
    Routine::Head* head;
    MemberBox member;
  };

  void CheckIndex(std::size_t index) const;
  // Releases the dropped members outside every pass; a member's release may drop others.
  void ReleaseDropped();
  bool MaySweep() const;
  void Sweep();
  static bool SlotFinished(const Slot& slot);

  static constinit Routine::Head otherHead_;

  std::vector<Slot> _resumables;
  // Members dropped during a pass, kept alive until it ends: one of them may still be running.
  // Both lists keep their room, so a match's worth of members fits again without allocating.
  std::vector<Member> dropped_;
  int passes_ = 0;
  // Counts changes to the list, so a pass sees when a member it runs changed it.
  std::uint64_t changes_ = 0;
  // Whether a member may have finished since the last sweep through a way Routine does not
  // count: it was added, or it is not a Routine.
  bool unswept_ = false;
  std::uint64_t sweptEndings_ = 0;  // Routine::Endings() as of the last sweep
};

}  // namespace fw
