/*
 * Checks that SpriteList hands out its pictures by index or at random and gives null when there is
 * none to give. The fixture owns three sprites, and the list only refers to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "utility/SpriteList.h"

namespace {

using engine::Sprite;
using util::SpriteList;

class SpriteListTest : public ::testing::Test {
 protected:
  SpriteListTest() {
    for (int i = 0; i < 3; ++i) {
      sprites_.push_back(engine::MakeObject<Sprite>());
      list_.spriteList.emplace_back(sprites_.back().get());
    }
    list_.spriteList.shrink_to_fit();  // a read past the end leaves the allocation
  }

  std::vector<std::unique_ptr<Sprite>> sprites_;
  SpriteList list_;
};

TEST_F(SpriteListTest, GetReturnsNothingOutOfRangeOrForAGonePicture) {
  EXPECT_EQ(list_.Count(), 3);
  EXPECT_EQ(list_.Get(0), sprites_[0].get());
  EXPECT_EQ(list_.Get(2), sprites_[2].get());
  EXPECT_EQ(list_.Get(-1), nullptr);
  EXPECT_EQ(list_.Get(3), nullptr);
  // Destroying the sprite leaves its entry in the list, so the index is still in range but the
  // result must be null.
  sprites_[1].reset();
  EXPECT_EQ(list_.Get(1), nullptr);
}

TEST_F(SpriteListTest, GetRandomReachesEveryPictureAndNothingWhenEmpty) {
  engine::Random::Seed(7);
  std::set<Sprite*> seen;
  // With three equally likely pictures, 200 draws practically never miss one.
  for (int i = 0; i < 200; ++i) seen.insert(list_.GetRandom());
  EXPECT_EQ(seen, (std::set<Sprite*>{sprites_[0].get(), sprites_[1].get(), sprites_[2].get()}));

  const SpriteList empty;
  EXPECT_EQ(empty.GetRandom(), nullptr);
}

}  // namespace
