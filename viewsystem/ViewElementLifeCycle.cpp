/*
 * Turns the hooks of a view element into event lists, so that other code can react to them without
 * deriving a class. Creation finds the element and registers this object with it, and destruction
 * takes the registration back through the same stored reference. In between, each hook just
 * invokes its list.
 */
#include "viewsystem/ViewElementLifeCycle.h"

#include "engine/scene/SceneObject.h"
#include "viewsystem/ViewElement.h"

namespace vs {

ViewElementLifeCycle::ViewElementLifeCycle(const ViewElementLifeCycle& other)
    : engine::Component(other),
      OnBeforeLeaveHandler(other.OnBeforeLeaveHandler),
      OnBeforeShowHandler(other.OnBeforeShowHandler),
      OnStartLeaveHandler(other.OnStartLeaveHandler),
      OnStartShowHandler(other.OnStartShowHandler),
      OnChangedPageHandler(other.OnChangedPageHandler),
      OnChangePageHandler(other.OnChangePageHandler) {}

void ViewElementLifeCycle::OnBeforeLeave() {
  OnBeforeLeaveHandler.Invoke();
}
void ViewElementLifeCycle::OnBeforeShow() {
  OnBeforeShowHandler.Invoke();
}
void ViewElementLifeCycle::OnChangePage(bool show) {
  OnChangePageHandler.Invoke(show);
}
void ViewElementLifeCycle::OnStartLeave() {
  OnStartLeaveHandler.Invoke();
}
void ViewElementLifeCycle::OnStartShow() {
  OnStartShowHandler.Invoke();
}
void ViewElementLifeCycle::OnChangedPage() {
  OnChangedPageHandler.Invoke();
}

void ViewElementLifeCycle::OnCreated() {
  ViewElement* element = GetComponentInParent<ViewElement>();
  viewElement = element;
  if (element != nullptr) element->RegisterLifeCycleObject(*this);
}

void ViewElementLifeCycle::OnDestroyed() {
  // The reference is empty if no element was found or if the element was destroyed first; there is
  // then nothing to unregister from.
  if (viewElement) viewElement->UnRegisterLifeCycleObject(*this);
}

}  // namespace vs
