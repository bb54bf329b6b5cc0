/*
 * Describes the navigation bar and its tab buttons to the type registry. RegisterNavigationTypes
 * passes the same registry to two file-local helpers, one per class, and both classes are
 * registered with the view element lifecycle as their base. Casts tell overloaded methods apart,
 * and static members have registration calls of their own.
 */
#include "game/ui/RegisterNavigationTypes.h"

#include <string>
#include <vector>

#include "engine/registry/EventHandlerMark.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UI_NavBtn.h"
#include "game/ui/UI_NavigationBar.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/ViewElementLifeCycle.h"

namespace game {

namespace {

// The running tween sequences are run-time state, not settings, and stay out of the registry.
// Preview is marked for events, so content can bind it to a control that follows a swipe.
void RegisterNavigationBar(engine::TypeRegistry& registry) {
  using Bar = UI_NavigationBar;
  using GoToTab = bool (Bar::*)(std::int32_t);
  using GoToNamedPage = bool (Bar::*)(std::int32_t, const std::string&);
  // GoToPage is registered twice under one name. The casts to GoToTab and GoToNamedPage choose the
  // overload, the first taking a number alone and the second a number and a string. The Mark after
  // Preview applies to Preview, so nothing may come between them. The two leave settings are
  // static and shared by all bars.
  registry.Class<Bar>("VandrelGames.UI_NavigationBar")
      .Base<vs::ViewElementLifeCycle>()
      .Implements<vs::IViewElementInjectable>()
      .Field("navBgLRect", &Bar::navBgLRect)
      .Field("navBgRRect", &Bar::navBgRRect)
      .Field("navBgCenterRect", &Bar::navBgCenterRect)
      .Field("NavBtnRoot", &Bar::NavBtnRoot)
      .Field("NavBtns", &Bar::NavBtns)
      .Field("IconColorSelected", &Bar::IconColorSelected)
      .Field("navWidth", &Bar::navWidth)
      .Field("currentIndex", &Bar::currentIndex)
      .Field("navTargetPosition", &Bar::navTargetPosition)
      .Field("leftTargetWidth", &Bar::leftTargetWidth)
      .Field("rightTargetWidth", &Bar::rightTargetWidth)
      .Field("NavIconYSelected", &Bar::NavIconYSelected)
      .Field("NavIconYNormal", &Bar::NavIconYNormal)
      .Field("previewAmount", &Bar::previewAmount)
      .StaticField("leaveIfNavigationChange", &Bar::leaveIfNavigationChange)
      .StaticField("leaveStateIfNavigationChange", &Bar::leaveStateIfNavigationChange)
      .StaticProperty("navPageNames",
                      [] {
                        // Each read builds a new vector of strings, so changing the result leaves
                        // navPageNames alone. There is no setter, so the registry can only read
                        // the names.
                        return std::vector<std::string>(Bar::navPageNames.begin(),
                                                        Bar::navPageNames.end());
                      })
      .Method("GoToPage", static_cast<GoToTab>(&Bar::GoToPage))
      .Method("GoToPage", static_cast<GoToNamedPage>(&Bar::GoToPage))
      .Method("MoveBackground", &Bar::MoveBackground)
      .Method("Preview", &Bar::Preview)
      .Mark(engine::EventHandlerMark{})
      .Method("TransitionUI", &Bar::TransitionUI)
      .StaticMethod("SetBottom", &Bar::SetBottom);
}

void RegisterNavBtn(engine::TypeRegistry& registry) {
  // Image, Text and Button are members that share their names with engine types, so each is named
  // through UI_NavBtn. OnClick carries no event mark here, unlike Preview on the bar.
  registry.Class<UI_NavBtn>("VandrelGames.UI_NavBtn")
      .Base<vs::ViewElementLifeCycle>()
      .Field("Index", &UI_NavBtn::Index)
      .Field("rectTransform", &UI_NavBtn::rectTransform)
      .Field("Image", &UI_NavBtn::Image)
      .Field("ImageCircle", &UI_NavBtn::ImageCircle)
      .Field("Text", &UI_NavBtn::Text)
      .Field("Button", &UI_NavBtn::Button)
      .Field("activeColor", &UI_NavBtn::activeColor)
      .Method("Init", &UI_NavBtn::Init)
      .Method("OnClick", &UI_NavBtn::OnClick)
      .Method("RefreshView", &UI_NavBtn::RefreshView);
}

}  // namespace

void RegisterNavigationTypes(engine::TypeRegistry& registry) {
  RegisterNavigationBar(registry);
  RegisterNavBtn(registry);
}

}  // namespace game
