#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/Value.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "framework/AssetLifeCycle.h"
#include "framework/ComponentLifeCycle.h"
#include "framework/Executor.h"
#include "framework/GamePlayController.h"
#include "framework/IApplicationLifeCycle.h"
#include "framework/IGamePlayData.h"
#include "framework/LifeCycleMap.h"

namespace fw {

void RegisterTypes(engine::TypeRegistry& registry);

// The root component of the game scene. When created it builds the match controller, copies,
// collects and creates the life cycles and resolve targets, injects the shared instances into
// them, calls their Init and starts the application task and the update runner on its root
// executor, which every frame step resumes with the scaled frame time.
class ApplicationController : public engine::Component {
 public:
  enum class GameState { OutsideGamePlay = 0, Playing = 1, Pause = 2, Result = 3, Continuing = 4 };
  enum class ApplicationState { Lobby = 0, Gaming = 1 };

  // The controller, or nullptr before one is created (or once it is gone).
  static ApplicationController* Instance();

  // Content settings: the match logic (an object implementing IGamePlayData) and the asset life
  // cycles to copy.
  engine::Ref<engine::Object> gamePlayData;
  std::vector<engine::Ref<AssetLifeCycle>> assetLifeCycleTemplates;

  // Optional hooks for other code to set.
  std::function<void()> OnApplicationInit;
  std::function<void()> OnEnterLobby;

  // Initialises the framework once; a second call does nothing. Nothing here is guarded: an
  // error aborts the rest, and the application does not run.
  void Init();
  // A match starts at the next lobby wait.
  void StartGame() { isInGame_ = true; }
  // Members are resumed each frame before the framework's own two blocks. InvalidOperationError
  // before Init.
  void RegistApplicationExecuter(const Executor::Member& c);
  void UnRegistApplicationExecuter(const Executor::Member& c);

  GamePlayController* GetGamePlayController() const { return gamePlayController_.get(); }

  bool IsInit() const { return isInit_; }
  bool isInGame() const { return isInGame_; }
  GameState CurrentGameState() const { return currentGameState_; }
  ApplicationState CurrentApplicationState() const { return currentApplicationState_; }

  const std::vector<engine::Ref<ComponentLifeCycle>>& componentLifeCycleInstances() const {
    return componentLifeCycleInstances_;
  }
  const std::vector<std::unique_ptr<AssetLifeCycle>>& assetLifeCycleInstances() const {
    return assetLifeCycleInstances_;
  }
  const std::vector<engine::OwnedInstance>& resolveTargetInstance() const {
    return resolveTargetInstance_;
  }
  const LifeCycleMap& allApplicationLifeCycles() const { return allApplicationLifeCycles_; }

  // Injection. The resolve-target classes in creation order: marked classes in registration
  // order, stably sorted by their order.
  std::vector<const engine::TypeInfo*> GetAllRegisterType() const;
  // One instance of each class, in order; InvalidOperationError, naming the class, for an
  // abstract class or one without a parameterless constructor.
  std::vector<engine::OwnedInstance> GenerateResolveTargetInstance(
      const std::vector<const engine::TypeInfo*>& types) const;
  // Fills the injection points of `injectable` with this controller's shared instances (see
  // Injection).
  void ResolveInjection(engine::Instance injectable);
  void ResolveInjection(engine::Object& injectable);
  template <typename T>
  void ResolveInjection(T& injectable);
  // An instance of a plain registered class; injected when asked and Init has completed.
  engine::OwnedInstance CreateInstance(const engine::TypeInfo& type, bool inject);
  template <typename T>
  std::shared_ptr<T> CreateInstance(bool inject);

  // Look-ups by exact concrete type; the typed forms take the one that is a T, derived types
  // included. Two matches are an InvalidOperationError.
  engine::Instance GetRegisterInstance(const engine::TypeInfo& type) const;
  ComponentLifeCycle* GetComponentLifeCycle(const engine::TypeInfo& type) const;
  AssetLifeCycle* GetAssetLifeCycle(const engine::TypeInfo& type) const;
  template <typename T>
  T* GetComponentLifeCycle() const;
  template <typename T>
  T* GetAssetLifeCycle() const;

