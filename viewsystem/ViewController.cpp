/*
 * Sets up the scene's view controller and answers lookups on its pages, states and overlays.
 * Creation copies the root canvas object, makes the pools and reads the settings; the first frame
 * step then fills the lookup tables and prewarms the unique elements, whose injectable components
 * it registers. Lookups by name go through those tables, so they are of use only after that step.
 * From a page or state they lead on to the run-time element its item holds at that moment.
 */
#include "viewsystem/ViewController.h"

#include <utility>

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/BreakPoints.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewLookupTables.h"
#include "viewsystem/ViewNavigation.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace vs {

void ViewController::OnCreated() {
  transformCache = &transform();
  // Runs before the save data is checked, so the micro routine runner that OnLateStep drives
  // exists even when start-up ends early below.
  SetupBase();
  Instance = this;
  // The base class creates new page changers with this reference, so it has to be set before the
  // first page request.
  _incance = this;
  ViewSystemSaveData* data = viewSystemSaveData.get();
  if (data == nullptr) {
    ViewSystemLog::LogError("The ViewController has no ViewSystemSaveData", this);
    return;
  }
  // A differing name only warns; start-up goes on with the same settings.
  if (sceneObject().name() != data->globalSetting.ViewControllerObjectPath) {
    ViewSystemLog::LogWarning(
        "The GameObject which attached ViewController is not match the setting in Base Setting.",
        this);
  }
  InstantiateRoot();
  CreatePools();
  InjectionDictionary.clear();
  // This is a class-wide value, so it replaces the default of 1 for everything that reads it, not
  // just for this object.
  maxClampTime = data->globalSetting.MaxWaitingTime();
  minimumTimeInterval = data->globalSetting.minimumTimeInterval;
  BuildBreakPoints();
}

void ViewController::InstantiateRoot() {
  const engine::SceneObject* root = viewSystemSaveData->globalSetting.UIRoot.get();
  if (root == nullptr) {
    ViewSystemLog::LogError("The Base Setting has no UIRoot", this);
    return;
  }
  engine::SceneObject& copy = engine::SceneObject::Instantiate(*root, transformCache.get());
  copy.transform().SetLocalPosition(root->transform().localPosition());
  copy.SetName(root->name());
  rootCanvasTransform = &copy.transform();
}

void ViewController::CreatePools() {
  auto holder = engine::SceneObject::CreateDetached("ViewElementPool");
  holder->AddComponent<engine::RectTransform>();
  // The holder gives up ownership in the move, so from here on the object is reached through the
  // reference that AddChild returns.
  engine::SceneObject& placed = sceneObject().AddChild(std::move(holder));
  viewElementPool = &placed.AddComponent<ViewElementPool>();
  runtimePool = &sceneObject().AddComponent<ViewElementRuntimePool>();
  // Init comes before the class-wide ViewElement pointers are set, so elements find a runtime pool
  // that already has its element pool.
  runtimePool->Init(*viewElementPool);
  ViewElement::runtimePool = runtimePool;
  ViewElement::viewElementPool = viewElementPool;
}

void ViewController::BuildBreakPoints() {
  breakPointsStatus = BuildBreakPointsStatus(viewSystemSaveData->globalSetting.breakPoints());
}

void ViewController::OnFrameStep() {
  if (tablesBuilt_) return;
  // Set before the work starts, so the tables are built once even if a step below returns early or
  // throws.
  tablesBuilt_ = true;
  BuildTables();
  PrewarmInjection();
}

void ViewController::OnLateStep() {
  if (microRoutine != nullptr) microRoutine->Update();
}

void ViewController::BuildTables() {
  // The tables are emptied ahead of the null check, so missing save data leaves them empty rather
  // than stale.
  viewStates.clear();
  viewPages.clear();
  viewStatesNames.clear();
  ViewSystemSaveData* data = viewSystemSaveData.get();
  if (data == nullptr) return;
  ViewLookupTables tables = ViewLookupTables::Build(*data);
  viewStates.insert(tables.viewStates.begin(), tables.viewStates.end());
  viewPages.insert(tables.viewPages.begin(), tables.viewPages.end());
  viewStatesNames = std::move(tables.viewStatesNames);
}

