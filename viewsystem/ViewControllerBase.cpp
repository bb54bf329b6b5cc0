/*
 * Takes requests to change the full page and to show or leave overlays, checks them against what
 * is running, and starts the routines that do the work. Those routines are virtual and do nothing
 * here but yield once, so a derived controller supplies the real steps. Full-page changes are
 * tracked by StartChange, and requests that may wait line up by ticket; overlays are tracked
 * apart, one status per slot key. SetupBase has to run before micro routines are started, since it
 * makes their runner. Page changers are borrowed from two pools and come back through
 * RecoveryChanger.
 */
#include "viewsystem/ViewControllerBase.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "viewsystem/FullPageChanger.h"
#include "viewsystem/OverlayPageChanger.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewPlatform.h"
#include "viewsystem/ViewSystemLog.h"

namespace vs {

// All six page and state pointers start at placeholders owned by this object, so code can read
// names through them before the first change without testing for null.
ViewControllerBase::ViewControllerBase()
    : lastViewPage(&placeholderPage_),
      lastViewState(&placeholderState_),
      currentViewPage(&placeholderPage_),
      currentViewState(&placeholderState_),
      nextViewPage(&placeholderPage_),
      nextViewState(&placeholderState_) {
  unhandledExceptionCallback = [](const std::exception& error) { engine::Log::Exception(error); };
}

ViewControllerBase::~ViewControllerBase() = default;

void ViewControllerBase::SetupBase() {
  fullPageChangerPool.clear();
  overlayPageChangerPool.clear();
  // The handler looks up unhandledExceptionCallback when an error occurs, not now, so a callback
  // set later takes effect and an empty one mutes the report. It captures this object, which also
  // owns the runner.
  microRoutine = std::make_unique<MicroRoutine>([this](const std::exception& error) {
    if (unhandledExceptionCallback) unhandledExceptionCallback(error);
  });
  // Must follow the creation of the runner, because the elements are given a reference to it.
  ViewElement::UseController(*this, *microRoutine);
}

// Reuses the changer that has been pooled longest, reset so that nothing from its last use carries
// over, or creates one when the pool is empty. The vs:: prefix is needed because this method hides
// the class of the same name.
std::shared_ptr<vs::FullPageChanger> ViewControllerBase::FullPageChanger() {
  if (!fullPageChangerPool.empty()) {
    std::shared_ptr<vs::FullPageChanger> changer = std::move(fullPageChangerPool.front());
    fullPageChangerPool.pop_front();
    changer->Reset();
    return changer;
  }
  return vs::FullPageChanger::Create(_incance);
}

std::shared_ptr<vs::OverlayPageChanger> ViewControllerBase::OverlayPageChanger() {
  if (!overlayPageChangerPool.empty()) {
    std::shared_ptr<vs::OverlayPageChanger> changer = std::move(overlayPageChangerPool.front());
    // The move left an empty pointer at the front; the pop removes it, so the pool no longer knows
    // the changer while it is in use.
    overlayPageChangerPool.pop_front();
    changer->Reset();
    return changer;
  }
  return vs::OverlayPageChanger::Create(_incance);
}

namespace {

// A changer sent twice (an overlay's show, then its leave) comes back twice: pool it once.
template <class T>
void PoolOnce(engine::RingQueue<std::shared_ptr<T>>& pool, std::shared_ptr<T> changer) {
  // A second entry for the same changer would later hand one object to two callers.
  if (!pool.contains(changer)) pool.push_back(std::move(changer));
}

}  // namespace

// Finds the pool from the run-time type. A changer of neither type is not kept here.
void ViewControllerBase::RecoveryChanger(const std::shared_ptr<PageChanger>& pageChanger) {
  if (auto full = std::dynamic_pointer_cast<vs::FullPageChanger>(pageChanger)) {
    PoolOnce(fullPageChangerPool, std::move(full));
  } else if (auto overlay = std::dynamic_pointer_cast<vs::OverlayPageChanger>(pageChanger)) {
    PoolOnce(overlayPageChangerPool, std::move(overlay));
  }
}

// Waiting requests count too. ChangePageToRoutine holds just the latest start, so a change or a
// waiter whose handle was overwritten is still seen through ChangeRuns or through its ticket.
// Overlays play no part.
bool ViewControllerBase::IsPageTransition() const {
  return ChangePageToRoutine.running() || ChangeRuns() || !changeQueue_->tickets.empty();
}

bool ViewControllerBase::ChangeRuns() const {
  if (activeChange_.running()) return true;
  // A change inside its first step has no handle yet, so the chain of starts in progress is
  // searched as well, from the innermost outwards.
  for (const StartingChange* change = starting_; change != nullptr; change = change->outer) {
    if (!change->ended) return true;
  }
  return false;
}

void ViewControllerBase::ClearChangePageToRoutine() {
  ChangePageToRoutine = {};
  activeChange_ = {};
  // Tells the StartChange call still on the stack not to store its handle; otherwise a change that
  // cleared itself in its first step would be recorded again right after.
  if (starting_ != nullptr) starting_->ended = true;
}

// Numbers rise with each request and are appended, so the list stays in order of arrival. With
// tickets 5, 6 and 7 waiting, 6 becomes first only once 5 has left.
ViewControllerBase::QueuedTicket::QueuedTicket(const std::shared_ptr<ChangeQueue>& queue)
    : queue_(queue), ticket_(queue->next++) {
  queue->tickets.push_back(ticket_);
}

bool ViewControllerBase::QueuedTicket::First() const {
  // The ticket does not keep the queue alive; if the queue is gone, or the ticket has left, the
  // answer is false.
  const std::shared_ptr<ChangeQueue> queue = queue_.lock();
  return queue != nullptr && !queue->tickets.empty() && queue->tickets.front() == ticket_;
}

void ViewControllerBase::QueuedTicket::Leave() {
  // Erases by value, so a ticket can also leave from the middle of the line. After the reset
  // below, a second call does nothing.
  if (const std::shared_ptr<ChangeQueue> queue = queue_.lock()) std::erase(queue->tickets, ticket_);
  queue_.reset();
}

// Moves the time mark only when more than minimumTimeInterval has passed since it. With an
// interval of 0.2 and the mark at 1.0, a call at 1.1 leaves it alone and one at 1.3 moves it to
// 1.3. Without a current world the mark stays as it is.
void ViewControllerBase::NoteMethodCall() {
  const engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  const auto now = static_cast<float>(world->clock().realtimeSinceStartup());
  if (now - lastMethodTime > minimumTimeInterval) lastMethodTime = now;
}

// Logs a standard exception from the callback instead of passing it on, so a failing callback does
// not end the routine that called it.
void ViewControllerBase::Call(const Callback& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  }
}

