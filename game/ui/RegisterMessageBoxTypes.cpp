/*
 * Describes the message box to the type registry in a single chain, so that its scene references
 * and settings can be reached by name. Static members go through StaticField and StaticMethod, the
 * others through Field and Method.
 */
#include "game/ui/RegisterMessageBoxTypes.h"

#include "engine/localization/LocalizedText.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/UI_MessageBox.h"
#include "utility/SelectablePalette.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/ViewElement.h"

namespace game {

// The pool, the request's buttons and callbacks, the countdown and the linkers are run-time
// state, not settings, and stay out of the registry.
void RegisterMessageBoxTypes(engine::TypeRegistry& registry) {
  // Each request that Show stores overwrites layout and closeOnAnyBtnClick, so values set through
  // the registry last only until then. autoLeaveTime is static, so one value serves all boxes.
  // Close is static too and needs no box, because it works through the view controller.
  registry.Class<UI_MessageBox>("VandrelGames.UI_MessageBox")
      .Base<engine::Component>()
      .Implements<vs::IViewElementInjectable>()
      .Implements<vs::IViewElementLifeCycle>()
      .Field("image", &UI_MessageBox::image)
      .Field("btnTemplate", &UI_MessageBox::btnTemplate)
      .Field("btnHroizonContainer", &UI_MessageBox::btnHroizonContainer)
      .Field("btnVerticalContainer", &UI_MessageBox::btnVerticalContainer)
      .Field("titleLocalize", &UI_MessageBox::titleLocalize)
      .Field("contentLocalize", &UI_MessageBox::contentLocalize)
      .Field("btnPalette", &UI_MessageBox::btnPalette)
      .Field("isInit", &UI_MessageBox::isInit)
      .Field("layout", &UI_MessageBox::layout)
      .Field("closeOnAnyBtnClick", &UI_MessageBox::closeOnAnyBtnClick)
      .StaticField("autoLeaveTime", &UI_MessageBox::autoLeaveTime)
      .Field("autoCloseTextTerm", &UI_MessageBox::autoCloseTextTerm)
      .StaticMethod("Close", &UI_MessageBox::Close)
      .Method("SetText", &UI_MessageBox::SetText)
      .Method("Init", &UI_MessageBox::Init);
}

}  // namespace game
