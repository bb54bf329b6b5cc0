/*
 * Describes the view system's helper components to the type registry: safe area padding, runtime
 * overrides with their marks, and layout hooks. RegisterViewHelperTypes is declared in
 * RegisterViewModelTypes.h and runs as the last step of RegisterViewModelTypes, hence before the
 * view element types are registered.
 */
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "viewsystem/RegisterViewModelTypes.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewElementLifeCycle.h"
#include "viewsystem/ViewMarginFixer.h"
#include "viewsystem/ViewRuntimeOverride.h"
#include "viewsystem/ViewSystemEventAttribute.h"
#include "viewsystem/ViewSystemLayoutRebuilder.h"

namespace vs {

namespace {

void RegisterLayoutHelpers(engine::TypeRegistry& registry) {
  registry
      .Enum<SafePadding::SupportedOrientations>("VandrelGames.SafePadding.SupportedOrientations")
      .Entry("Single", SafePadding::SupportedOrientations::Single)
      .Entry("Dual", SafePadding::SupportedOrientations::Dual);
  // The settings go in, while the working state that UpdateRect keeps, m_Rect and
  // safeAreaRelative_, stays out because it is worked out again at run time.
  registry.Class<SafePadding>("VandrelGames.SafePadding")
      .Base<engine::Component>()
      .Field("orientationType", &SafePadding::orientationType)
      .Field("portraitOrDefaultPaddings", &SafePadding::portraitOrDefaultPaddings)
      .Field("landscapePaddings", &SafePadding::landscapePaddings)
      .Field("flipPadding", &SafePadding::flipPadding);
}

void RegisterOverrideTypes(engine::TypeRegistry& registry) {
  registry.Class<ViewRuntimeOverride>("VandrelGames.ViewRuntimeOverride").Base<engine::Component>();
  // Both marks expose groupName through a getter with no setter, so this entry offers no way to
  // change the name of an existing mark.
  registry.Class<ViewSystemEventAttribute>("VandrelGames.ViewSystemEventAttribute")
      .Base<engine::Mark>()
      .NoFactory()
      .Property("groupName", &ViewSystemEventAttribute::GetGroupName);
  registry.Class<ViewEventGroup>("VandrelGames.ViewEventGroup")
      .Base<engine::Mark>()
      .NoFactory()
      .Property("groupName", &ViewEventGroup::GetGroupName);
}

void RegisterLayoutHooks(engine::TypeRegistry& registry) {
  using Margin = ViewMarginFixer::Margin;
  registry.Struct<Margin>("VandrelGames.ViewMarginFixer.Margin")
      .Field("modifyTop", &Margin::modifyTop)
      .Field("top", &Margin::top)
      .Field("modifyBottom", &Margin::modifyBottom)
      .Field("bottom", &Margin::bottom)
      .Field("modifyRight", &Margin::modifyRight)
      .Field("right", &Margin::right)
      .Field("modifyLeft", &Margin::modifyLeft)
      .Field("left", &Margin::left);
  // The base ViewElementLifeCycle, and the interface that ViewSystemLayoutRebuilder implements
  // below, get their own entries later, in RegisterViewElementTypes.
  registry.Class<ViewMarginFixer>("VandrelGames.ViewMarginFixer")
      .Base<ViewElementLifeCycle>()
      .Field("RebuildLayoutAfterFix", &ViewMarginFixer::RebuildLayoutAfterFix)
      .Field("margin", &ViewMarginFixer::margin);
  registry.Class<ViewSystemLayoutRebuilder>("VandrelGames.ViewSystemLayoutRebuilder")
      .Base<engine::Component>()
      .Implements<IViewElementLifeCycle>();
}

}  // namespace

void RegisterViewHelperTypes(engine::TypeRegistry& registry) {
  RegisterLayoutHelpers(registry);
  RegisterOverrideTypes(registry);
  RegisterLayoutHooks(registry);
}

}  // namespace vs