engine::RoutineHandle ViewControllerBase::StartChange(engine::Enumerator routine, bool waiter) {
  // The first step runs inside the start, before the handle is known: the change counts as
  // running meanwhile, unless it clears itself (it ended, or was redirected).
  StartingChange change{starting_};
  // The record lives in this stack frame and links to the one before it, so a change started
  // within another's first step nests, and the outer record is put back afterwards.
  starting_ = &change;
  engine::RoutineHandle handle = StartRoutine(std::move(routine));
  starting_ = change.outer;
  if (!change.ended && handle.running()) {
    ChangePageToRoutine = handle;
    // A waiter is left out here because WaitPrevious waits until ChangeRuns is false; counted as a
    // change, it would wait for itself.
    if (!waiter) activeChange_ = handle;
  }
  return handle;
}

// Ends in one of three ways: refused with an empty handle, queued behind the running change, or
// started at once. The handle of a queued request covers both its wait and the change that
// follows.
engine::RoutineHandle ViewControllerBase::ChangePage(const std::string& targetViewPageName,
                                                     Callback OnStart, Callback OnChanged,
                                                     Callback OnComplete,
                                                     bool AutoWaitPreviousPageFinish,
                                                     bool ignoreTimeScale) {
  NoteMethodCall();
  // Compares with the current page, not the next one. During a change from A to B, while A is
  // still current, a request for B passes this test and may be queued; RequestChange then tests
  // again.
  if (currentViewPage->name == targetViewPageName) {
    ViewSystemLog::LogWarning(
        "The ViewPage request to change is same as current ViewPage, nothing will happen!", this);
    return {};
  }
  if (IsPageTransition() && !AutoWaitPreviousPageFinish) {
    ViewSystemLog::LogWarning(
        "Page is in Transition. You can set AutoWaitPreviousPageFinish to 'True' then page will "
        "auto transition to next page while previous page transition finished.",
        this);
    return {};
  }
  if (IsPageTransition()) {
    ViewSystemLog::LogWarning(
        "Page is in Transition but AutoWaitPreviousPageFinish Leaving page is [" +
            currentViewPage->name + "] Entering page is [" + nextViewPage->name +
            "] next page is [" + targetViewPageName + "]",
        this);
    return StartChange(WaitPrevious(targetViewPageName, std::move(OnStart), std::move(OnChanged),
                                    std::move(OnComplete), ignoreTimeScale),
                       true);
  }
  return StartChange(ChangePageBase(targetViewPageName, std::move(OnStart), std::move(OnChanged),
                                    std::move(OnComplete), ignoreTimeScale));
}

