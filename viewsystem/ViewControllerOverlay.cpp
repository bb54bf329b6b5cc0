#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewSystemDurations.h"

namespace vs {

namespace {

bool Holds(std::span<ViewPageItem* const> items, const ViewElement* element) {
  for (const ViewPageItem* item : items) {
    if (item->runtimeViewElement.get() == element) return true;
  }
  return false;
}

// The item of `items` that holds `element`, or nullptr.
ViewPageItem* HolderOf(std::vector<ViewPageItem>& items, const ViewElement* element) {
  for (ViewPageItem& item : items) {
    if (item.runtimeViewElement.get() == element) return &item;
  }
  return nullptr;
}

// Ends a slot's show or leave when its routine goes before the end (its host was deactivated or
// destroyed, or a new show took the slot over), so the slot is not left in a transition that
// nothing will finish. A slot that has moved on to another transition is left alone.
class SlotTransitionGuard {
 public:
  using Transition = OverlayPageStatus::Transition;

  SlotTransitionGuard(engine::Ref<ViewControllerBase> controller,
                      std::shared_ptr<OverlayPageStatus> status, Transition running)
      : controller_(std::move(controller)), status_(std::move(status)), running_(running) {}
  ~SlotTransitionGuard() {
    if (status_ == nullptr || status_->transition != running_) return;
    status_->transition = Transition::None;
    ViewControllerBase* controller = controller_.get();
    if (running_ != Transition::Leave || controller == nullptr || status_->viewPage == nullptr) {
      return;
    }
    const std::string key = ViewControllerBase::GetOverlayStateKey(*status_->viewPage);
    std::erase_if(controller->overlayPageStatusDict,
                  [&](const ViewControllerBase::OverlaySlot& slot) {
                    return slot.first == key && slot.second == status_;
                  });
  }
  SlotTransitionGuard(const SlotTransitionGuard&) = delete;
  SlotTransitionGuard& operator=(const SlotTransitionGuard&) = delete;
  // The routine has reached its end: nothing to repair.
  void Release() { status_ = nullptr; }

