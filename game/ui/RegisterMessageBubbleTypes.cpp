/*
 * Describes the message bubble and the side of its triangle to the type registry. The enum is
 * registered first, entry by entry, then the component with its fields and methods in one chain.
 * An EventHandlerMark belongs to the method right before it.
 */
#include "game/ui/RegisterMessageBubbleTypes.h"

#include "engine/registry/EventHandlerMark.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalMirror.h"
#include "game/ui/TriPosition.h"
#include "game/ui/UI_MessageBubble.h"
#include "viewsystem/IViewElementInjectable.h"

namespace game {

// The countdown's routine handle is run-time state the registry has no type for.
void RegisterMessageBubbleTypes(engine::TypeRegistry& registry) {
  // The registry knows the values by these names, "Up" for 0 and "Down" for 1. A value added to
  // TriPosition needs an Entry here as well.
  registry.Enum<TriPosition>("VandrelGames.TriPosition")
      .Entry("Up", TriPosition::Up)
      .Entry("Down", TriPosition::Down);
  // Hide, AutoHide, OnShow and OnLeave carry the event mark, while Init and Reset do not. A method
  // inserted between one of the four and its Mark would take the mark over.
  registry.Class<UI_MessageBubble>("VandrelGames.UI_MessageBubble")
      .Base<engine::Component>()
      .Implements<vs::IViewElementInjectable>()
      .Field("rectTransform", &UI_MessageBubble::rectTransform)
      .Field("bubbleObject", &UI_MessageBubble::bubbleObject)
      .Field("triObject", &UI_MessageBubble::triObject)
      .Field("flippable", &UI_MessageBubble::flippable)
      .Field("messageText", &UI_MessageBubble::messageText)
      .Field("alphaGroup", &UI_MessageBubble::alphaGroup)
      .Field("isInit", &UI_MessageBubble::isInit)
      .Field("showTriPosition", &UI_MessageBubble::showTriPosition)
      .Field("showPosition", &UI_MessageBubble::showPosition)
      .Field("objectOffect", &UI_MessageBubble::objectOffect)
      .Field("extraOffect", &UI_MessageBubble::extraOffect)
      .Field("showDuration", &UI_MessageBubble::showDuration)
      .Field("hideDuration", &UI_MessageBubble::hideDuration)
      .Field("keepDuration", &UI_MessageBubble::keepDuration)
      .StaticMethod("Hide", &UI_MessageBubble::Hide)
      .Mark(engine::EventHandlerMark{})
      .Method("Init", &UI_MessageBubble::Init)
      .Method("AutoHide", &UI_MessageBubble::AutoHide)
      .Mark(engine::EventHandlerMark{})
      .Method("OnShow", &UI_MessageBubble::OnShow)
      .Mark(engine::EventHandlerMark{})
      .Method("OnLeave", &UI_MessageBubble::OnLeave)
      .Mark(engine::EventHandlerMark{})
      .Method("Reset", &UI_MessageBubble::Reset);
}

}  // namespace game
