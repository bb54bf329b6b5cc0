/*
 * Passes each component found under this object to the controller for injection. The finished flag
 * is set only after the whole loop, so a missing controller or an injection that throws leaves it
 * false.
 */
#include "framework/ApplicationAutoInjecter.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "framework/ApplicationController.h"

namespace fw {

void ApplicationAutoInjecter::OnCreated() {
  if (injectFinish) return;
  ApplicationController* controller = ApplicationController::Instance();
  if (controller == nullptr) {
    throw engine::NullReferenceError("ApplicationAutoInjecter on '" + name() +
                                     "': there is no ApplicationController to inject from");
  }
  for (engine::Component* component : GetComponentsInChildren<engine::Component>()) {
    controller->ResolveInjection(*component);
  }
  injectFinish = true;
}

}  // namespace fw
