/*
 * Registers the framework's types and then the view system's own behind a module guard, so a
 * repeated call runs the framework step again but stops at BeginModule.
 */
#include "viewsystem/RegisterTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "framework/RegisterTypes.h"
#include "viewsystem/RegisterViewControllerTypes.h"
#include "viewsystem/RegisterViewElementTypes.h"
#include "viewsystem/RegisterViewModelTypes.h"

namespace vs {

void RegisterTypes(engine::TypeRegistry& registry) {
  fw::RegisterTypes(registry);  // the layers below come first, in layer order
  if (!registry.BeginModule("viewsystem")) return;
  RegisterViewModelTypes(registry);
  RegisterViewElementTypes(registry);
  RegisterViewControllerTypes(registry);
}

}  // namespace vs
