/*
 * Describes the tween enumerations, the step structure and the player to the type registry under
 * "Engine.Tween" names. The enumerations and TweenStep are registered before TweenPlayer, whose
 * steps field builds on them.
 */
#include "engine/tween/RegisterTweenTypes.h"

#include <string>

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

void RegisterTweenTypes(TypeRegistry& registry) {
  auto eases = registry.Enum<Ease>("Engine.Tween.Ease");
  // Ends at the last enumerator, so an ease added after InOutBounce would be left out until this
  // bound moves. The names come from EaseName, which keeps them equal to what ParseEase accepts.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    eases.Entry(std::string(EaseName(static_cast<Ease>(i))), static_cast<Ease>(i));
  }
  registry.Enum<SequencePlacement>("Engine.Tween.SequencePlacement")
      .Entry("Append", SequencePlacement::Append)
      .Entry("Join", SequencePlacement::Join)
      .Entry("Insert", SequencePlacement::Insert);
  // Listed by hand, unlike the eases: a new property needs its own entry here.
  registry.Enum<TweenProperty>("Engine.Tween.TweenProperty")
      .Entry("Position", TweenProperty::Position)
      .Entry("LocalPosition", TweenProperty::LocalPosition)
      .Entry("LocalScale", TweenProperty::LocalScale)
      .Entry("Rotation", TweenProperty::Rotation)
      .Entry("LocalRotation", TweenProperty::LocalRotation)
      .Entry("PunchScale", TweenProperty::PunchScale)
      .Entry("PunchPosition", TweenProperty::PunchPosition);
  registry.Struct<TweenStep>("Engine.Tween.TweenStep")
      .Field("placement", &TweenStep::placement)
      .Field("at", &TweenStep::at)
      .Field("target", &TweenStep::target)
      .Field("property", &TweenStep::property)
      .Field("value", &TweenStep::value)
      .Field("duration", &TweenStep::duration)
      .Field("delay", &TweenStep::delay)
      .Field("ease", &TweenStep::ease);
  // isPlaying and completions are registered as properties through the player's members, while
  // steps and playOnStart are plain fields.
  registry.Class<TweenPlayer>("Engine.Tween.TweenPlayer")
      .Base<Component>()
      .Field("steps", &TweenPlayer::steps)
      .Field("playOnStart", &TweenPlayer::playOnStart)
      .Property("isPlaying", &TweenPlayer::isPlaying)
      .Property("completions", &TweenPlayer::completions)
      .Method("Play", &TweenPlayer::Play);
}

}  // namespace engine
