#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Yielded.h"
#include "engine/scene/Component.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemLog.h"

namespace engine {
class Canvas;
class Selectable;
class Transform;
}  // namespace engine

namespace vs {

class ViewElementPool;
class ViewElementRuntimePool;
class ViewSystemSaveData;
struct ViewElementTransform;

// The one view controller of the scene: reads the view save data, makes the root canvas and
// the element pools when it is created, builds its page tables and the injection table on its
// first frame, runs full-page changes and overlays, and steps the element routines late in
// every frame.
class ViewController : public ViewControllerBase {
 public:
  // Class-wide.
  static inline engine::Ref<ViewController> Instance;
  static inline engine::Ref<ViewElementRuntimePool> runtimePool;
  // The upper bound of computed show and leave waits: 1 until start, then MaxWaitingTime.
  static inline float maxClampTime = 1.0f;

  void OnCreated() override;
  void OnFrameStep() override;
  void OnLateStep() override;

  engine::Enumerator ChangePageBase(std::string viewPageName, Callback OnStart, Callback OnChanged,
                                    Callback OnComplete, bool ignoreTimeScale) override;
  engine::Enumerator ShowOverlayViewPageBase(ViewPage* vp, bool RePlayOnShowWhileSamePage,
                                             Callback OnStart, Callback OnChanged,
                                             Callback OnComplete, bool ignoreTimeScale) override;
  engine::Enumerator LeaveOverlayViewPageBase(std::shared_ptr<OverlayPageStatus> overlayPageState,
                                              float tweenTimeIfNeed, Callback OnComplete,
                                              bool ignoreTransition, bool ignoreTimeScale,
                                              bool waitForShowFinish) override;

  engine::Canvas* GetCanvas() const override;
  // The page list followed by the state list, refilled into one reused list.
  const std::vector<engine::Ref<ViewElement>>& currentLiveElements() override;

  // Overlay queries by page: live, showing this very page, and not leaving unless asked.
  // (The slot-key form is ViewControllerBase::IsOverPageLive.)
  bool IsOverPageLive(std::string_view viewPageName, bool includeLeavingPage = false) const;
  bool IsOverPageLive(const ViewPage& viewPage, bool includeLeavingPage = false) const;
  bool IsOverPageStateLive(std::string_view viewStateName, std::string& viewPageName,
                           bool includeLeavingPage = false) const;

  // Navigation: switches it off on everything shown, then sets up the page's links.
  void SetUpNavigationOnViewPage(ViewPage& vp);
  void DisableCurrentPageNavigation();
  void DisableAllOverlayPageNavigation();

  // Breakpoints: on, or off; a name that is missing is added.
  void SetBreakPoint(const std::string& breakPoint);
  void RemoveBreakPoint(const std::string& breakPoint);
  bool IsViewPageExsit(std::string_view viewPageName) const;

  // The run-time element of the only item of the page (or state) with that display name.
  ViewElement* GetViewPageElementByName(const ViewPage& viewPage,
                                        std::string_view viewPageItemName) const;
  ViewElement* GetViewPageElementByName(std::string_view viewPageName,
                                        std::string_view viewPageItemName) const;
  ViewElement* GetCurrentViewPageElementByName(std::string_view viewPageItemName) const;
  ViewElement* GetViewStateElementByName(const ViewState& viewState,
                                         std::string_view viewStateItemName) const;
  ViewElement* GetViewStateElementByName(std::string_view viewStateName,
                                         std::string_view viewStateItemName) const;
  ViewElement* GetCurrentViewStateElementByName(std::string_view viewStateItemName) const;
  template <class T, class... A>
  T* GetViewPageElementComponentByName(const A&... names) const;
  template <class T, class... A>
  T* GetViewStateElementComponentByName(const A&... names) const;
  template <class T>
  T* GetCurrentViewPageElementComponentByName(std::string_view viewPageItemName) const;
  template <class T>
  T* GetCurrentViewStateElementComponentByName(std::string_view viewStateItemName) const;

  // The component registered for exactly type T, or nullptr with an error.
  template <class T>
  T* GetInjectionInstance() const;

  engine::Ref<ViewElementPool> viewElementPool;
  engine::Ref<ViewSystemSaveData> viewSystemSaveData;
  engine::Ref<engine::Transform> transformCache;
  engine::Ref<engine::Canvas> rootCanvas;
  engine::Ref<engine::Transform> rootCanvasTransform;
  std::unordered_map<std::type_index, engine::Ref<engine::Component>> InjectionDictionary;
  float nextViewPageWaitTime = 0.0f;
  std::vector<engine::Ref<ViewElement>> tempCurrentLiveElements;
  std::vector<engine::Ref<ViewElement>> currentLiveElementsInViewPage;
  std::vector<engine::Ref<ViewElement>> currentLiveElementsInViewState;
  std::int32_t lastFrameRate = 0;
  BreakPointsStatus breakPointsStatus;