void ViewController::PrewarmInjection() {
  ViewSystemSaveData* data = viewSystemSaveData.get();
  if (data == nullptr || runtimePool == nullptr) return;
  // States go before pages, and the first component of a type wins: if a state's and a page's
  // element both carry the same injectable type, the state's one is registered.
  for (ViewStateSaveData& saved : data->viewStates) PrewarmInjection(saved.viewState.viewPageItems);
  for (ViewPageSaveData& saved : data->viewPages) PrewarmInjection(saved.viewPage.viewPageItems);
}

void ViewController::PrewarmInjection(std::vector<ViewPageItem>& items) {
  for (ViewPageItem& item : items) {
    ViewElement* source = item.viewElement();
    if (source == nullptr) {
      ViewSystemLog::Log("I'm null!!!", this);
      continue;
    }
    // Injection hands out one instance per type, which suits only elements that exist once.
    if (!source->IsUnique) continue;
    if (ViewElement* instance = runtimePool->PrewarmUniqueViewElement(*source)) {
      RegisterInjectables(*instance);
    }
  }
}

// Files the injectable components of the instance's own scene object under their run-time type,
// not under a base class or the interface. A second component of a type already present is logged
// and left out, so the registered one stays.
void ViewController::RegisterInjectables(ViewElement& instance) {
  for (const auto& component : instance.sceneObject().components()) {
    if (dynamic_cast<IViewElementInjectable*>(component.get()) == nullptr) continue;
    const std::type_index type(typeid(*component));
    if (InjectionDictionary.contains(type)) {
      // The registry gives a readable name; a type it does not know falls back to the language's
      // own type name, whose form depends on the compiler.
      const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(typeid(*component));
      ViewSystemLog::LogWarning(
          "Type " + (info != nullptr ? info->fullName() : std::string(type.name())) +
              " has been injected",
          this);
      continue;
    }
    InjectionDictionary.emplace(type, component.get());
  }
}

// Gives nullptr until InstantiateRoot has made the root, and also when the settings name no
// UIRoot.
engine::Canvas* ViewController::GetCanvas() const {
  engine::Transform* root = rootCanvasTransform.get();
  return root != nullptr ? root->GetComponent<engine::Canvas>() : nullptr;
}

// The returned reference points to a member that the next call refills, so copy the list before
// doing work that may call this again. An element present in both source lists appears twice.
const std::vector<engine::Ref<ViewElement>>& ViewController::currentLiveElements() {
  tempCurrentLiveElements.clear();
  tempCurrentLiveElements.insert(tempCurrentLiveElements.end(),
                                 currentLiveElementsInViewPage.begin(),
                                 currentLiveElementsInViewPage.end());
  tempCurrentLiveElements.insert(tempCurrentLiveElements.end(),
                                 currentLiveElementsInViewState.begin(),
                                 currentLiveElementsInViewState.end());
  return tempCurrentLiveElements;
}

void ViewController::SetBreakPoint(const std::string& breakPoint) {
  // Without the qualifier the name would find this member function instead of the free function
  // that edits the table.
  vs::SetBreakPoint(breakPointsStatus, breakPoint);
}

void ViewController::RemoveBreakPoint(const std::string& breakPoint) {
  vs::RemoveBreakPoint(breakPointsStatus, breakPoint);
}

void ViewController::SetUpNavigationOnViewPage(ViewPage& vp) {
  ViewNavigation::SetUpNavigationOnViewPage(*this, vp);
}

void ViewController::DisableCurrentPageNavigation() {
  ViewNavigation::DisableCurrentPageNavigation(*this);
}

void ViewController::DisableAllOverlayPageNavigation() {
  ViewNavigation::DisableAllOverlayPageNavigation(*this);
}

bool ViewController::IsViewPageExsit(std::string_view viewPageName) const {
  return viewPages.contains(viewPageName);
}

ViewState* ViewController::FindState(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto found = viewStates.find(name);
  return found != viewStates.end() ? found->second : nullptr;
}

