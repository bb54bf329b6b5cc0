/*
 * Checks how routine records are recycled. A slot and a generation together name a routine; ending
 * it makes that name stale at once, while the record is free for reuse only after ReleasePending.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/routine/RoutineRecordPool.h"

namespace engine {
namespace {

TEST(RoutineRecordPool, ASlotWhoseGenerationsRunOutIsRetiredSoStaleNamesStayStale) {
  // Two short of kRetired, a slot can serve two routines before it is passed over, so five rounds
  // are enough to get from slot 0 to slot 2.
  RoutineRecordPool pool(RoutineRecordPool::kRetired - 2);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ended;  // slot, generation
  std::map<std::uint32_t, std::uint32_t> lastGeneration;       // by slot
  for (int i = 0; i < 5; ++i) {
    RoutineRecord& record = pool.Acquire();
    const std::uint32_t slot = record.slot;
    const std::uint32_t generation = pool.generation(slot);
    if (const auto last = lastGeneration.find(slot); last != lastGeneration.end()) {
      EXPECT_GT(generation, last->second) << "a slot named a routine with a used generation";
    }
    lastGeneration[slot] = generation;
    EXPECT_TRUE(pool.Live(slot, generation));
    // Tries the names of all earlier rounds again, so a slot that came back to an old generation
    // would be caught as live.
    for (const auto& [staleSlot, staleGeneration] : ended) {
      EXPECT_FALSE(pool.Live(staleSlot, staleGeneration));
    }
    ended.emplace_back(slot, generation);
    pool.End(record);
    EXPECT_FALSE(pool.Live(slot, generation));
    pool.ReleasePending();
  }
  // Slot 0 served its last two generations, slot 1 its first two; slot 2 is fresh.
  EXPECT_EQ(ended[1].first, 0u);
  EXPECT_EQ(ended[2].first, 1u);
  EXPECT_EQ(ended[4].first, 2u);
}

TEST(RoutineRecordPool, EndedRecordsAreReusedOnlyOnceReleased) {
  RoutineRecordPool pool;
  RoutineRecord& first = pool.Acquire();
  pool.End(first);
  RoutineRecord& second = pool.Acquire();
  EXPECT_NE(&second, &first) << "an ended record may still be inside its last step";
  pool.ReleasePending();
  EXPECT_EQ(&pool.Acquire(), &first);
}

}  // namespace
}  // namespace engine
