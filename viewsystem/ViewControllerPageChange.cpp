/*
 * Runs a page change as one coroutine: it finds the page, gets its elements from the pool, sends
 * away those no longer needed, waits, places the incoming ones by sorting order, then raises the
 * events and waits for the show transitions. ChangePageBase drives the helpers above it, which
 * share data through member lists such as incomingPageItems_ and placing_. Those lists are filled
 * before the first yield and read after it, so the sequence relies on no second change refilling
 * them meanwhile. Runtime elements are fetched before the leaving ones are worked out, since an
 * element stays only when an incoming item points at it.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/routine/WaitSeconds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "utility/Yielders.h"
#include "viewsystem/PageRootWrapper.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewSystemDurations.h"

namespace vs {

namespace {

// Compares addresses only. An empty entry would equal a null element, so SendLeavingElements tests
// for null before it asks.
bool Contains(const std::vector<engine::Ref<ViewElement>>& list, const ViewElement* element) {
  for (const engine::Ref<ViewElement>& entry : list) {
    if (entry.get() == element) return true;
  }
  return false;
}

// Stable and allocation-free: a change sorts a few dozen items every time it runs.
template <class T, class Key>
void StableSortBy(std::vector<T>& items, Key key) {
  // Insertion sort: an item moves left only past strictly greater keys, so equal keys keep their
  // order. Orders 2a, 1, 2b become 1, 2a, 2b.
  for (std::size_t i = 1; i < items.size(); ++i) {
    T moving = std::move(items[i]);
    const auto movingKey = key(moving);
    std::size_t j = i;
    for (; j > 0 && movingKey < key(items[j - 1]); --j) items[j] = std::move(items[j - 1]);
    items[j] = std::move(moving);
  }
}

// A content wait that is not a number, infinite or negative waits nothing.
float SoundWait(float seconds) {
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

}  // namespace

// Fills the list with borrowed template pointers, one per item; an entry is null where the item
// has no template.
void ViewController::TemplateElements(std::span<ViewPageItem* const> items, ElementList& into) {
  into.clear();
  for (const ViewPageItem* item : items) into.push_back(item->viewElement());
}

void ViewController::RuntimeElements(std::span<ViewPageItem* const> items, ElementList& into) {
  into.clear();
  for (const ViewPageItem* item : items) into.push_back(item->runtimeViewElement.get());
}

engine::Yielded ViewController::WaitFor(float seconds, bool realtime) {
  // Real time needs a wait object with its own flag; scaled time goes through the shared helper,
  // which takes only the seconds.
  if (realtime) return engine::WaitSeconds{seconds, true};
  return *util::Yielders::GetWaitForSeconds(seconds);
}

void ViewController::SendLeavingElements(bool stateChanges) {
  // Both incoming lists are rebuilt even when the state does not change, because an element that
  // moves between page and state has to be found in either one.
  incomingPageElements_.clear();
  for (const ViewPageItem* item : incomingPageItems_) {
    incomingPageElements_.push_back(item->runtimeViewElement);
  }
  incomingStateElements_.clear();
  for (const ViewPageItem* item : incomingStateItems_) {
    incomingStateElements_.push_back(item->runtimeViewElement);
  }
  const auto stays = [this](const ViewElement* element) {
    return Contains(incomingPageElements_, element) || Contains(incomingStateElements_, element);
  };
  leaving_.clear();
  for (const engine::Ref<ViewElement>& element : currentLiveElementsInViewPage) {
    // The check against leaving_ keeps an element that is listed twice, or in both page and state,
    // from being told to leave twice.
    if (element && !stays(element.get()) && !Contains(leaving_, element.get())) {
      leaving_.push_back(element);
    }
  }
  currentLiveElementsInViewPage = incomingPageElements_;
  // With an unchanged state its live list is left alone, so those elements neither leave nor get
  // listed anew.
  if (stateChanges) {
    for (const engine::Ref<ViewElement>& element : currentLiveElementsInViewState) {
      if (element && !stays(element.get()) && !Contains(leaving_, element.get())) {
        leaving_.push_back(element);
      }
    }
    currentLiveElementsInViewState = incomingStateElements_;
  }
  // Leaves start at once and run hooks: the lists above are settled first.
  for (const engine::Ref<ViewElement>& element : leaving_) {
    // The reference is read again here because the hooks of an earlier leave may have destroyed
    // this element.
    if (ViewElement* leaving = element.get()) leaving->ChangePage(false, nullptr, nullptr, 0, 0, 0);
  }
}

void ViewController::PreparePageRoot(ViewPage& vp) {
  engine::Transform* canvasRoot = rootCanvasTransform.get();
  if (canvasRoot == nullptr) return;  // no root canvas: reported at start
  const ViewSystemUtilitys::PageRootWrapper root = ViewSystemUtilitys::CreatePageTransform(
      ViewSystemUtilitys::GetPageRootName(vp), *canvasRoot, vp.canvasSortOrder);
  // The first root found for the page is kept while it exists; the padding below is written on
  // every change, so edited edge values take effect.
  if (!vp.runtimePageRoot) vp.runtimePageRoot = root.rectTransform;
  if (SafePadding* padding = root.safePadding.get()) padding->SetPaddingValue(vp.edgeValues);
}

void ViewController::PrepareRuntimeReference(std::span<ViewPageItem* const> items) {
  for (ViewPageItem* item : items) {
    ViewElement* source = item->viewElement();
    if (source == nullptr) {
      ViewSystemLog::LogError("The viewElement in ViewPageItem : " + item->Id +
                                  " is null or missing, that is all we know, please check the "
                                  "page you're trying to change to.",
                              this);
      // One item without a template is reported and skipped, and the rest of the page is still
      // prepared.
      continue;
    }
    item->runtimeViewElement = runtimePool->RequestViewElement(*source);
  }
}

engine::Transform* ViewController::ResolveParent(const ViewElementTransform& placement,
                                                 const ViewPage& page) {
  // An empty path means the page's own root. Any other path is searched below transformCache, and
  // the result is null when that is gone.
  if (placement.parentPath.empty()) return page.runtimePageRoot.get();
  engine::Transform* below = transformCache.get();
  return below != nullptr ? below->Find(placement.parentPath) : nullptr;
}

void ViewController::PlaceItem(ViewPageItem& item, ViewPage& page, bool reshowIfSamePage) {
  ViewElement* element = item.runtimeViewElement.get();
  if (element == nullptr) {
    ViewSystemLog::LogError("The runtimeViewElement is null for some reason, ignore this item.",
                            this);
    return;
  }
  // Overrides and events go first because ChangePage runs the first step of its routine inside the
  // call, and that step should already meet the item's values.
  element->ApplyOverrides(item.overrideDatas);
  element->ApplyEvent(item.eventDatas);
  const ViewElementTransform& placement = item.GetCurrentViewElementTransform(&breakPointsStatus);
  engine::Transform* parent = ResolveParent(placement, page);
  item.runtimeParent = parent;
  // The placement is passed by address, but ChangePage copies it into its request, so it need not
  // outlive this call.
  element->ChangePage(true, parent, &placement, item.sortingOrder, item.TweenTime, item.delayIn,
                      false, reshowIfSamePage);
}

void ViewController::Restack() {
  currentLiveElements();  // refills tempCurrentLiveElements
  StableSortBy(tempCurrentLiveElements, [](const engine::Ref<ViewElement>& element) {
    return element ? element->sortingOrder : 0;
  });
  // Moving elements to the end in ascending order leaves the highest order last among its
  // siblings: orders 5, 1, 3 end up as 1, 3, 5.
  for (const engine::Ref<ViewElement>& element : tempCurrentLiveElements) {
    if (element) element->transform().SetAsLastSibling();
  }
}

void ViewController::UpdateCurrentViewStateAndNotifyEvent(ViewPage& vp) {
  lastViewPage = currentViewPage;
  currentViewPage = &vp;
  MoveFocusTo(vp);
  InvokeOnViewPageChange(*this, ViewPageEventArgs(currentViewPage, lastViewPage));
  // A page without a state keeps currentViewState. Going from a page with state S to one without
  // and then to another with S therefore raises no state event.
  if (vp.viewState.empty() || vp.viewState == currentViewState->name) return;
  ViewState* state = FindState(vp.viewState);
  if (state == nullptr) return;
  lastViewState = currentViewState;
  currentViewState = state;
  InvokeOnViewStateChange(*this, ViewStateEventArgs(currentViewState, lastViewState));
}

engine::Enumerator ViewController::ChangePageBase(std::string viewPageName, Callback OnStart,
                                                  Callback OnChanged, Callback OnComplete,
                                                  bool ignoreTimeScale) {
  // 1. The page.
  const auto found = viewPages.find(viewPageName);
  if (found == viewPages.end()) {
    ViewSystemLog::LogError("No view page match " + viewPageName + " Found", this);
    // The running-change slot is released on this exit too; none of the three callbacks is called.
    ClearChangePageToRoutine();
    co_return;
  }
  ViewPage& page = *found->second;
  // 2. An overlay is shown as one.
  if (page.viewPageType == ViewPageType::Overlay) {
    ViewSystemLog::LogWarning(
        "To shown Page is an Overlay ViewPage use ShowOverlayViewPage() instead method \n current "
        "version will redirect to this method automatically, but this behaviour may be changed in "
        "future release.",
        this);
    // The overlay runs as a routine of its own and takes over the callbacks, so this one can
    // release its slot and end at once.
    StartRoutine(ShowOverlayViewPageBase(&page, true, std::move(OnStart), std::move(OnChanged),
                                         std::move(OnComplete), ignoreTimeScale));
    ClearChangePageToRoutine();
    co_return;
  }
  nextViewPage = &page;
  // 3. Its root.
  PreparePageRoot(page);
  // 4. Its state.
  ViewState* state = FindState(page.viewState);
  // The placeholder keeps nextViewState non-null for a page whose state is missing or unknown.
  nextViewState = state != nullptr ? state : &placeholderState_;
  // 5. Elements from the pool. The state's elements stay when the page on screen has the
  //    same state (compared with the current page's state, not the last state changed to: a
  //    page without state in between has sent the state's elements away).
  const bool stateChanges = state != StateOfCurrentPage();
  CollectItems(page.viewPageItems, incomingPageItems_);
  PrepareRuntimeReference(incomingPageItems_);
  incomingStateItems_.clear();
  if (state != nullptr) CollectItems(state->viewPageItems, incomingStateItems_);
  // With an unchanged state the items keep the runtime elements they already hold; asking the pool
  // again could hand out others than those on screen.
  if (stateChanges) PrepareRuntimeReference(incomingStateItems_);
  // 6.
  InvokeOnViewPageChangeStart(*this, ViewPageTrisitionEventArgs(currentViewPage, nextViewPage));
  Call(OnStart);
  // 7. What leaves.
  SendLeavingElements(stateChanges);
  // 8. The wait before placing.
  float wait = 0.0f;
  switch (page.viewPageTransitionTimingType) {
    case ViewPageTransitionTimingType::WithPervious:
      break;
    case ViewPageTransitionTimingType::AfterPervious:
      // This is the leave time stored by the previous change. It must be read before the
      // assignment below replaces it with the new page's: if the last page stored 0.4, this change
      // waits 0.4 seconds.
      wait = nextViewPageWaitTime;
      break;
    case ViewPageTransitionTimingType::Custom:
      wait = SoundWait(page.customPageTransitionWaitTime);
      break;
  }
  TemplateElements(incomingPageItems_, durationElements_);
  nextViewPageWaitTime =
      ViewSystemUtilitys::CalculateOnLeaveDuration(durationElements_, maxClampTime);
  // Without a wait there is no yield, so leaving and placing happen in the same step.
  if (wait > 0) co_yield WaitFor(wait, ignoreTimeScale);
  // 9. Placement, by sorting order.
  placing_.assign(incomingPageItems_.begin(), incomingPageItems_.end());
  // State items are appended after page items, and the stable sort keeps them there, so at equal
  // order the state's element is placed later.
  placing_.insert(placing_.end(), incomingStateItems_.begin(), incomingStateItems_.end());
  StableSortBy(placing_, [](const ViewPageItem* item) { return item->sortingOrder; });
  for (ViewPageItem* item : placing_) PlaceItem(*item, page, false);
  // 10.
  Restack();
  // 11.
  RuntimeElements(incomingPageItems_, durationElements_);
  const float showDuration =
      ViewSystemUtilitys::CalculateOnShowDuration(durationElements_, maxClampTime);
  // 12.
  UpdateCurrentViewStateAndNotifyEvent(page);
  // 13. Hooks may ask for the live list again: walk a copy.
  liveSnapshot_ = currentLiveElements();
  for (const engine::Ref<ViewElement>& element : liveSnapshot_) {
    if (element) element->OnChangedPage();
  }
  // 14.
  if (runtimePool) {
    // The coroutine pauses only if the recovery is still running after its start; otherwise it
    // goes straight on to OnChanged.
    engine::RoutineHandle recovery = runtimePool->RecoveryQueuedViewElement(false);
    if (recovery.running()) co_yield recovery;
  }
  // 15.
  Call(OnChanged);
  // OnChanged has already run at this point, with the elements placed but perhaps still animating.
  // OnComplete comes after this wait.
  if (showDuration > 0) co_yield WaitFor(showDuration, ignoreTimeScale);
  // 16.
  ClearChangePageToRoutine();
  InvokeOnViewPageChangeEnd(*this, ViewPageEventArgs(currentViewPage, lastViewPage));
  // Both go back to placeholders before OnComplete, so that callback no longer finds this page
  // announced as the next one.
  nextViewPage = &placeholderPage_;
  nextViewState = &placeholderState_;
  Call(OnComplete);
}

}  // namespace vs