// Starts a request that has finished waiting. The same-page test is repeated because the page may
// have become current meanwhile, and a request dropped here calls none of its callbacks. There is
// no transition test, since the waiter's own running handle would make it fail.
engine::RoutineHandle ViewControllerBase::RequestChange(const std::string& targetViewPageName,
                                                        Callback OnStart, Callback OnChanged,
                                                        Callback OnComplete, bool ignoreTimeScale) {
  if (currentViewPage->name == targetViewPageName) {
    ViewSystemLog::LogWarning(
        "The ViewPage request to change is same as current ViewPage, nothing will happen!", this);
    return {};
  }
  return StartChange(ChangePageBase(targetViewPageName, std::move(OnStart), std::move(OnChanged),
                                    std::move(OnComplete), ignoreTimeScale));
}

// The name is taken by value because the coroutine lives on after the caller's string may be gone.
engine::Enumerator ViewControllerBase::WaitPrevious(std::string viewPageName, Callback OnStart,
                                                    Callback OnChanged, Callback OnComplete,
                                                    bool ignoreTimeScale) {
  // Requests that waited are served one at a time, in the order they came; each waits for the
  // change of the one before it.
  QueuedTicket ticket(changeQueue_);
  // Yields at least once, then goes on only when no change runs and this ticket is at the front;
  // the first condition alone would let several waiters start together.
  do {
    co_yield nullptr;
  } while (ChangeRuns() || !ticket.First());
  // The ticket is given up before the start. From then on the new change holds the others back
  // through ChangeRuns, and if the request is refused the next waiter can go ahead.
  ticket.Leave();
  engine::RoutineHandle next = RequestChange(viewPageName, std::move(OnStart), std::move(OnChanged),
                                             std::move(OnComplete), ignoreTimeScale);
  // Keeps this routine alive until the change is over, so whoever waits on its handle waits for
  // the change as well.
  if (next.running()) co_yield next;
}

engine::Enumerator ViewControllerBase::ChangePageBase(std::string, Callback, Callback, Callback,
                                                      bool) {
  // The yield makes this a coroutine; the callbacks are not called.
  co_yield nullptr;
}

engine::RoutineHandle ViewControllerBase::ShowOverlayViewPage(const std::string& viewPageName,
                                                              bool RePlayOnShowWhileSamePage,
                                                              Callback OnStart, Callback OnChanged,
                                                              Callback OnComplete,
                                                              bool ignoreTimeScale) {
  NoteMethodCall();
  const auto found = viewPages.find(viewPageName);
  if (found == viewPages.end()) {
    ViewSystemLog::LogError("No overlay viewPage match the name: " + viewPageName + "  found",
                            this);
    return {};
  }
  ViewPage* vp = found->second;
  // The slot may belong to another page with the same state. If that page is at rest the request
  // goes on; the very same page goes on only when a replay is asked for.
  if (const auto status = FindOverlayPageStatus(GetOverlayStateKey(*vp))) {
    if (status->IsTransition()) {
      ViewSystemLog::LogError("The Overlay page with same state " + vp->name +
                                  " is in Transition, ignore the ShowOverlayViewPage call.",
                              this);
      return {};
    }
    if (status->viewPage != nullptr && status->viewPage->name == vp->name &&
        !RePlayOnShowWhileSamePage) {
      ViewSystemLog::LogError("The Overlay page " + vp->name +
                                  " is in already exsit, ignore the ShowOverlayViewPage call.",
                              this);
      return {};
    }
  }
  // Started directly rather than through StartChange, so an overlay does not make full-page
  // requests wait or fail.
  return StartRoutine(ShowOverlayViewPageBase(vp, RePlayOnShowWhileSamePage, std::move(OnStart),
                                              std::move(OnChanged), std::move(OnComplete),
                                              ignoreTimeScale));
}

engine::Enumerator ViewControllerBase::ShowOverlayViewPageBase(ViewPage*, bool, Callback, Callback,
                                                               Callback, bool) {
  co_yield nullptr;
}

