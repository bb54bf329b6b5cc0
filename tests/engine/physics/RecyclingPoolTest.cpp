/*
 * Checks the pool's block reuse, alignment and error handling directly, then through a running
 * simulation. The evidence is the pool's counters, which are shared by the whole process, so tests
 * compare them with a snapshot taken earlier and not with fixed numbers. Because of that, a test
 * must release what it allocates before its last comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RecyclingPool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

namespace pool = physics::RecyclingPool;

constexpr float kFrame = 1.0f / 60.0f;

bool AlignedTo(const void* block, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

TEST(RecyclingPoolTest, ReleasedBlocksServeTheNextOfTheirSizeWithoutTheHeap) {
  // The sizes include neighbours such as 16 and 17 or 256 and 257, and the extremes. Zero bytes
  // still yields a block that counts as in use, and 1 << 20 is the largest size expected to be
  // reused.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{256},
        std::size_t{257}, std::size_t{4096}, std::size_t{1} << 20}) {
    void* first = pool::Allocate(size);
    ASSERT_TRUE(AlignedTo(first, pool::kAlignment)) << size;
    std::memset(first, 0xab, size);
    pool::Release(first);
    // Taken after the release, so the second allocation must add one block in use and no heap
    // allocation.
    const pool::Counters before = pool::counters();
    void* again = pool::Allocate(size);
    EXPECT_EQ(again, first) << size;
    EXPECT_EQ(pool::counters().heapAllocations, before.heapAllocations) << size;
    EXPECT_EQ(pool::counters().blocksInUse, before.blocksInUse + 1) << size;
    pool::Release(again);
    EXPECT_EQ(pool::counters().blocksInUse, before.blocksInUse) << size;
  }
}

TEST(RecyclingPoolTest, BlocksOfOneSizeAreDistinctAndKeepTheirBytes) {
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 1000; ++i) {
    auto* block = static_cast<unsigned char*>(pool::Allocate(48));
    // The byte repeats after 256 blocks, so blocks 0 and 256 hold the same value, but neighbours
    // differ. All blocks are filled before the first is read, which lets a later write into an
    // earlier block show.
    std::memset(block, i & 0xff, 48);
    blocks.push_back(block);
  }
  for (int i = 0; i < 1000; ++i) {
    for (int b = 0; b < 48; ++b) ASSERT_EQ(blocks[i][b], i & 0xff) << i;
  }
  for (unsigned char* block : blocks) pool::Release(block);
}

TEST(RecyclingPoolTest, LargeOrOverAlignedBlocksGoToTheHeapAndBack) {
  const pool::Counters before = pool::counters();
  void* aligned = pool::Allocate(100, 64);
  void* large = pool::Allocate((std::size_t{1} << 20) + 1);
  EXPECT_TRUE(AlignedTo(aligned, 64));
  EXPECT_TRUE(AlignedTo(large, pool::kAlignment));
  std::memset(aligned, 1, 100);
  std::memset(large, 1, (std::size_t{1} << 20) + 1);
  // One request is over the default alignment and the other a byte over the largest reused size,
  // so each costs one heap allocation.
  EXPECT_EQ(pool::counters().heapAllocations, before.heapAllocations + 2);
  pool::Release(aligned);
  pool::Release(large);
  pool::Release(nullptr);
  EXPECT_EQ(pool::counters().blocksInUse, before.blocksInUse);
  // An alignment must be a power of two, which rules out 3 and 0. A size of SIZE_MAX must fail
  // outright, as any bytes added to it would wrap round to a small number.
  EXPECT_THROW(pool::Allocate(16, 3), std::invalid_argument);
  EXPECT_THROW(pool::Allocate(16, 0), std::invalid_argument);
  EXPECT_THROW(pool::Allocate(SIZE_MAX), std::bad_alloc);
}

// A dynamic ball that falls onto a static box, touching a trigger on the way: bodies, shapes,
// broadphase entries, contacts and overlaps.
void DropABall() {
  SceneObject& ball = SceneObject::Create("Ball");
  ball.transform().SetPosition(Vector3(0, 1, 0));
  ball.AddComponent<SphereCollider>().SetRadius(0.2f);
  ball.AddComponent<Rigidbody>().SetMass(0.05f);
  SceneObject& zone = SceneObject::Create("Zone");
  zone.transform().SetPosition(Vector3(0, 0.5f, 0));
  zone.AddComponent<BoxCollider>().SetIsTrigger(true);
  // Forty frames are about 0.67 s. The caller must already have made a floor, which is the third
  // collider counted below and the one that remains at the end.
  for (int i = 0; i < 40; ++i) World::Get().Step(kFrame);
  EXPECT_LT(ball.transform().position().y, 0.9f);
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 3);
  DestroyNow(ball);
  DestroyNow(zone);
  World::Get().Step(kFrame);
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1);
}

TEST(RecyclingPoolTest, TheSimulationAllocatesFromThePoolAndABodyJoiningAgainTakesNothingNew) {
  // Other code in the process may hold blocks already, so this count, not zero, is what the end of
  // the test must return to.
  const std::uint64_t outside = pool::counters().blocksInUse;
  {
    World world;
    PhysicsWorld::Get();
    EXPECT_GT(pool::counters().blocksInUse, outside) << "the simulation allocates from the pool";
    SceneObject& floor = SceneObject::Create("Floor");
    floor.AddComponent<BoxCollider>().SetSize(Vector3(4, 0.2f, 4));
    DropABall();
    // The first drop may take new blocks from the heap. The second does the same work, so it must
    // be served wholly from those given back.
    const pool::Counters after = pool::counters();
    DropABall();
    EXPECT_EQ(pool::counters().heapAllocations, after.heapAllocations);
    EXPECT_EQ(pool::counters().blocksInUse, after.blocksInUse);
  }
  EXPECT_EQ(pool::counters().blocksInUse, outside) << "the physics world gave back every block";
}

}  // namespace
}  // namespace engine
