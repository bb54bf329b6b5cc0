#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/InplaceFunction.h"
#include "engine/core/Ref.h"
#include "engine/core/RingQueue.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/FramePoolAllocator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "viewsystem/IViewController.h"
#include "viewsystem/MicroRoutine.h"
#include "viewsystem/MicroRoutineEntry.h"
#include "viewsystem/OverlayPageStatus.h"
#include "viewsystem/ViewPage.h"
#include "viewsystem/ViewState.h"
#include "viewsystem/ViewSystemEvent.h"
#include "viewsystem/ViewSystemEventArgs.h"

namespace engine {
class Canvas;
}

namespace vs {

class FullPageChanger;
class OverlayPageChanger;
class PageChanger;
class ViewElement;
struct ViewPageItem;

// The state and the operations of the view controller that do not depend on the content:
// the current, last and next page and state, the overlay slots, the events, the refusals of
// page and overlay requests, and the page changer pools. The routines themselves come from
// the derived controller (ViewController); the base versions wait one frame and do nothing.
class ViewControllerBase : public engine::Component, public IViewController {
 public:
  // Callables of up to 64 bytes are kept in place: making, copying and passing a request's
  // callbacks allocates nothing.
  using Callback = engine::InplaceFunction<void()>;
  using OverlaySlot = std::pair<std::string, std::shared_ptr<OverlayPageStatus>>;

  ViewControllerBase();
  ~ViewControllerBase() override;

  // Class-wide.
  static inline float minimumTimeInterval = 0.2f;
  static inline engine::Ref<ViewControllerBase> _incance;
  static inline std::vector<std::string> viewStatesNames;
  static inline engine::RingQueue<std::shared_ptr<vs::FullPageChanger>> fullPageChangerPool;
  static inline engine::RingQueue<std::shared_ptr<vs::OverlayPageChanger>> overlayPageChangerPool;

  // A pooled changer, reset, or a new one for `_incance`.
  static std::shared_ptr<vs::FullPageChanger> FullPageChanger();
  static std::shared_ptr<vs::OverlayPageChanger> OverlayPageChanger();
  // Puts a changer back into the pool of its kind; nullptr is ignored.
  static void RecoveryChanger(const std::shared_ptr<PageChanger>& pageChanger);

  // IViewController.
  PlatformOption platform() const override;
  bool IsOverlayTransition() const override;
  engine::RoutineHandle ShowOverlayViewPage(const std::string& viewPageName,
                                            bool RePlayOnShowWhileSamePage = false,
                                            Callback OnStart = {}, Callback OnChanged = {},
                                            Callback OnComplete = {},
                                            bool ignoreTimeScale = false) override;
  engine::Enumerator ShowOverlayViewPageBase(ViewPage* vp, bool RePlayOnShowWhileSamePage,
                                             Callback OnStart, Callback OnChanged,
                                             Callback OnComplete, bool ignoreTimeScale) override;
  engine::RoutineHandle LeaveOverlayViewPage(const std::string& viewPageName,
                                             float tweenTimeIfNeed = 0.4f, Callback OnComplete = {},
                                             bool ignoreTransition = false,
                                             bool ignoreTimeScale = false,
                                             bool waitForShowFinish = false) override;
  engine::Enumerator LeaveOverlayViewPageBase(std::shared_ptr<OverlayPageStatus> overlayPageState,
                                              float tweenTimeIfNeed, Callback OnComplete,
                                              bool ignoreTransition, bool ignoreTimeScale,
                                              bool waitForShowFinish) override;
  engine::RoutineHandle ChangePage(const std::string& targetViewPageName, Callback OnStart = {},
                                   Callback OnChanged = {}, Callback OnComplete = {},
                                   bool AutoWaitPreviousPageFinish = false,
                                   bool ignoreTimeScale = false) override;
  engine::Enumerator ChangePageBase(std::string viewPageName, Callback OnStart, Callback OnChanged,
                                    Callback OnComplete, bool ignoreTimeScale) override;
  void TryLeaveAllOverlayPage() override;
  bool HasOverlayPageLive() const override;
  bool IsOverPageLive(std::string_view viewPageName) const override;
  std::vector<std::string> GetCurrentOverpageNames() const override;

  // Whether a full-page change (or a wait for one) runs.
  bool IsPageTransition() const;
  // The drawing layer on this object, else the first one in its children.
  virtual engine::Canvas* GetCanvas() const;

  MicroRoutineEntry StartMicroRoutine(engine::Enumerator routine);
  void StopMicroRoutine(const MicroRoutineEntry& entry);

  // The page's or state's items in list order, without those left out on this platform.
  std::vector<ViewPageItem*> GetAllViewPageItemInViewPage(ViewPage& vp) const;
  std::vector<ViewPageItem*> GetAllViewPageItemInViewState(ViewState& vs) const;

  // The live elements; the derived controller computes its own.
  virtual const std::vector<engine::Ref<ViewElement>>& currentLiveElements();

