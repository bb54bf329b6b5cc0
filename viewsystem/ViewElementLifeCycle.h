#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventList.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace vs {

class ViewElement;

// Base of the game's element scripts: a component that receives the hooks of the view element
// on its own object, or else of the nearest one above it, and raises an event list per hook.
class ViewElementLifeCycle : public engine::Component, public IViewElementLifeCycle {
 public:
  ViewElementLifeCycle() = default;
  // The copy keeps the handlers; it finds its own element when it is created.
  ViewElementLifeCycle(const ViewElementLifeCycle& other);

  void OnBeforeLeave() override;
  void OnBeforeShow() override;
  void OnChangePage(bool show) override;
  void OnStartLeave() override;
  void OnStartShow() override;
  void OnChangedPage() override;

  // Registers with its element.
  void OnCreated() override;
  // Unregisters from its element.
  void OnDestroyed() override;

  engine::EventList<> OnBeforeLeaveHandler;
  engine::EventList<> OnBeforeShowHandler;
  engine::EventList<> OnStartLeaveHandler;
  engine::EventList<> OnStartShowHandler;
  engine::EventList<> OnChangedPageHandler;
  engine::EventList<bool> OnChangePageHandler;
  // The element it belongs to, found when it is created.
  engine::Ref<ViewElement> viewElement;
};

}  // namespace vs