engine::RoutineHandle ViewControllerBase::LeaveOverlayViewPage(
    const std::string& viewPageName, float tweenTimeIfNeed, Callback OnComplete,
    bool ignoreTransition, bool ignoreTimeScale, bool waitForShowFinish) {
  NoteMethodCall();
  const auto found = viewPages.find(viewPageName);
  if (found == viewPages.end()) {
    ViewSystemLog::LogError("No overlay viewPage match the name: " + viewPageName + "  found",
                            this);
    return {};
  }
  ViewPage* vp = found->second;
  std::shared_ptr<OverlayPageStatus> status = FindOverlayPageStatus(GetOverlayStateKey(*vp));
  if (status != nullptr) {
    // With waitForShowFinish the request is let through and the flag handed on to the routine. A
    // leave already under way is refused either way.
    if (status->transition == OverlayPageStatus::Transition::Show && !waitForShowFinish) {
      ViewSystemLog::LogError("The Overlay page " + vp->name +
                                  " is in Transition, ignore the LeaveOverlayViewPage call.",
                              this);
      return {};
    }
    if (status->transition == OverlayPageStatus::Transition::Leave) {
      ViewSystemLog::LogError(
          "The Overlay page " + vp->name + " is in Leaving, ignore the LeaveOverlayViewPage call.",
          this);
      return {};
    }
  } else {
    ViewSystemLog::LogError(
        "No live overlay viewPage of name: " + viewPageName + " found, try to fix.", this);
    // With no live slot, a status is built from the page and its state so that the leave routine
    // still has something to work on. It is not entered in the slot table here, and its state is
    // nullptr if the page names none that is known.
    status =
        std::allocate_shared<OverlayPageStatus>(engine::FramePoolAllocator<OverlayPageStatus>());
    status->viewPage = vp;
    const auto state = viewStates.find(vp->viewState);
    status->viewState = state != viewStates.end() ? state->second : nullptr;
  }
  engine::RoutineHandle handle =
      StartRoutine(LeaveOverlayViewPageBase(status, tweenTimeIfNeed, std::move(OnComplete),
                                            ignoreTransition, ignoreTimeScale, waitForShowFinish));
  // The leave may end within its first step and drop its slot; the shared pointer held here keeps
  // the status valid for this write.
  status->pageChangeRoutine = handle;
  return handle;
}

engine::Enumerator ViewControllerBase::LeaveOverlayViewPageBase(std::shared_ptr<OverlayPageStatus>,
                                                                float, Callback, bool, bool, bool) {
  co_yield nullptr;
}

void ViewControllerBase::TryLeaveAllOverlayPage() {
  // A leave that ends at once removes its slot: walk a copy.
  std::vector<std::shared_ptr<OverlayPageStatus>> live;
  live.reserve(overlayPageStatusDict.size());
  for (const OverlaySlot& slot : overlayPageStatusDict) {
    // A slot that is leaving has its leave already.
    if (slot.second->transition != OverlayPageStatus::Transition::Leave) {
      live.push_back(slot.second);
    }
  }
  for (const std::shared_ptr<OverlayPageStatus>& status : live) {
    // Skips the test in LeaveOverlayViewPage, so an overlay still being shown is sent away too.
    // The arguments are a tween time of 0.4, no callback, transitions ignored, time scale
    // respected and no wait for the show to finish.
    engine::RoutineHandle handle =
        StartRoutine(LeaveOverlayViewPageBase(status, 0.4f, {}, true, false, false));
    status->pageChangeRoutine = handle;
  }
}

bool ViewControllerBase::HasOverlayPageLive() const {
  // A leaving overlay counts until its slot is removed.
  return !overlayPageStatusDict.empty();
}

bool ViewControllerBase::IsOverPageLive(std::string_view viewPageName) const {
  // The argument is matched against slot keys: a page Menu without a state is found as "vp_Menu",
  // not as "Menu".
  return FindOverlayPageStatus(viewPageName) != nullptr;
}

std::vector<std::string> ViewControllerBase::GetCurrentOverpageNames() const {
  std::vector<std::string> names;
  names.reserve(overlayPageStatusDict.size());
  // These are slot keys too, so an overlay with a state is listed under the state's name.
  for (const OverlaySlot& slot : overlayPageStatusDict) names.push_back(slot.first);
  return names;
}

// Stops at the first slot in transition and logs it, so each call that returns true adds a
// warning.
bool ViewControllerBase::IsOverlayTransition() const {
  for (const OverlaySlot& slot : overlayPageStatusDict) {
    if (!slot.second->IsTransition()) continue;
    ViewSystemLog::LogWarning("Overlay is Transition Due to " + slot.first + "is Transition");
    return true;
  }
  return false;
}

