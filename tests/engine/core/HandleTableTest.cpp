/*
 * Checks what happens when the counters behind object identity reach their limits: slot
 * generations, which tell an old handle from a new one, and instance ids. IdentitySeam moves the
 * counters close to the end, then ordinary object creation takes them over it. Both counters are
 * shared by the whole process, so the tests allow for other live objects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/HandleTable.h"
#include "engine/core/Object.h"
#include "tests/engine/core/IdentitySeam.h"

namespace engine {
namespace {

class Thing : public Object {};

constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();

TEST(HandleTableTest, ASlotWhoseGenerationsRunOutIsRetiredSoStaleHandlesStayDead) {
  auto first = std::make_unique<Thing>();
  const std::uint32_t slot = first->handle().slot;
  first.reset();
  // Only valid while the slot is free, hence the reset just before.
  IdentitySeam::SetGeneration(slot, kLast);

  auto last = std::make_unique<Thing>();
  ASSERT_EQ(last->handle(), (ObjectHandle{slot, kLast})) << "the free slot is reused first";
  last.reset();

  std::vector<std::unique_ptr<Thing>> later;
  for (int i = 0; i < 4; ++i) {
    later.push_back(std::make_unique<Thing>());
    EXPECT_NE(later.back()->handle().slot, slot) << "a retired slot is never handed out again";
  }
  // 0, 1 and 2 are what a wrapped counter would hand out next, which could bring old handles back
  // to life.
  for (std::uint32_t generation : {kLast, 0u, 1u, 2u}) {
    EXPECT_EQ(HandleTable::Lookup({slot, generation}), nullptr) << generation;
  }
}

TEST(HandleTableTest, IdsThatRunOutStartAgainAndSkipTheOnesInUse) {
  const auto kept = std::make_unique<Thing>();
  const InstanceId keptId = kept->GetInstanceID();
  IdentitySeam::SetLastId(std::numeric_limits<InstanceId>::max() - 1);
  EXPECT_EQ(Thing().GetInstanceID(), std::numeric_limits<InstanceId>::max());
  const std::unordered_set<InstanceId> live = HandleTable::LiveIds();
  InstanceId lowestFree = 1;
  while (live.contains(lowestFree)) ++lowestFree;
  EXPECT_EQ(Thing().GetInstanceID(), lowestFree) << "ids start again from 1";
  // Ids climb from the lowest free one until they pass the kept one. Each temporary dies at once,
  // so only the kept object can be in the way.
  for (InstanceId id = 0; id <= keptId;) {
    id = Thing().GetInstanceID();
    ASSERT_NE(id, keptId) << "an id in use is never handed out twice";
  }
}

}  // namespace
}  // namespace engine
