#include "viewsystem/RegisterTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "viewsystem/RegisterViewControllerTypes.h"
#include "viewsystem/RegisterViewElementTypes.h"
#include "viewsystem/RegisterViewModelTypes.h"

namespace vs {

void RegisterTypes(engine::TypeRegistry& registry) {
  if (!registry.BeginModule("viewsystem")) return;
  RegisterViewModelTypes(registry);
  RegisterViewElementTypes(registry);
  RegisterViewControllerTypes(registry);
}

}  // namespace vs