// Page Menu with state Dialog gets the key "Dialog", and without a state "vp_Menu". Pages with the
// same state therefore take turns in one slot.
std::string ViewControllerBase::GetOverlayStateKey(const ViewPage& vp) {
  return vp.viewState.empty() ? "vp_" + vp.name : vp.viewState;
}

std::shared_ptr<OverlayPageStatus> ViewControllerBase::FindOverlayPageStatus(
    std::string_view key) const {
  for (const OverlaySlot& slot : overlayPageStatusDict) {
    // Returns a shared pointer, so the caller's status stays valid if the slot is removed while it
    // is in use.
    if (slot.first == key) return slot.second;
  }
  return nullptr;
}

// A canvas on this object wins over one further down.
engine::Canvas* ViewControllerBase::GetCanvas() const {
  if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) return canvas;
  return GetComponentInChildren<engine::Canvas>(true);
}

// The routine advances when the runner is updated, not with the routines started by StartRoutine.
// The entry returned is what StopMicroRoutine needs to end it.
MicroRoutineEntry ViewControllerBase::StartMicroRoutine(engine::Enumerator routine) {
  return microRoutine->AddRoutine(std::move(routine));
}

void ViewControllerBase::StopMicroRoutine(const MicroRoutineEntry& entry) {
  microRoutine->RemoveRoutine(entry);
}

namespace {

// Keeps the items' order and leaves out those excluded on the given platform. The pointers lead
// into the source vector, so they hold only while it is not resized. A template, so that it fills
// both a plain vector and the reusable item list.
template <class List>
void Collect(std::vector<ViewPageItem>& items, PlatformOption current, List& into) {
  into.clear();
  for (ViewPageItem& item : items) {
    if (!item.IsExcludedOn(current)) into.push_back(&item);
  }
}

}  // namespace

std::vector<ViewPageItem*> ViewControllerBase::GetAllViewPageItemInViewPage(ViewPage& vp) const {
  std::vector<ViewPageItem*> items;
  Collect(vp.viewPageItems, platform(), items);
  return items;
}

std::vector<ViewPageItem*> ViewControllerBase::GetAllViewPageItemInViewState(ViewState& vs) const {
  std::vector<ViewPageItem*> items;
  Collect(vs.viewPageItems, platform(), items);
  return items;
}

// Does the same as the two methods above but fills the caller's list, which avoids a new vector
// for each call.
void ViewControllerBase::CollectItems(std::vector<ViewPageItem>& items, ItemList& into) const {
  Collect(items, platform(), into);
}

PlatformOption ViewControllerBase::platform() const {
  return ViewPlatform::platform();
}

const std::vector<engine::Ref<ViewElement>>& ViewControllerBase::currentLiveElements() {
  return currentLiveElements_;
}

// Like the methods below, raises its event only if something listens. The sender is passed on as
// given and need not be this object.
void ViewControllerBase::InvokeOnViewStateChange(ViewControllerBase& sender,
                                                 const ViewStateEventArgs& args) {
  if (OnViewStateChange.HasListeners()) OnViewStateChange.Invoke(sender, args);
}

void ViewControllerBase::InvokeOnViewPageChange(ViewControllerBase& sender,
                                                const ViewPageEventArgs& args) {
  if (OnViewPageChange.HasListeners()) OnViewPageChange.Invoke(sender, args);
}

// Carries the transition arguments, while the matching end event carries plain page arguments.
void ViewControllerBase::InvokeOnViewPageChangeStart(ViewControllerBase& sender,
                                                     const ViewPageTrisitionEventArgs& args) {
  if (OnViewPageChangeStart.HasListeners()) OnViewPageChangeStart.Invoke(sender, args);
}

void ViewControllerBase::InvokeOnViewPageChangeEnd(ViewControllerBase& sender,
                                                   const ViewPageEventArgs& args) {
  if (OnViewPageChangeEnd.HasListeners()) OnViewPageChangeEnd.Invoke(sender, args);
}

void ViewControllerBase::InvokeOnOverlayPageShow(ViewControllerBase& sender,
                                                 const ViewPageEventArgs& args) {
  if (OnOverlayPageShow.HasListeners()) OnOverlayPageShow.Invoke(sender, args);
}

void ViewControllerBase::InvokeOnOverlayPageLeave(ViewControllerBase& sender,
                                                  const ViewPageEventArgs& args) {
  if (OnOverlayPageLeave.HasListeners()) OnOverlayPageLeave.Invoke(sender, args);
}

}  // namespace vs
