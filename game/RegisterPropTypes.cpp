/*
 * Describes the stage props, the pieces that carry a character type, and the hopping groups to the
 * type registry. Three file-local helpers fill the same registry one after the other, split by
 * kind of type and without using each other's results. Apart from the registry they share no
 * state. Members are bound through pointers, so removing or renaming one in C++ stops this code
 * from compiling, while a changed string goes unnoticed by the compiler.
 */
#include "game/RegisterPropTypes.h"

#include "engine/particles/ParticleEffect.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "framework/InjectAttribute.h"
#include "game/EmojiBallSingle.h"
#include "game/EmojiBalls.h"
#include "game/Flower.h"
#include "game/FlowerPart.h"
#include "game/FootballSingle.h"
#include "game/Footballs.h"
#include "game/HotDog.h"
#include "game/HotDogPart.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/Poops.h"

namespace game {

namespace {

void RegisterPieces(engine::TypeRegistry& registry) {
  // The four piece classes have no common piece base: each derives from Component and registers
  // its own characterType, so a fifth kind has to repeat that field.
  registry.Class<HotDogPart>("VandrelGames.HotDogPart")
      .Base<engine::Component>()
      .Field("characterType", &HotDogPart::characterType);
  registry.Class<FlowerPart>("VandrelGames.FlowerPart")
      .Base<engine::Component>()
      .Field("characterType", &FlowerPart::characterType)
      .Field("singlePart", &FlowerPart::singlePart);
  registry.Class<FootballSingle>("VandrelGames.FootballSingle")
      .Base<engine::Component>()
      .Field("characterType", &FootballSingle::characterType)
      .Field("rendererOrigin", &FootballSingle::rendererOrigin)
      .Field("rendererFlat", &FootballSingle::rendererFlat);
  registry.Class<EmojiBallSingle>("VandrelGames.EmojiBallSingle")
      .Base<engine::Component>()
      .Field("characterType", &EmojiBallSingle::characterType);
}

void RegisterProps(engine::TypeRegistry& registry) {
  // The effect fields differ by prop: vfxBreak is on all four, vfxSlap on the two ball groups, and
  // vfxNice on HotDog alone. Copying one block for a new prop therefore needs its field list
  // checked.
  registry.Class<HotDog>("VandrelGames.HotDog")
      .Base<engine::Component>()
      .Field("vfxBreak", &HotDog::vfxBreak)
      .Field("vfxNice", &HotDog::vfxNice);
  registry.Class<Flower>("VandrelGames.Flower")
      .Base<engine::Component>()
      .Field("vfxBreak", &Flower::vfxBreak);
  registry.Class<Footballs>("VandrelGames.Footballs")
      .Base<engine::Component>()
      .Field("vfxBreak", &Footballs::vfxBreak)
      .Field("vfxSlap", &Footballs::vfxSlap);
  registry.Class<EmojiBalls>("VandrelGames.EmojiBalls")
      .Base<engine::Component>()
      .Field("vfxBreak", &EmojiBalls::vfxBreak)
      .Field("vfxSlap", &EmojiBalls::vfxSlap);
}

void RegisterPoops(engine::TypeRegistry& registry) {
  // The inject mark belongs to mainGamePlayData, the field just before it; `poop` and the fields
  // after it are plain. Names such as jumpIntervel match the member's own spelling, so correcting
  // the string alone would change the name the registry knows.
  registry.Class<Poops>("VandrelGames.Poops")
      .Base<engine::Component>()
      .Field("mainGamePlayData", &Poops::mainGamePlayData)
      .Mark(fw::InjectAttribute{})
      .Field("poop", &Poops::poop)
      .Field("isAI", &Poops::isAI)
      .Field("defaultPlayerDistanceZ", &Poops::defaultPlayerDistanceZ)
      .Field("jumpCurve", &Poops::jumpCurve)
      .Field("traceWaveCurve", &Poops::traceWaveCurve)
      .Field("traceWaveIntensity", &Poops::traceWaveIntensity)
      .Field("traceWaveTime", &Poops::traceWaveTime)
      .Field("traceWaveSpeed", &Poops::traceWaveSpeed)
      .Field("stopTracing", &Poops::stopTracing)
      .Field("target", &Poops::target)
      .Field("isRandomJump", &Poops::isRandomJump)
      .Field("jumpIntervel", &Poops::jumpIntervel)
      .Field("jumpHeight", &Poops::jumpHeight)
      .Method("Reset", &Poops::Reset)
      .Method("RandomJump", &Poops::RandomJump);
}

}  // namespace

void RegisterPropTypes(engine::TypeRegistry& registry) {
  RegisterPieces(registry);
  RegisterProps(registry);
  RegisterPoops(registry);
}

}  // namespace game
