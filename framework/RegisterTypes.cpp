/*
 * Describes the framework's types to the type registry, so that code such as the injection can
 * find their bases, members and marks at run time. RegisterTypes is the entry point: it has the
 * layers below registered, lets the module check stop a repeated call, then runs the four helpers
 * in turn, marks first and the application controller last. The helpers share nothing but the
 * registry passed to them. Registered names are plain strings, so renaming a C++ class or member
 * leaves its registered name as it was.
 */
#include "framework/RegisterTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/ApplicationAutoInjecter.h"
#include "framework/ApplicationController.h"
#include "framework/AssetGamePlayData.h"
#include "framework/AssetLifeCycle.h"
#include "framework/ComponentLifeCycle.h"
#include "framework/GamePlayController.h"
#include "framework/IApplicationLifeCycle.h"
#include "framework/IGamePlayData.h"
#include "framework/InjectAttribute.h"
#include "framework/RequireInterfaceAttribute.h"
#include "framework/ResolveTargetAttribute.h"
#include "utility/RegisterTypes.h"

namespace fw {

namespace {

// RegisterGamePlay and RegisterApplicationController attach two of these marks to members, and by
// then the mark classes are registered.
void RegisterMarks(engine::TypeRegistry& registry) {
  registry.Class<InjectAttribute>("VandrelGames.InjectAttribute").Base<engine::Mark>();
  registry.Class<ResolveTargetAttribute>("VandrelGames.ResolveTargetAttribute")
      .Base<engine::Mark>()
      .Field("order", &ResolveTargetAttribute::order);
  registry.Class<RequireInterfaceAttribute>("VandrelGames.RequireInterfaceAttribute")
      .Base<engine::Mark>()
      .Field("requiredType", &RequireInterfaceAttribute::requiredType);
}

// Both life-cycle bases implement the same interface but sit on different engine bases, one a
// component and the other a data asset. Injection tests declared types against these two classes
// with IsA, so it depends on the base links recorded for them and for their subclasses.
void RegisterLifeCycles(engine::TypeRegistry& registry) {
  registry.Interface<IApplicationLifeCycle>("VandrelGames.IApplicationLifeCycle");
  registry.Class<ComponentLifeCycle>("VandrelGames.ComponentLifeCycle")
      .Base<engine::Component>()
      .Implements<IApplicationLifeCycle>();
  registry.Class<AssetLifeCycle>("VandrelGames.AssetLifeCycle")
      .Base<engine::DataAsset>()
      .Implements<IApplicationLifeCycle>();
  registry.Class<ApplicationAutoInjecter>("VandrelGames.ApplicationAutoInjecter")
      .Base<engine::Component>()
      .Field("injectFinish", &ApplicationAutoInjecter::injectFinish);
}

void RegisterGamePlay(engine::TypeRegistry& registry) {
  registry.Interface<IGamePlayData>("VandrelGames.IGamePlayData");
  // Each Mark applies to the property named just before it, so both properties are injection
  // points and the order of the chain matters. The first is declared as a GamePlayController
  // pointer and receives the match controller; the second is an ApplicationController pointer and
  // receives the controller itself. Both are set through their setters.
  registry.Class<AssetGamePlayData>("VandrelGames.AssetGamePlayData")
      .Base<engine::DataAsset>()
      .Implements<IGamePlayData>()
      .Property("gamePlayController", &AssetGamePlayData::gamePlayController,
                &AssetGamePlayData::SetGamePlayController)
      .Mark(InjectAttribute{})
      .Property("applicationController", &AssetGamePlayData::applicationController,
                &AssetGamePlayData::SetApplicationController)
      .Mark(InjectAttribute{});
  // The match flags are given a getter and no setter, so through the registry they can be read,
  // while a change goes through the methods listed after them.
  registry.Class<GamePlayController>("VandrelGames.GamePlayController")
      .Property("isGaming", &GamePlayController::isGaming)
      .Property("isPause", &GamePlayController::isPause)
      .Property("isContinueing", &GamePlayController::isContinueing)
      .Property("isQuiting", &GamePlayController::isQuiting)
      .Property("isFailed", &GamePlayController::isFailed)
      .Property("alreadyContinue", &GamePlayController::alreadyContinue)
      .Property("isInResult", &GamePlayController::isInResult)
      .Method("SuccessGamePlay", &GamePlayController::SuccessGamePlay)
      .Method("FailedGamePlay", &GamePlayController::FailedGamePlay)
      .Method("QuitGamePlay", &GamePlayController::QuitGamePlay)
      .Method("EnterPause", &GamePlayController::EnterPause)
      .Method("ResumePause", &GamePlayController::ResumePause);
}

void RegisterApplicationController(engine::TypeRegistry& registry) {
  using GameState = ApplicationController::GameState;
  using ApplicationState = ApplicationController::ApplicationState;
  registry.Enum<GameState>("VandrelGames.ApplicationController.GameState")
      .Entry("OutsideGamePlay", GameState::OutsideGamePlay)
      .Entry("Playing", GameState::Playing)
      .Entry("Pause", GameState::Pause)
      .Entry("Result", GameState::Result)
      .Entry("Continuing", GameState::Continuing);
  registry.Enum<ApplicationState>("VandrelGames.ApplicationController.ApplicationState")
      .Entry("Lobby", ApplicationState::Lobby)
      .Entry("Gaming", ApplicationState::Gaming);
  // The interface mark belongs to gamePlayData alone, not to the templates field after it. It
  // stores the type that Declare returns for IGamePlayData, the same lookup Injection uses.
  registry.Class<ApplicationController>("VandrelGames.ApplicationController")
      .Base<engine::Component>()
      .Field("gamePlayData", &ApplicationController::gamePlayData)
      .Mark(RequireInterfaceAttribute(registry.Declare<IGamePlayData>()))
      .Field("assetLifeCycleTemplates", &ApplicationController::assetLifeCycleTemplates)
      .Property("IsInit", &ApplicationController::IsInit)
      .Property("isInGame", &ApplicationController::isInGame)
      .Property("CurrentGameState", &ApplicationController::CurrentGameState)
      .Property("CurrentApplicationState", &ApplicationController::CurrentApplicationState)
      .Method("StartGame", &ApplicationController::StartGame);
}

}  // namespace

void RegisterTypes(engine::TypeRegistry& registry) {
  // Being ahead of the module check, this call runs every time, even when the framework itself is
  // already registered.
  util::RegisterTypes(registry);  // the layers below come first, in layer order
  // A false result means the module has been begun before; going on would register each type below
  // a second time.
  if (!registry.BeginModule("framework")) return;
  RegisterMarks(registry);
  RegisterLifeCycles(registry);
  RegisterGamePlay(registry);
  RegisterApplicationController(registry);
}

}  // namespace fw
