/*
 * Loads a directory of content holding two kinds of object pool, opens its scene and checks that
 * each pool has filled itself without any call from the test. It then takes one object out of the
 * second pool and compares its fields with the values expected from the content.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/ObjectPool.h"
#include "utility/TraceBehaviour.h"
#include "utility/nObjectPool.h"

namespace util {
namespace {

TEST(RegisterPoolTypesTest, PoolsPlacedInContentBuildThemselvesFromTheirTemplates) {
  ServiceWorld w;
  engine::ContentLoader loader(w.world, engine::TypeRegistry::Global());
  // SWAPSPRINT_FIXTURES has to be defined as a path by the build, since it is used here without a
  // definition.
  const engine::ContentReport report =
      loader.LoadDirectory(std::filesystem::path(SWAPSPRINT_FIXTURES) / "utility/fixtures/pools");
  ASSERT_TRUE(report.ok()) << report.ToString();
  w.world.scenes().LoadScene("Finish");

  auto* sparks = engine::SceneObject::Find("Sparks")->GetComponent<ObjectPool>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->Count(), 4);
  EXPECT_FALSE(sparks->stayTransform);
  EXPECT_EQ(sparks->poolRoot->name(), "Pool_Spark");

  auto* trails = engine::SceneObject::Find("Trails")->GetComponent<nObjectPool>();
  ASSERT_NE(trails, nullptr);
  EXPECT_EQ(trails->Count(), 3) << "the default size";
  auto* trail = trails->ReUse<TraceBehaviour>({}, {}, nullptr);
  ASSERT_NE(trail, nullptr);
  // These settings are read from a pooled object and not from the template, so they show that the
  // pool's copies carry the configured values.
  EXPECT_EQ(trail->explodeForceRandomRange, engine::Vector2(2, 4));
  EXPECT_EQ(trail->acc_ad, 6.0f);
  EXPECT_EQ(trail->acc, 1.5f);
  EXPECT_TRUE(trail->is2D);
  EXPECT_EQ(trail->destroyRange, 0.5f);
  EXPECT_EQ(trail->smoothFactor, 0.1f);
  // A pooled object carries the key of the pool it came from.
  EXPECT_EQ(trail->poolKey(), trails->poolKey);
}

}  // namespace
}  // namespace util
