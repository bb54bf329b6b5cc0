/*
 * Describes the audio and text types to the registry, each under a fixed name and some with fields
 * or properties. RegisterAudioTextTypes runs RegisterAudio, then RegisterText. The registered
 * names are string literals separate from the C++ identifiers, so renaming a C++ member leaves its
 * registered name as it was, while editing a string changes the name itself. Ease styles are
 * exposed as integers and pass through CheckedEaseStyle on their way in.
 */
#include "utility/RegisterAudioTextTypes.h"

#include <cstdint>
#include <string>

#include "engine/core/Errors.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/registry/TypeRegistry.h"
#include "utility/AudioOutput.h"
#include "utility/EaseUtility.h"
#include "utility/JuicyText.h"
#include "utility/PlayTiming.h"
#include "utility/PlayerModule.h"
#include "utility/SimpleAudio.h"
#include "utility/SimpleSFXPlayer.h"
#include "utility/TimeStampUnit.h"

namespace util {

namespace {

// Content stores ease styles as their numbers.
EaseStyle CheckedEaseStyle(std::int32_t value) {
  const auto style = static_cast<EaseStyle>(value);
  // The cast accepts numbers that belong to no style, so this look-up decides: a number for which
  // it finds nothing raises an ArgumentError that quotes it.
  if (EaseUtility::Get(style) == nullptr) {
    throw engine::ArgumentError("There is no ease style numbered " + std::to_string(value));
  }
  return style;
}

void RegisterAudio(engine::TypeRegistry& registry) {
  registry.Enum<AudioOutput>("VandrelGames.AudioOutput")
      .Entry("Sfx", AudioOutput::Sfx)
      .Entry("Voice", AudioOutput::Voice);
  // No fields are listed, so only the name and the base are registered.
  registry.Class<SimpleAudio>("VandrelGames.SimpleAudio").Base<engine::Component>();
  // PlayTiming is registered ahead of PlayerModule, which has the playTiming field, and
  // PlayerModule ahead of SimpleSFXPlayer, which has the playerModules field.
  registry.Enum<PlayTiming>("VandrelGames.PlayTiming")
      .Entry("OnActivate", PlayTiming::OnActivate)
      .Entry("OnDeactivate", PlayTiming::OnDeactivate)
      .Entry("OnHoverEnter", PlayTiming::OnHoverEnter)
      .Entry("OnHoverExit", PlayTiming::OnHoverExit)
      .Entry("OnClickUp", PlayTiming::OnClickUp)
      .Entry("OnClickDown", PlayTiming::OnClickDown)
      .Entry("OnScroll", PlayTiming::OnScroll)
      .Entry("DontPlay", PlayTiming::DontPlay);
  registry.Struct<PlayerModule>("VandrelGames.PlayerModule")
      .Field("playTiming", &PlayerModule::playTiming)
      .Field("clip", &PlayerModule::clip);
  registry.Class<SimpleSFXPlayer>("VandrelGames.SimpleSFXPlayer")
      .Base<engine::Component>()
      .Field("m_Interactable", &SimpleSFXPlayer::m_Interactable)
      .Field("playerModules", &SimpleSFXPlayer::playerModules);
}

void RegisterText(engine::TypeRegistry& registry) {
  // The registered name of the nested enum spells out its outer class, joined with a dot.
  registry.Enum<JuicyText::ScaleTarget>("VandrelGames.JuicyText.ScaleTarget")
      .Entry("Self", JuicyText::ScaleTarget::Self)
      .Entry("Parent", JuicyText::ScaleTarget::Parent);
  registry.Class<JuicyText>("VandrelGames.JuicyText")
      .Base<engine::Component>()
      .Field("scaleTarget", &JuicyText::scaleTarget)
      .Field("startScale", &JuicyText::startScale)
      .Field("animationDuration", &JuicyText::animationDuration)
      .Field("_particleToPlay", &JuicyText::_particleToPlay)
      .Field("isChangeOpacity", &JuicyText::isChangeOpacity)
      .Property(
          "animationEaseType",
          [](JuicyText& text) { return static_cast<std::int32_t>(text.animationEaseType); },
          [](JuicyText& text, std::int32_t style) {
            // The check runs before the assignment, so a refused number leaves the old style in
            // place.
            text.animationEaseType = CheckedEaseStyle(style);
          })
      .Property(
          "numberEaseType",
          [](JuicyText& text) { return static_cast<std::int32_t>(text.numberEaseType); },
          [](JuicyText& text, std::int32_t style) {
            // Checked in the same way, so a refused number changes neither ease style.
            text.numberEaseType = CheckedEaseStyle(style);
          });
  registry.Enum<TimeStampUnit>("VandrelGames.TimeStampUnit")
      .Entry("Second", TimeStampUnit::Second)
      .Entry("Minute", TimeStampUnit::Minute)
      .Entry("Hour", TimeStampUnit::Hour)
      .Entry("Day", TimeStampUnit::Day);
}

}  // namespace

void RegisterAudioTextTypes(engine::TypeRegistry& registry) {
  RegisterAudio(registry);
  RegisterText(registry);
}

}  // namespace util
