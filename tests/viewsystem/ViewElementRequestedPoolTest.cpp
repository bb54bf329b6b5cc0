/*
 * Checks the pool that hands out elements already shown under a given parent and counts those in
 * use. Taking an element back calls recoveryAction with it and puts it in the runtime pool's
 * queue, where it waits until the queued items are recovered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "tests/viewsystem/support/ElementWorld.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"
#include "viewsystem/ViewElementRuntimePool.h"

namespace vs {
namespace {

TEST(ViewElementRequestedPoolTest, HandsOutShownElementsAndTakesThemBack) {
  ElementWorld w;
  ViewElementRequestedPool& requested =
      ViewElementRequestedPool::GetPool(w.Template("SwitchElement"));
  // The same template gives the same pool, so its count and its recoveryAction are shared by
  // everyone who asks for that template.
  EXPECT_EQ(&ViewElementRequestedPool::GetPool(w.Template("SwitchElement")), &requested);
  std::vector<ViewElement*> recovered;
  requested.recoveryAction = [&](ViewElement& ve) { recovered.push_back(&ve); };

  ViewElement* element = requested.Request(*w.otherParent);
  ASSERT_NE(element, nullptr);
  EXPECT_TRUE(element->IsShowed());
  EXPECT_EQ(element->transform().parent(), w.otherParent);
  EXPECT_EQ(requested.GetCurrentInUseViewElementCount(), 1);

  requested.Recovery(*element);
  EXPECT_EQ(requested.GetCurrentInUseViewElementCount(), 0);
  EXPECT_EQ(recovered, std::vector<ViewElement*>{element});
  ASSERT_EQ(w.pool->recycleQueue.size(), 1u);
  EXPECT_TRUE(w.pool->recycleQueue.Contains(engine::Ref<ViewElement>(element)));
}

TEST(ViewElementRequestedPoolTest, RecoveryAllGivesBackEveryElementOldestFirst) {
  ElementWorld w;
  ViewElementRequestedPool requested(w.Template("SwitchElement"));
  std::vector<ViewElement*> recovered;
  requested.recoveryAction = [&](ViewElement& ve) { recovered.push_back(&ve); };
  ViewElement* first = requested.Request(*w.pageRoot);
  ViewElement* second = requested.Request(*w.pageRoot);
  // A typed request returns a component of the element instead of the element, but it counts as an
  // element in use like the others, which makes three to recover.
  engine::RectTransform* typed = requested.Request<engine::RectTransform>(*w.pageRoot);
  ASSERT_NE(typed, nullptr);

  requested.RecoveryAll();
  EXPECT_EQ(requested.GetCurrentInUseViewElementCount(), 0);
  ASSERT_EQ(recovered.size(), 3u);
  EXPECT_EQ(recovered[0], first);
  EXPECT_EQ(recovered[1], second);
  // Recovers what the call above has queued, which empties the queue and switches the objects off.
  requested.RecoveryQueuedItems();
  EXPECT_TRUE(w.pool->recycleQueue.empty());
  EXPECT_FALSE(first->sceneObject().activeSelf());
}

}  // namespace
}  // namespace vs
