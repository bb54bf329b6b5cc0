/*
 * Describes the view controller to the type registry, from its interfaces through
 * ViewControllerBase down to ViewController.
 */
#include "viewsystem/RegisterViewControllerTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "viewsystem/IViewController.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace vs {

void RegisterViewControllerTypes(engine::TypeRegistry& registry) {
  registry.Interface<IViewController>("VandrelGames.IViewController");
  registry.Interface<IViewElementInjectable>("VandrelGames.IViewElementInjectable");
  registry.Class<ViewControllerBase>("VandrelGames.ViewControllerBase")
      .Base<engine::Component>()
      .Implements<IViewController>();
  // IViewController is declared on ViewControllerBase and not repeated here, so this entry adds
  // just the save data field to what the base describes.
  registry.Class<ViewController>("VandrelGames.ViewController")
      .Base<ViewControllerBase>()
      .Field("viewSystemSaveData", &ViewController::viewSystemSaveData);
}

}  // namespace vs