  // The overlay key of a page: its state, or "vp_" + its name without one.
  static std::string GetOverlayStateKey(const ViewPage& vp);
  // The live slot under `key`, or nullptr.
  std::shared_ptr<OverlayPageStatus> FindOverlayPageStatus(std::string_view key) const;

  virtual void InvokeOnViewStateChange(ViewControllerBase& sender, const ViewStateEventArgs& args);
  virtual void InvokeOnViewPageChange(ViewControllerBase& sender, const ViewPageEventArgs& args);
  virtual void InvokeOnViewPageChangeStart(ViewControllerBase& sender,
                                           const ViewPageTrisitionEventArgs& args);
  virtual void InvokeOnViewPageChangeEnd(ViewControllerBase& sender, const ViewPageEventArgs& args);
  virtual void InvokeOnOverlayPageShow(ViewControllerBase& sender, const ViewPageEventArgs& args);
  virtual void InvokeOnOverlayPageLeave(ViewControllerBase& sender, const ViewPageEventArgs& args);

  float lastMethodTime = 0.0f;
  // Receives the errors thrown by element routines; logs them by default.
  std::function<void(const std::exception&)> unhandledExceptionCallback;
  std::unique_ptr<MicroRoutine> microRoutine;
  std::map<std::string, ViewPage*, std::less<>> viewPages;
  std::map<std::string, ViewState*, std::less<>> viewStates;
  ViewPage* lastViewPage;
  ViewState* lastViewState;
  ViewPage* currentViewPage;
  ViewState* currentViewState;
  ViewPage* nextViewPage;
  ViewState* nextViewState;
  // Live overlay slots by overlay key, in the order they were made.
  std::vector<OverlaySlot> overlayPageStatusDict;
  engine::RoutineHandle ChangePageToRoutine;

  ViewSystemEvent<ViewStateEventArgs> OnViewStateChange;
  ViewSystemEvent<ViewPageEventArgs> OnViewPageChange;
  ViewSystemEvent<ViewPageTrisitionEventArgs> OnViewPageChangeStart;
  ViewSystemEvent<ViewPageEventArgs> OnViewPageChangeEnd;
  ViewSystemEvent<ViewPageEventArgs> OnOverlayPageShow;
  ViewSystemEvent<ViewPageEventArgs> OnOverlayPageLeave;

 protected:
  // The class-wide references, new changer pools and the element runner.
  void SetupBase();
  // Ends the change that ChangePageToRoutine tracks, also while it is still being started.
  void ClearChangePageToRoutine();
  // Notes the real time of a public change call that comes more than minimumTimeInterval
  // after the last one noted.
  void NoteMethodCall();
  // Calls a request's callback; an error it raises is logged and the request goes on.
  static void Call(const Callback& callback);
  // Starts a routine on this controller's object, noting it as the running change (or the
  // waiter for one).
  engine::RoutineHandle StartChange(engine::Enumerator routine, bool waiter = false);
  // The items of a page or state that are not left out on this platform, into `into`.
  using ItemList = engine::PooledVector<ViewPageItem*>;
  void CollectItems(std::vector<ViewPageItem>& items, ItemList& into) const;

  // The empty page and state that the current, last and next fields start from.
  ViewPage placeholderPage_;
  ViewState placeholderState_;
  std::vector<engine::Ref<ViewElement>> currentLiveElements_;

 private:
  // A change whose first step is running inside StartChange; ended once it cleared itself.
  struct StartingChange {
    StartingChange* outer = nullptr;
    bool ended = false;
  };

  // Requests that wait for the running change, in the order they came.
  struct ChangeQueue {
    std::deque<std::uint64_t> tickets;
    std::uint64_t next = 0;
  };
  // A waiter's place in the queue; it leaves the queue when the waiter goes, stopped or not.
  class QueuedTicket {
   public:
    explicit QueuedTicket(const std::shared_ptr<ChangeQueue>& queue);
    ~QueuedTicket() { Leave(); }
    QueuedTicket(const QueuedTicket&) = delete;
    QueuedTicket& operator=(const QueuedTicket&) = delete;
    bool First() const;
    void Leave();

   private:
    std::weak_ptr<ChangeQueue> queue_;
    std::uint64_t ticket_ = 0;
  };

  // Waits until no change runs and every earlier waiter has gone, then changes to the page.
  engine::Enumerator WaitPrevious(std::string viewPageName, Callback OnStart, Callback OnChanged,
                                  Callback OnComplete, bool ignoreTimeScale);
  // A change (not a waiter) runs or is being started.
  bool ChangeRuns() const;
  // ChangePage without the transition checks: refused only for the current page.
  engine::RoutineHandle RequestChange(const std::string& targetViewPageName, Callback OnStart,
                                      Callback OnChanged, Callback OnComplete,
                                      bool ignoreTimeScale);

  StartingChange* starting_ = nullptr;
  // The running change routine itself; ChangePageToRoutine may hold a waiter instead.
  engine::RoutineHandle activeChange_;
  std::shared_ptr<ChangeQueue> changeQueue_ = std::make_shared<ChangeQueue>();
};

}  // namespace vs
