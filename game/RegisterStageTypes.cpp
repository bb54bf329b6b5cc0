/*
 * Describes lane sections, the ending section and the match data to the type registry. The helpers
 * run in an order that puts StageSection before StageSectionEnding, which names it as its base.
 * The match data follows, with the templates, current sections and players it holds. The helpers
 * share only the registry, and the names they enter are the ones content uses.
 */
#include "game/RegisterStageTypes.h"

#include "economy/CurrencySystem.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/AssetGamePlayData.h"
#include "framework/InjectAttribute.h"
#include "game/MainGamePlayData.h"
#include "game/Player.h"
#include "game/Poops.h"
#include "game/StageSection.h"
#include "game/StageSectionEnding.h"

namespace game {

namespace {

void RegisterStageSection(engine::TypeRegistry& registry) {
  registry.Class<StageSection>("VandrelGames.StageSection")
      .Base<engine::Component>()
      .Field("characterType", &StageSection::characterType)
      .Field("perfectZone", &StageSection::perfectZone);
}

void RegisterStageSectionEnding(engine::TypeRegistry& registry) {
  using Ending = StageSectionEnding;
  // characterType and perfectZone are not listed again, since they are registered on the
  // StageSection base. The stock of prepared popcorn is left out too: it is working state that the
  // section rebuilds by itself, and a copied section starts without it.
  registry.Class<Ending>("VandrelGames.StageSectionEnding")
      .Base<StageSection>()
      .Field("playerPos", &Ending::playerPos)
      .Field("friendPos", &Ending::friendPos)
      .Field("firePos", &Ending::firePos)
      .Field("vfxCoinPop", &Ending::vfxCoinPop)
      .Field("vfxFireExplosion", &Ending::vfxFireExplosion)
      .Field("vfxBonusTimes", &Ending::vfxBonusTimes)
      .Field("popcornTemplate", &Ending::popcornTemplate)
      .Field("popSizeRange", &Ending::popSizeRange)
      .Field("popForceXZRange", &Ending::popForceXZRange)
      .Field("popForceYRange", &Ending::popForceYRange)
      .Field("popcornList", &Ending::popcornList)
      .Field("tempTestIndex", &Ending::tempTestIndex);
}

void RegisterMainGamePlayData(engine::TypeRegistry& registry) {
  using Data = MainGamePlayData;
  // Fields are bound straight to the member, whereas properties go through functions: a getter and
  // a setter, except for progress, which has a getter only. A value that gains a setter in C++ has
  // to move from Field to Property, or writes by name would bypass that setter. The Mark covers
  // the CurrencySystem field before it, not `player` after it.
  registry.Class<Data>("VandrelGames.MainGamePlayData")
      .Base<fw::AssetGamePlayData>()
      .Field("sections", &Data::sections)
      .Field("endSetion", &Data::endSetion)
      .Field("setionCount", &Data::setionCount)
      .Field("playerTemplate", &Data::playerTemplate)
      .Field("poopsTemplate", &Data::poopsTemplate)
      .Field("CurrencySystem", &Data::CurrencySystem)
      .Mark(fw::InjectAttribute{})
      .Field("player", &Data::player)
      .Field("aiPlayer", &Data::aiPlayer)
      .Field("poops", &Data::poops)
      .Field("aiPoops", &Data::aiPoops)
      .Field("resultEnd", &Data::resultEnd)
      .Field("isWinButtonClicked", &Data::isWinButtonClicked)
      .Field("jumpCurve", &Data::jumpCurve)
      .Field("currentSectionList", &Data::currentSectionList)
      .Field("currentAISectionList", &Data::currentAISectionList)
      .Field("currentEndSection", &Data::currentEndSection)
      .Field("characterUsePool", &Data::characterUsePool)
      .Property("setionLength", &Data::setionLength, &Data::SetSetionLength)
      .Property("aiStageX", &Data::aiStageX, &Data::SetAiStageX)
      .Property("playerStartZ", &Data::playerStartZ, &Data::SetPlayerStartZ)
      .Property("playerRange", &Data::playerRange, &Data::SetPlayerRange)
      .Property("CurrentLevel", &Data::CurrentLevel, &Data::SetCurrentLevel)
      .Property("progress", &Data::progress)
      .Property("coinPerPopcorn", &Data::coinPerPopcorn, &Data::SetCoinPerPopcorn)
      .Property("totalCoinCount", &Data::totalCoinCount, &Data::SetTotalCoinCount)
      .Property("maxShootCoin", &Data::maxShootCoin, &Data::SetMaxShootCoin);
}

}  // namespace

void RegisterStageTypes(engine::TypeRegistry& registry) {
  RegisterStageSection(registry);
  RegisterStageSectionEnding(registry);
  RegisterMainGamePlayData(registry);
}

}  // namespace game
