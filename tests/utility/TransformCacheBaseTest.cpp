/*
 * Checks that a component's cached transform is its own object's current one, both after the
 * component is copied and after the transform is replaced.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/TransformCacheBase.h"

namespace util {
namespace {

using engine::SceneObject;

TEST(TransformCacheBaseTest, CachesItsOwnTransformAndACopyFindsItsOwn) {
  ServiceWorld w;
  SceneObject& original = SceneObject::Create("Original");
  auto& cache = original.AddComponent<TransformCacheBase>();
  EXPECT_EQ(&cache.transformCache(), &original.transform());

  auto& copy = SceneObject::Instantiate(cache);
  EXPECT_EQ(&copy.transformCache(), &copy.transform());
  EXPECT_NE(&copy.transformCache(), &original.transform());
}

TEST(TransformCacheBaseTest, AReplacedTransformIsLookedUpAgain) {
  ServiceWorld w;
  SceneObject& object = SceneObject::Create("Panel");
  auto& cache = object.AddComponent<TransformCacheBase>();
  // Fills the cache first. Without this call the lookup below would be the first one, and a stale
  // entry could not show up.
  cache.transformCache();
  auto& rect = object.AddComponent<engine::RectTransform>();
  EXPECT_EQ(&cache.transformCache(), &rect);
}

}  // namespace
}  // namespace util