 private:
  // Start-up steps.
  void InstantiateRoot();
  void CreatePools();
  void BuildBreakPoints();
  // First-frame steps.
  void BuildTables();
  void PrewarmInjection();
  void PrewarmInjection(std::vector<ViewPageItem>& items);

  // The page's root under the root canvas, made on first use, with the page's sort order and
  // safe-area padding; the page's runtimePageRoot the first time.
  void PreparePageRoot(ViewPage& vp);
  // Takes a run-time element from the pool for every item with a template.
  void PrepareRuntimeReference(std::span<ViewPageItem* const> items);
  // Applies the item's overrides and events and sends its element to its placement.
  void PlaceItem(ViewPageItem& item, ViewPage& page, bool reshowIfSamePage);
  // The placement's parent: the page root, or the transform at its path below the controller.
  engine::Transform* ResolveParent(const ViewElementTransform& placement, const ViewPage& page);
  // The state of the current page (the one whose elements are on screen), or nullptr.
  ViewState* StateOfCurrentPage() const;
  ViewState* FindState(std::string_view name) const;
  void UpdateCurrentViewStateAndNotifyEvent(ViewPage& vp);
  // The page's first control: the one its first-select setting names, else the first one
  // below its elements.
  static engine::Selectable* FirstSelectedOf(const ViewPage& vp);
  void MoveFocusTo(const ViewPage& vp);
  void Restack();
  void RegisterInjectables(ViewElement& instance);
  static ViewElement* FindElementByName(const std::vector<ViewPageItem>& items,
                                        std::string_view name);

  // Sends away the live elements that the incoming page and state do not use.
  void SendLeavingElements(bool stateChanges);
  // The template or the run-time elements of the items, into `into`.
  using ElementList = engine::PooledVector<ViewElement*>;
  static void TemplateElements(std::span<ViewPageItem* const> items, ElementList& into);
  static void RuntimeElements(std::span<ViewPageItem* const> items, ElementList& into);
  // Sends an overlay's item away: a unique element borrowed from the current page or state
  // moves back there, any other leaves.
  void SendOverlayItemAway(ViewPageItem& item, float tweenTimeIfNeed, bool ignoreTransition);
  void MoveBack(ViewPageItem& item, ViewElement& element, ViewPageItem& holder,
                const std::string& shownName, float tweenTimeIfNeed);
  // A wait of game time, or of real time.
  static engine::Yielded WaitFor(float seconds, bool realtime);

  // Lists reused by the full-page change (one runs at a time).
  std::vector<engine::Ref<ViewElement>> incomingPageElements_;
  std::vector<engine::Ref<ViewElement>> incomingStateElements_;
  ItemList incomingPageItems_;
  ItemList incomingStateItems_;
  std::vector<ViewPageItem*> placing_;
  ElementList durationElements_;
  std::vector<engine::Ref<ViewElement>> leaving_;
  std::vector<engine::Ref<ViewElement>> liveSnapshot_;
  bool tablesBuilt_ = false;
};

template <class T, class... A>
T* ViewController::GetViewPageElementComponentByName(const A&... names) const {
  ViewElement* element = GetViewPageElementByName(names...);
  return element != nullptr ? element->template GetComponent<T>() : nullptr;
}

template <class T, class... A>
T* ViewController::GetViewStateElementComponentByName(const A&... names) const {
  ViewElement* element = GetViewStateElementByName(names...);
  return element != nullptr ? element->template GetComponent<T>() : nullptr;
}

template <class T>
T* ViewController::GetCurrentViewPageElementComponentByName(
    std::string_view viewPageItemName) const {
  ViewElement* element = GetCurrentViewPageElementByName(viewPageItemName);
  return element != nullptr ? element->template GetComponent<T>() : nullptr;
}

template <class T>
T* ViewController::GetCurrentViewStateElementComponentByName(
    std::string_view viewStateItemName) const {
  ViewElement* element = GetCurrentViewStateElementByName(viewStateItemName);
  return element != nullptr ? element->template GetComponent<T>() : nullptr;
}

template <class T>
T* ViewController::GetInjectionInstance() const {
  const auto found = InjectionDictionary.find(std::type_index(typeid(T)));
  T* instance =
      found != InjectionDictionary.end() ? dynamic_cast<T*>(found->second.get()) : nullptr;
  if (instance == nullptr) {
    ViewSystemLog::LogError(
        "Target type cannot been found, are you sure your ViewElement which attach target "
        "Component is unique?");
  }
  return instance;
}

}  // namespace vs
