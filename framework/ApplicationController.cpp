/*
 * Sets the application up once, then drives it frame by frame. Init gathers the life cycles and
 * resolve targets, injects them all, and only then calls their Inits. After that each frame step
 * resumes one executor, which runs the lobby and match task and the application updates; the match
 * task in turn resumes the match's own executors. Frame and lobby callbacks go through
 * CallLifeCycles over a map that is filled as each Init returns, so no life cycle gets one before
 * its own Init is done.
 */
#include "framework/ApplicationController.h"

#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/ExecutorExtensions.h"
#include "framework/Injection.h"
#include "framework/ResolveTargets.h"
#include "framework/Routine.h"

namespace fw {

namespace {

using engine::TypeInfo;

// A match for SingleOf: the candidate when its concrete type is exactly `type`.
template <typename T>
auto ExactlyOf(const TypeInfo& type) {
  // The lambda holds `type` by reference and must not outlive it. The null test has to come first,
  // since typeid of a dereferenced null pointer throws.
  return [&type](T* candidate) -> T* {
    const bool exact =
        candidate != nullptr && type.cppType() != nullptr && typeid(*candidate) == *type.cppType();
    return exact ? candidate : nullptr;
  };
}

}  // namespace

engine::Ref<ApplicationController> ApplicationController::instance_;

ApplicationController* ApplicationController::Instance() {
  return instance_.get();
}

// Null both when there is no gamePlayData and when the object lacks the interface; OnGui and
// InjectAll then skip it.
IGamePlayData* ApplicationController::MatchLogic() const {
  return dynamic_cast<IGamePlayData*>(gamePlayData.get());
}

void ApplicationController::OnCreated() {
  // Set before Init, so that code called from there can already reach the controller through
  // Instance().
  instance_ = this;
  Init();
}

void ApplicationController::OnFrameStep() {
  if (applicationExecutor_ && !applicationExecutor_->Finished()) {
    applicationExecutor_->Resume(engine::Time::deltaTime());
  }
}

void ApplicationController::OnGui() {
  if (IGamePlayData* logic = MatchLogic()) logic->OnGUI();
}

void ApplicationController::Init() {
  if (isInit_) return;
  // Runs before gamePlayData is read below, so a change the handler makes to it still takes
  // effect.
  if (OnApplicationInit) OnApplicationInit();
  gamePlayController_ = std::make_unique<GamePlayController>(this, MatchLogic());
  // Has to exist before any Init runs, because RegistApplicationExecuter throws without it.
  applicationExecutor_ = std::make_unique<Executor>();
  CopyAssetLifeCycles();
  for (ComponentLifeCycle* found :
       engine::World::Get().scenes().FindComponents<ComponentLifeCycle>(true)) {
    componentLifeCycleInstances_.emplace_back(found);
  }
  resolveTargetInstance_ = GenerateResolveTargetInstance(GetAllRegisterType());
  // Every injection happens before any Init.
  InjectAll();
  gamePlayController_->Init();
  InitLifeCycles();
  // Added after every Init: resumables registered from an Init are older, so they run after these.
  ExecutorExtensions::Add(*applicationExecutor_, ApplicationTask());
  ExecutorExtensions::Add(*applicationExecutor_, ApplicationUpdateRunner());
  isInit_ = true;
}

// The life cycles that run are copies, so their own fields can change in play without altering the
// template asset. An empty slot throws with its index instead of being skipped.
void ApplicationController::CopyAssetLifeCycles() {
  for (std::size_t i = 0; i < assetLifeCycleTemplates.size(); ++i) {
    const AssetLifeCycle* original = assetLifeCycleTemplates[i].get();
    if (original == nullptr) {
      throw engine::ArgumentError("assetLifeCycleTemplates[" + std::to_string(i) +
                                  "] refers to no asset");
    }
    assetLifeCycleInstances_.push_back(engine::Assets::Copy(*original));
  }
}

void ApplicationController::InjectAll() {
  if (MatchLogic() != nullptr) ResolveInjection(*gamePlayData);
  for (const auto& lifeCycle : assetLifeCycleInstances_) ResolveInjection(*lifeCycle);
  // The components are only referred to, not owned, so each Ref is tested before use; the asset
  // copies and resolve targets are owned here.
  for (const auto& lifeCycle : componentLifeCycleInstances_) {
    if (lifeCycle) ResolveInjection(*lifeCycle);
  }
  for (const auto& target : resolveTargetInstance_) ResolveInjection(target.get());
}

// Each life cycle is registered only once its own Init has returned.
void ApplicationController::InitLifeCycles() {
  engine::TypeRegistry& registry = Registry();
  for (const auto& lifeCycle : assetLifeCycleInstances_) {
    lifeCycle->Init();
    RegisterLifeCycle(*lifeCycle, lifeCycle.get(), *registry.InstanceOf(*lifeCycle).type);
  }
  for (const auto& ref : componentLifeCycleInstances_) {
    ComponentLifeCycle* lifeCycle = ref.get();
    if (lifeCycle == nullptr) continue;
    lifeCycle->Init();
    RegisterLifeCycle(*lifeCycle, lifeCycle, *registry.InstanceOf(*lifeCycle).type);
  }
  // Resolve targets need not be life cycles: for those that are not, the cast gives null and they
  // get injection only. The static_cast is valid because the registry was asked for a pointer to
  // exactly this interface.
  const TypeInfo* lifeCycleType = registry.Declare<IApplicationLifeCycle>();
  for (const auto& target : resolveTargetInstance_) {
    auto* lifeCycle =
        static_cast<IApplicationLifeCycle*>(registry.Cast(target.get(), lifeCycleType));
    if (lifeCycle == nullptr) continue;
    lifeCycle->Init();
    RegisterLifeCycle(*lifeCycle, nullptr, *target.type);
  }
}

// Messages name a life cycle by its type's own registered name (injection has refused objects of
// unregistered types already).
void ApplicationController::RegisterLifeCycle(IApplicationLifeCycle& lifeCycle,
                                              engine::Object* object, const TypeInfo& type) {
  allApplicationLifeCycles_.Add(lifeCycle, object, std::string(type.name()));
}

// Adding a member that is already there changes nothing. Calling this before Init throws, whereas
// removing a member that early is simply ignored.
void ApplicationController::RegistApplicationExecuter(const Executor::Member& c) {
  if (!applicationExecutor_) {
    throw engine::InvalidOperationError(
        "RegistApplicationExecuter: the application controller has not been initialised");
  }
  if (!applicationExecutor_->Contains(c)) applicationExecutor_->Add(c);
}

void ApplicationController::UnRegistApplicationExecuter(const Executor::Member& c) {
  if (applicationExecutor_) applicationExecutor_->Remove(c);
}

// Lobby entry, lobby wait, then the match, once per frame until its task has finished.
engine::Enumerator ApplicationController::ApplicationTask() {
  // The loop has no end: a finished match leads back to the lobby. The yield after RunMatchFrame
  // means the finish is noticed on the next frame, and EnterLobby runs then.
  while (true) {
    EnterLobby();
    while (!isInGame_) co_yield nullptr;
    StartMatch();
    while (!gamePlayTask_->Finished()) {
      RunMatchFrame();
      co_yield nullptr;
    }
  }
}

void ApplicationController::EnterLobby() {
  currentGameState_ = GameState::OutsideGamePlay;
  currentApplicationState_ = ApplicationState::Lobby;
  // Cleared before the callbacks below, so that a match start set by one of them is not
  // overwritten.
  isInGame_ = false;
  if (OnEnterLobby) OnEnterLobby();
  gamePlayController_->OnEnterLobby();
  CallLifeCycles(&IApplicationLifeCycle::OnEnterLobby);
}

void ApplicationController::StartMatch() {
  currentGameState_ = GameState::Playing;
  currentApplicationState_ = ApplicationState::Gaming;
  engine::Enumerator gamePlayUpdate = GamePlayUpdateRunner();
  engine::Enumerator unPauseGamePlayUpdate = UnPauseGamePlayUpdateRunner();
  // The finished task of the last match is let go first, so the controller can use it again.
  gamePlayTask_.reset();
  gamePlayTask_ = gamePlayController_->GamePlayControllerCoreLoop(std::move(gamePlayUpdate),
                                                                  std::move(unPauseGamePlayUpdate));
}

void ApplicationController::RunMatchFrame() {
  const float delta = Routine::Delta();
  GamePlayController& match = *gamePlayController_;
  // Runs in every match frame, even while paused. The pause flags are read after it, so a pause
  // made by one of these updates already holds back the match executor and the match task in the
  // same frame.
  match.gamePlayUnpauseUpdateExecuter().Resume(delta);
  if (!match.isPause() && !match.isContinueing()) {
    match.gamePlayUpdateExecuter().Resume(delta);
    gamePlayTask_->Resume(delta);
  }
  // Worked out after the updates, so the state reflects what they did this frame. The order is the
  // precedence: a match that is paused while in its result counts as Pause.
  if (match.isPause()) {
    currentGameState_ = GameState::Pause;
  } else if (match.isContinueing()) {
    currentGameState_ = GameState::Continuing;
  } else if (match.isInResult()) {
    currentGameState_ = GameState::Result;
  } else {
    currentGameState_ = GameState::Playing;
  }
}

engine::Enumerator ApplicationController::ApplicationUpdateRunner() {
  return UpdateRunner(&IApplicationLifeCycle::OnApplicationUpdate);
}

engine::Enumerator ApplicationController::GamePlayUpdateRunner() {
  return UpdateRunner(&IApplicationLifeCycle::OnGamePlayUpdate);
}

engine::Enumerator ApplicationController::UnPauseGamePlayUpdateRunner() {
  return UpdateRunner(&IApplicationLifeCycle::OnUnPauseGamePlayUpdate);
}

// Makes one round of calls per resume and never finishes by itself. The coroutine keeps its own
// copy of the member pointer but only a pointer to the controller, which must therefore outlive
// it.
engine::Enumerator ApplicationController::UpdateRunner(void (IApplicationLifeCycle::*callback)()) {
  while (true) {
    CallLifeCycles(callback);
    co_yield nullptr;
  }
}

// An exception is logged under the life cycle's type name and goes no further, so one failure does
// not keep the others from their call. Entries that are no longer live are skipped. Init is called
// outside this method, so its exceptions do reach the caller.
void ApplicationController::CallLifeCycles(void (IApplicationLifeCycle::*callback)()) {
  const auto& entries = allApplicationLifeCycles_.entries();
  for (const LifeCycleMap::Entry& entry : entries) {
    IApplicationLifeCycle* lifeCycle = LifeCycleMap::Live(entry);
    if (lifeCycle == nullptr) continue;
    try {
      (lifeCycle->*callback)();
    } catch (const std::exception& error) {
      engine::Log::Error("Exception in " + entry.typeName + " , msg:" + engine::FullText(error));
    } catch (...) {
      engine::Log::Error("Exception in " + entry.typeName +
                         " , msg:an error that is not a std::exception");
    }
  }
}

std::vector<const TypeInfo*> ApplicationController::GetAllRegisterType() const {
  return ResolveTargetTypes(Registry().Types());
}

std::vector<engine::OwnedInstance> ApplicationController::GenerateResolveTargetInstance(
    const std::vector<const TypeInfo*>& types) const {
  std::vector<engine::OwnedInstance> instances;
  instances.reserve(types.size());
  for (const TypeInfo* type : types) {
    // A throw here abandons the whole set: the instances made so far go with the local vector, and
    // none reaches resolveTargetInstance_.
    if (type->isAbstract()) {
      throw engine::InvalidOperationError("Cannot create the resolve target " + type->fullName() +
                                          ": the class is abstract");
    }
    instances.push_back(type->CreateInstance());
  }
  return instances;
}

engine::OwnedInstance ApplicationController::CreateInstance(const TypeInfo& type, bool inject) {
  engine::OwnedInstance made = type.CreateInstance();
  // isInit_ is set at the very end of Init, so an object made during an Init stays uninjected even
  // when `inject` is true.
  if (inject && isInit_) ResolveInjection(made.get());
  return made;
}

engine::Instance ApplicationController::GetRegisterInstance(const TypeInfo& type) const {
  for (const auto& target : resolveTargetInstance_) {
    // Compares TypeInfo addresses, so asking for a base class or an interface does not find a
    // derived target. Without a match the result is an empty Instance.
    if (target.type == &type) return target.get();
  }
  return {};
}

ComponentLifeCycle* ApplicationController::GetComponentLifeCycle(const TypeInfo& type) const {
  // Only the exact class matches, so a derived life cycle is not returned for its base. The
  // description is a lambda, so its text is built only if SingleOf calls it.
  return SingleOf<ComponentLifeCycle>(
      componentLifeCycleInstances_, ExactlyOf<ComponentLifeCycle>(type),
      [&] { return "component life cycle is a " + type.fullName(); });
}

AssetLifeCycle* ApplicationController::GetAssetLifeCycle(const TypeInfo& type) const {
  return SingleOf<AssetLifeCycle>(assetLifeCycleInstances_, ExactlyOf<AssetLifeCycle>(type),
                                  [&] { return "asset life cycle is a " + type.fullName(); });
}

void ApplicationController::ResolveInjection(engine::Object& injectable) {
  ResolveInjection(Registry().InstanceOf(injectable));
}

// Every injection ends here: the Object overload first looks up the type in the registry, while
// resolve targets already carry theirs.
void ApplicationController::ResolveInjection(engine::Instance injectable) {
  Injection(*this).ResolveInjection(injectable);
}

}  // namespace fw
