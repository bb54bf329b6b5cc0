/*
 * Checks the pool that makes element instances from templates and takes returned ones back. A
 * returned element first waits in recycleQueue; RecoveryQueuedViewElement then moves it to its
 * template's free queue in veDicts, from which the next request is served. Instances of unique
 * templates do not wait in the queue, as one instance answers every request. The remaining tests
 * leave this usual path: an element handed back twice, one without a free queue, one shown again
 * after its return, and one that leaves while no pool is set.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "tests/viewsystem/support/ElementWorld.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {
namespace {

std::string Prefixed(const std::string& message) {
  return std::string(ViewSystemLog::kPrefix) + message;
}

TEST(ViewElementRuntimePoolTest, RecoversAtMostFiveAFrameUnlessForced) {
  struct Case {
    bool force;
    // Size of the free queue straight after the call and then after each further frame. Twelve
    // elements go back as 5, 5 and 2, or all at once when forced.
    std::vector<std::size_t> freeAfterEachStep;
  } const cases[] = {{false, {5, 10, 12}}, {true, {12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.force ? "forced" : "not forced");
    ElementWorld w;
    ViewElement& source = w.Template("SwitchElement");
    std::vector<ViewElement*> elements;
    for (int i = 0; i < 12; ++i) elements.push_back(&w.Request("SwitchElement"));
    // Requested instances come switched off, so they are switched on by hand; otherwise the last
    // check would pass without the recovery doing anything.
    for (ViewElement* element : elements) element->sceneObject().SetActive(true);
    for (ViewElement* element : elements) w.pool->QueueViewElementToRecovery(*element);
    // Must come after the requests, since at() throws for a template that has no free queue yet.
    // As a reference it shows the current size at each step.
    const auto& free = w.pool->veDicts.at(ViewElementRuntimePool::TemplateKey(source));

    // The first batch is recovered inside this call, which is why step 0 advances no frame.
    const engine::RoutineHandle recovery = w.pool->RecoveryQueuedViewElement(c.force);
    for (std::size_t step = 0; step < c.freeAfterEachStep.size(); ++step) {
      if (step > 0) w.Frames(1);
      EXPECT_EQ(free.size(), c.freeAfterEachStep[step]) << "step " << step;
    }
    // The routine outlives its last batch by one frame, in the forced case too.
    EXPECT_TRUE(recovery.running());
    w.Frames(1);
    EXPECT_FALSE(recovery.running());
    for (ViewElement* element : elements) EXPECT_FALSE(element->sceneObject().activeSelf());
  }
}

TEST(ViewElementRuntimePoolTest, UniqueTemplatesShareOneInstanceAndOthersReuseRecoveredOnes) {
  ElementWorld w;
  ViewElement& unique = w.Request("UniqueElement");
  EXPECT_EQ(&w.Request("UniqueElement"), &unique);
  EXPECT_EQ(unique.name(), "UniqueElement");
  EXPECT_EQ(unique.PoolKey, ViewElementRuntimePool::TemplateKey(w.Template("UniqueElement")));

  ViewElement& first = w.Request("SwitchElement");
  ViewElement& second = w.Request("SwitchElement");
  EXPECT_NE(&first, &second);
  EXPECT_FALSE(first.sceneObject().activeSelf());
  EXPECT_EQ(first.transform().parent(), &w.holder->transform());

  first.ChangePage(true, w.pageRoot);
  first.ChangePage(false);
  // Moves `first` to the free queue, so the next request takes it instead of making a third
  // instance.
  w.pool->RecoveryQueuedViewElement();
  EXPECT_EQ(&w.Request("SwitchElement"), &first);

  // A unique element that has left is back in the pool at once, and handed out again.
  unique.ChangePage(true, w.pageRoot);
  unique.ChangePage(false);
  EXPECT_FALSE(unique.sceneObject().activeSelf());
  EXPECT_EQ(unique.transform().parent(), &w.holder->transform());
  EXPECT_TRUE(w.pool->recycleQueue.empty());
  EXPECT_EQ(&w.Request("UniqueElement"), &unique);
}

TEST(ViewElementRuntimePoolTest, AnElementHandedBackTwiceIsQueuedAndFreedOnce) {
  ElementWorld w;
  ViewElement& element = w.Request("SwitchElement");
  w.pool->QueueViewElementToRecovery(element);
  w.pool->QueueViewElementToRecovery(element);
  EXPECT_EQ(w.pool->recycleQueue.size(), 1u);
  // Recovers the element directly while it still waits in the queue, so the forced run after it
  // must not free it again. With two free entries, both requests below would get the same
  // instance.
  w.pool->RecoveryViewElement(element);
  w.pool->RecoveryQueuedViewElement(true);
  EXPECT_EQ(&w.Request("SwitchElement"), &element);
  EXPECT_NE(&w.Request("SwitchElement"), &element);
}

TEST(ViewElementRuntimePoolTest, AnElementWithoutFreeQueueIsDestroyedWithAWarning) {
  ElementWorld w;
  // Instantiated past the pool, so no free queue has been made for its template.
  ViewElement& stray = engine::SceneObject::Instantiate(w.Template("SwitchElement"));
  // A Ref turns false once its object is destroyed, so it can be tested where the plain reference
  // would dangle.
  const engine::Ref<ViewElement> ref(stray);
  LogCapture capture;
  w.pool->RecoveryViewElement(stray);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               Prefixed("Cannot find pool of ViewElement SwitchElement, Destroy "
                                        "directly.")));
  // The destruction is complete after the next frame, not when the recovery returns.
  w.Frames(1);
  EXPECT_FALSE(ref);
}

TEST(ViewElementRuntimePoolTest, PrewarmMakesTheUniqueInstanceOnceAndRefusesOthers) {
  ElementWorld w;
  LogCapture capture;
  EXPECT_EQ(w.pool->PrewarmUniqueViewElement(w.Template("SwitchElement")), nullptr);
  EXPECT_TRUE(
      capture.Contains(engine::LogLevel::Warning,
                       Prefixed("The ViewElement trying to Prewarm is not an unique ViewElement")));

  ViewElement* made = w.pool->PrewarmUniqueViewElement(w.Template("UniqueElement"));
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->sceneObject().activeSelf());
  // A second prewarm makes nothing new: it logs a warning and returns the instance that is already
  // there.
  EXPECT_EQ(w.pool->PrewarmUniqueViewElement(w.Template("UniqueElement")), made);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               Prefixed("ViewElement UniqueElement has been prewarmed")));
  EXPECT_EQ(&w.Request("UniqueElement"), made);
}

TEST(ViewElementRuntimePoolTest, ALeftElementCallsItsRecoveryCallbackOnceOrIsDestroyedWithoutPool) {
  ElementWorld w;
  ViewElement& element = w.Shown("SwitchElement");
  int calls = 0;
  element.OnBeforeRecoveryToPool = [&] { ++calls; };
  element.ChangePage(false);
  element.ChangePage(true, w.pageRoot);
  element.ChangePage(false);
  // The callback is used up by the first leave; to hear of a later one, an owner has to set it
  // again.
  EXPECT_EQ(calls, 1);

  ViewElement& orphan = w.Shown("SwitchElement");
  const engine::Ref<ViewElement> ref(orphan);
  // The pool pointer is static, so clearing it takes the pool away from every element. An element
  // that leaves now has nowhere to go back to and is destroyed.
  ViewElement::runtimePool = nullptr;
  orphan.ChangePage(false);
  w.Frames(1);
  EXPECT_FALSE(ref);
}

// An owner that keeps an instance may show it again after its leave has handed it back, before
// or after the recovery has run; the instance on screen must stay there and never be handed out
// to a second user.
TEST(ViewElementRuntimePoolTest, AnInstanceShownAgainAfterItCameBackIsNotRecoveredOrHandedOut) {
  for (const bool recoveredFirst : {false, true}) {
    SCOPED_TRACE(recoveredFirst ? "recovered, then shown" : "shown, then recovered");
    ElementWorld w;
    ViewElement& element = w.Shown("SwitchElement");
    element.ChangePage(false);
    ASSERT_TRUE(w.pool->recycleQueue.Contains(engine::Ref<ViewElement>(element)));
    // In one case the element is still queued when it is shown, and the recovery below must pass
    // over it. In the other it is already free, and the request below must not hand it out while
    // it is on screen.
    if (recoveredFirst) w.pool->RecoveryQueuedViewElement(true);
    element.ChangePage(true, w.pageRoot);
    w.pool->RecoveryQueuedViewElement(true);

    EXPECT_TRUE(element.sceneObject().activeSelf());
    EXPECT_EQ(element.transform().parent(), w.pageRoot);
    EXPECT_NE(&w.Request("SwitchElement"), &element);
    // Once it leaves again it is free like any other.
    element.ChangePage(false);
    w.pool->RecoveryQueuedViewElement(true);
    EXPECT_EQ(&w.Request("SwitchElement"), &element);
  }
}

}  // namespace
}  // namespace vs