 private:
  engine::Ref<ViewControllerBase> controller_;
  std::shared_ptr<OverlayPageStatus> status_;
  Transition running_;
};

std::string TemplateName(const ViewPageItem& item) {
  const engine::SceneObject* source = item.viewElementObject.get();
  return source != nullptr ? source->name() : std::string();
}

}  // namespace

engine::Enumerator ViewController::ShowOverlayViewPageBase(ViewPage* vp,
                                                           bool RePlayOnShowWhileSamePage,
                                                           Callback OnStart, Callback OnChanged,
                                                           Callback OnComplete,
                                                           bool ignoreTimeScale) {
  // 1.
  if (vp == nullptr) {
    ViewSystemLog::Log("ViewPage is null", this);
    co_return;
  }
  if (vp->viewPageType != ViewPageType::Overlay) {
    ViewSystemLog::LogError("ViewPage " + vp->name + " is not an Overlay page", this);
    co_return;
  }
  // 2.
  PreparePageRoot(*vp);
  // A new slot is taken before the recovery wait, so a second show meanwhile is refused
  // instead of placing the page twice.
  const std::string key = GetOverlayStateKey(*vp);
  ViewState* state = FindState(vp->viewState);
  std::shared_ptr<OverlayPageStatus> status = FindOverlayPageStatus(key);
  const bool newSlot = status == nullptr;
  if (newSlot) {
    status =
        std::allocate_shared<OverlayPageStatus>(engine::FramePoolAllocator<OverlayPageStatus>());
    status->viewPage = vp;
    status->viewState = state;
    status->transition = OverlayPageStatus::Transition::Show;
    overlayPageStatusDict.emplace_back(key, status);
  }
  SlotTransitionGuard guard(this, status, OverlayPageStatus::Transition::Show);
  // 3.
  if (runtimePool) {
    engine::RoutineHandle recovery = runtimePool->RecoveryQueuedViewElement(false);
    if (recovery.running()) co_yield recovery;
  }
  // 4. A slot that already shows this page keeps the instances on screen.
  // The lists live in this routine's frame and take their room from the frame pool.
  ItemList pageItems;
  CollectItems(vp->viewPageItems, pageItems);
  ItemList stateItems;
  bool reshow = false;
  if (newSlot) {
    PrepareRuntimeReference(pageItems);
    if (state != nullptr) {
      CollectItems(state->viewPageItems, stateItems);
      PrepareRuntimeReference(stateItems);
    }
  } else if (vp->viewState.empty()) {
    // The slot is showing before its leave is stopped, so the leave leaves it be.
    status->transition = OverlayPageStatus::Transition::Show;
    if (status->pageChangeRoutine.running()) StopRoutine(status->pageChangeRoutine);
    reshow = true;
  } else if (status->viewPage != vp) {
    PrepareRuntimeReference(pageItems);
    if (status->viewPage != nullptr) {
      for (ViewPageItem& old : status->viewPage->viewPageItems) {
        ViewElement* element = old.runtimeViewElement.get();
        if (element == nullptr || Holds(pageItems, element)) continue;
        engine::Log::Warning(element->name() + " not exsit in next page");
        element->ChangePage(false, nullptr, nullptr, 0, 0, 0);
      }
    }
    status->viewPage = vp;
  }
  // 5.
  Call(OnStart);
  // 6.
  ElementList elements;
  RuntimeElements(pageItems, elements);
  const float showDuration = ViewSystemUtilitys::CalculateOnShowDuration(elements, 1.0f);
  const float delay = ViewSystemUtilitys::CalculateDelayInTime(pageItems);
  // 7.
  if (reshow && RePlayOnShowWhileSamePage) {
    for (ViewElement* element : elements) {
      if (element != nullptr) element->OnShow(false);
    }
  } else {
    for (ViewPageItem* item : pageItems) PlaceItem(*item, *vp, RePlayOnShowWhileSamePage);
    for (ViewPageItem* item : stateItems) PlaceItem(*item, *vp, RePlayOnShowWhileSamePage);
  }
  // 8.
  MoveFocusTo(*vp);
  // 9.
  Call(OnChanged);
  InvokeOnOverlayPageShow(*this, ViewPageEventArgs(vp, nullptr));
  // 10.
  if (showDuration + delay > 0) co_yield WaitFor(showDuration + delay, ignoreTimeScale);
  // 11. A leave started meanwhile (TryLeaveAllOverlayPage does not wait for the show) owns the
  //     slot now: it stays leaving until the leave removes it.
  guard.Release();
  if (status->transition != OverlayPageStatus::Transition::Leave) {
    status->transition = OverlayPageStatus::Transition::None;
  }
  Call(OnComplete);
}

engine::Enumerator ViewController::LeaveOverlayViewPageBase(
    std::shared_ptr<OverlayPageStatus> overlayPageState, float tweenTimeIfNeed, Callback OnComplete,
    bool ignoreTransition, bool ignoreTimeScale, bool waitForShowFinish) {
  OverlayPageStatus& status = *overlayPageState;
  ViewPage& page = *status.viewPage;
  SlotTransitionGuard guard(this, overlayPageState, OverlayPageStatus::Transition::Leave);
  // 1.
  if (waitForShowFinish && status.transition == OverlayPageStatus::Transition::Show) {
    ViewSystemLog::Log("Leave Overlay Page wait for pervious page", this);
    while (status.transition != OverlayPageStatus::Transition::None) co_yield nullptr;
  }
  // 2.
  ItemList items;
  CollectItems(page.viewPageItems, items);
  ItemList stateItems;
  if (status.viewState != nullptr) CollectItems(status.viewState->viewPageItems, stateItems);
  ElementList elements;
  RuntimeElements(items, elements);
  const float leaveDuration = ViewSystemUtilitys::CalculateOnLeaveDuration(elements, 1.0f);
  // 3.
  status.transition = OverlayPageStatus::Transition::Leave;
  // 4.
  items.insert(items.end(), stateItems.begin(), stateItems.end());
  for (ViewPageItem* item : items) SendOverlayItemAway(*item, tweenTimeIfNeed, ignoreTransition);
  // 5.
  MoveFocusTo(*currentViewPage);
  // 6.
  InvokeOnOverlayPageLeave(*this, ViewPageEventArgs(&page, nullptr));
  // 7.
  if (leaveDuration > 0) co_yield WaitFor(leaveDuration, ignoreTimeScale);
  // 8. A slot shown again under this key since then is not this one: it stays.
  guard.Release();
  status.transition = OverlayPageStatus::Transition::None;
  const std::string key = GetOverlayStateKey(page);
  std::erase_if(overlayPageStatusDict, [&](const OverlaySlot& slot) {
    return slot.first == key && slot.second == overlayPageState;
  });
  Call(OnComplete);
}

void ViewController::SendOverlayItemAway(ViewPageItem& item, float tweenTimeIfNeed,
                                         bool ignoreTransition) {
  ViewElement* element = item.runtimeViewElement.get();
  if (element == nullptr) {
    ViewSystemLog::LogWarning("ViewElement : " + TemplateName(item) + " is null in runtime.", this);
    return;
  }
  // A unique element borrowed from the full page or its state goes back there. The state is
  // the one of the page on screen: after a page without state, currentViewState still names
  // the state whose elements have left, and an element sent back to it would stay on screen
  // outside every live list.
  if (element->IsUnique && !IsPageTransition()) {
    if (ViewPageItem* holder = HolderOf(currentViewPage->viewPageItems, element)) {
      MoveBack(item, *element, *holder, TemplateName(item), tweenTimeIfNeed);
      return;
    }
    ViewState* shownState = StateOfCurrentPage();
    ViewPageItem* holder =
        shownState != nullptr ? HolderOf(shownState->viewPageItems, element) : nullptr;
    if (holder != nullptr) {
      MoveBack(item, *element, *holder, element->name(), tweenTimeIfNeed);
      return;
    }
  }
  element->ChangePage(false, nullptr, nullptr, item.sortingOrder, 0, 0, ignoreTransition, false);
}

void ViewController::MoveBack(ViewPageItem& item, ViewElement& element, ViewPageItem& holder,
                              const std::string& shownName, float tweenTimeIfNeed) {
  try {
    const ViewElementTransform& placement = item.GetCurrentViewElementTransform(&breakPointsStatus);
    item.runtimeParent = ResolveParent(placement, *currentViewPage);
    engine::Transform* parent = holder.runtimeParent.get();
    element.ChangePage(true, parent, &placement, item.sortingOrder, tweenTimeIfNeed, 0, false,
                       false);
    ViewSystemLog::LogWarning("ViewElement : " + shownName +
                                  "Try to back to origin Transfrom parent : " +
                                  (parent != nullptr ? parent->name() : std::string()),
                              this);
  } catch (const std::exception&) {
    // Moving back is a repair: a failure leaves the element where it is.
  }
}

}  // namespace vs