  void OnCreated() override;
  void OnFrameStep() override;
  void OnGui() override;

 private:
  static engine::TypeRegistry& Registry() { return engine::TypeRegistry::Global(); }
  // The registered name of T for messages.
  template <typename T>
  static std::string TypeNameOf();

  // The match logic setting seen as IGamePlayData, or nullptr when it does not implement it.
  IGamePlayData* MatchLogic() const;

  void CopyAssetLifeCycles();
  void InjectAll();
  void InitLifeCycles();
  void RegisterLifeCycle(IApplicationLifeCycle& lifeCycle, engine::Object* object,
                         const engine::TypeInfo& type);

  engine::Enumerator ApplicationTask();
  void EnterLobby();
  void StartMatch();
  void RunMatchFrame();
  engine::Enumerator ApplicationUpdateRunner();
  engine::Enumerator GamePlayUpdateRunner();
  engine::Enumerator UnPauseGamePlayUpdateRunner();
  engine::Enumerator UpdateRunner(void (IApplicationLifeCycle::*callback)());
  // Calls `callback` on every registered life cycle, each inside its own error guard.
  void CallLifeCycles(void (IApplicationLifeCycle::*callback)());

  // The one candidate that `match` turns into a T*, or nullptr; a second one is an
  // InvalidOperationError "More than one " + what().
  template <typename T, typename List, typename Match, typename What>
  static T* SingleOf(const List& candidates, const Match& match, const What& what);

  static engine::Ref<ApplicationController> instance_;

  std::vector<engine::Ref<ComponentLifeCycle>> componentLifeCycleInstances_;
  std::vector<std::unique_ptr<AssetLifeCycle>> assetLifeCycleInstances_;
  std::vector<engine::OwnedInstance> resolveTargetInstance_;
  LifeCycleMap allApplicationLifeCycles_;
  std::unique_ptr<GamePlayController> gamePlayController_;
  bool isInit_ = false;
  std::unique_ptr<Executor> applicationExecutor_;
  std::shared_ptr<Executor> gamePlayTask_;
  bool isInGame_ = false;
  GameState currentGameState_ = GameState::OutsideGamePlay;
  ApplicationState currentApplicationState_ = ApplicationState::Lobby;
};

template <typename T>
std::string ApplicationController::TypeNameOf() {
  const engine::TypeInfo* type = Registry().Find<T>();
  return type != nullptr && type->registered() ? type->fullName() : "type that is not registered";
}

template <typename T>
void ApplicationController::ResolveInjection(T& injectable) {
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    ResolveInjection(static_cast<engine::Object&>(injectable));
  } else {
    ResolveInjection(Registry().InstanceOf(injectable));
  }
}

template <typename T>
std::shared_ptr<T> ApplicationController::CreateInstance(bool inject) {
  const engine::TypeInfo* type = Registry().Find<T>();
  if (type == nullptr) {
    throw engine::ArgumentError("CreateInstance: only a registered type can be created");
  }
  engine::OwnedInstance made = CreateInstance(*type, inject);
  return std::shared_ptr<T>(made.ptr, static_cast<T*>(made.ptr.get()));
}

template <typename T, typename List, typename Match, typename What>
T* ApplicationController::SingleOf(const List& candidates, const Match& match, const What& what) {
  T* found = nullptr;
  for (const auto& candidate : candidates) {
    T* matched = match(candidate.get());
    if (matched == nullptr) continue;
    if (found != nullptr) throw engine::InvalidOperationError("More than one " + what());
    found = matched;
  }
  return found;
}

template <typename T>
T* ApplicationController::GetComponentLifeCycle() const {
  return SingleOf<T>(
      componentLifeCycleInstances_, [](ComponentLifeCycle* c) { return dynamic_cast<T*>(c); },
      [] { return "life cycle is a " + TypeNameOf<T>(); });
}

template <typename T>
T* ApplicationController::GetAssetLifeCycle() const {
  return SingleOf<T>(
      assetLifeCycleInstances_, [](AssetLifeCycle* c) { return dynamic_cast<T*>(c); },
      [] { return "life cycle is a " + TypeNameOf<T>(); });
}

}  // namespace fw