ViewState* ViewController::StateOfCurrentPage() const {
  // Takes the state from the page itself rather than from currentViewState; a page without a state
  // gives nullptr.
  return FindState(currentViewPage->viewState);
}

// The loop runs on past a match, so the answer does not depend on item order: with items A, B, A,
// looking for A gives nullptr and looking for B gives its element. The result is also nullptr when
// the single match holds no run-time element.
ViewElement* ViewController::FindElementByName(const std::vector<ViewPageItem>& items,
                                               std::string_view name) {
  const ViewPageItem* match = nullptr;
  for (const ViewPageItem& item : items) {
    if (item.displayName() != name) continue;
    if (match != nullptr) return nullptr;  // the name has to be unique
    match = &item;
  }
  return match != nullptr ? match->runtimeViewElement.get() : nullptr;
}

ViewElement* ViewController::GetViewPageElementByName(const ViewPage& viewPage,
                                                      std::string_view viewPageItemName) const {
  return FindElementByName(viewPage.viewPageItems, viewPageItemName);
}

ViewElement* ViewController::GetViewPageElementByName(std::string_view viewPageName,
                                                      std::string_view viewPageItemName) const {
  const auto found = viewPages.find(viewPageName);
  return found != viewPages.end() ? GetViewPageElementByName(*found->second, viewPageItemName)
                                  : nullptr;
}

ViewElement* ViewController::GetCurrentViewPageElementByName(
    std::string_view viewPageItemName) const {
  // Needs no null check, since the base constructor points currentViewPage at a placeholder until
  // a page is shown.
  return GetViewPageElementByName(*currentViewPage, viewPageItemName);
}

ViewElement* ViewController::GetViewStateElementByName(const ViewState& viewState,
                                                       std::string_view viewStateItemName) const {
  return FindElementByName(viewState.viewPageItems, viewStateItemName);
}

ViewElement* ViewController::GetViewStateElementByName(std::string_view viewStateName,
                                                       std::string_view viewStateItemName) const {
  const auto found = viewStates.find(viewStateName);
  return found != viewStates.end() ? GetViewStateElementByName(*found->second, viewStateItemName)
                                   : nullptr;
}

ViewElement* ViewController::GetCurrentViewStateElementByName(
    std::string_view viewStateItemName) const {
  return GetViewStateElementByName(*currentViewState, viewStateItemName);
}

bool ViewController::IsOverPageLive(std::string_view viewPageName, bool includeLeavingPage) const {
  // An empty name is a quiet no, while an unknown one is logged as an error.
  if (viewPageName.empty()) return false;
  const auto found = viewPages.find(viewPageName);
  if (found == viewPages.end()) {
    ViewSystemLog::LogError("No view page match " + std::string(viewPageName) + " Found", this);
    return false;
  }
  return IsOverPageLive(*found->second, includeLeavingPage);
}

bool ViewController::IsOverPageLive(const ViewPage& viewPage, bool includeLeavingPage) const {
  const std::shared_ptr<OverlayPageStatus> status =
      FindOverlayPageStatus(GetOverlayStateKey(viewPage));
  if (status == nullptr || status->viewPage == nullptr) return false;
  // Pages that share a state share one slot. If A and B both use state S and B is shown, asking
  // for A finds the slot of S, and this test turns it down.
  if (status->viewPage->name != viewPage.name) return false;
  // An overlay still being shown counts as live; only a leaving one depends on the flag.
  return includeLeavingPage || status->transition != OverlayPageStatus::Transition::Leave;
}

bool ViewController::IsOverPageStateLive(std::string_view viewStateName, std::string& viewPageName,
                                         bool includeLeavingPage) const {
  viewPageName.clear();
  const std::shared_ptr<OverlayPageStatus> status = FindOverlayPageStatus(viewStateName);
  if (status == nullptr || status->viewPage == nullptr) return false;
  // Filled before the leaving test, so for an overlay on its way out the caller gets false
  // together with the page's name.
  viewPageName = status->viewPage->name;
  return IsOverPageLive(*status->viewPage, includeLeavingPage);
}

}  // namespace vs
