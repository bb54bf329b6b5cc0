#include "framework/ApplicationController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/ExecutorExtensions.h"
#include "framework/InjectAttribute.h"
#include "framework/ResolveTargetAttribute.h"
#include "framework/Routine.h"

namespace fw {

namespace {

using engine::TypeInfo;
using engine::TypeKind;

// A match for SingleOf: the candidate when its concrete type is exactly `type`.
template <typename T>
auto ExactlyOf(const TypeInfo& type) {
  return [&type](T* candidate) -> T* {
    const bool exact =
        candidate != nullptr && type.cppType() != nullptr && typeid(*candidate) == *type.cppType();
    return exact ? candidate : nullptr;
  };
}

int ResolveOrder(const TypeInfo* type) {
  return type->FindMark<ResolveTargetAttribute>(true)->order;
}

// The injection points of `type`: marked fields, then marked properties, inherited ones
// included except those a base class declares private.
std::vector<const engine::MemberInfo*> InjectionPoints(const TypeInfo& type) {
  std::vector<const engine::MemberInfo*> points;
  for (const engine::MemberInfo* member : type.Members(true)) {
    if (member->marks().Find<InjectAttribute>() == nullptr) continue;
    if (member->access() == engine::Access::Private && member->declaringType() != &type) continue;
    points.push_back(member);
  }
  return points;
}

// The type a point holds: the target of a reference or pointer, else the value type itself.
const TypeInfo* DeclaredType(const TypeInfo* valueType) {
  const bool indirect =
      valueType->kind() == TypeKind::Ref || valueType->kind() == TypeKind::Pointer;
  return indirect ? valueType->targetType() : valueType;
}

}  // namespace

engine::Ref<ApplicationController> ApplicationController::instance_;

ApplicationController* ApplicationController::Instance() {
  return instance_.get();
}

IGamePlayData* ApplicationController::MatchLogic() const {
  return dynamic_cast<IGamePlayData*>(gamePlayData.get());
}

void ApplicationController::OnCreated() {
  instance_ = this;
  Init();
}

void ApplicationController::OnFrameStep() {
  if (applicationExecutor && !applicationExecutor->Finished()) {
    applicationExecutor->Resume(engine::Time::deltaTime());
  }
}

void ApplicationController::OnGui() {
  if (IGamePlayData* logic = MatchLogic()) logic->OnGUI();
}

void ApplicationController::Init() {
  if (IsInit_) return;
  if (OnApplicationInit) OnApplicationInit();
  gamePlayController = std::make_unique<GamePlayController>(this, MatchLogic());
  applicationExecutor = std::make_unique<Executor>();
  CopyAssetLifeCycles();
  for (ComponentLifeCycle* found :
       engine::World::Get().scenes().FindComponents<ComponentLifeCycle>(true)) {
    componentLifeCycleInstances_.emplace_back(found);
  }
  resolveTargetInstance_ = GenerateResolveTargetInstance(GetAllRegisterType());
  // Every injection happens before any Init.
  InjectAll();
  gamePlayController->Init();
  InitLifeCycles();
  ExecutorExtensions::Add(*applicationExecutor, ApplicationTask());
  ExecutorExtensions::Add(*applicationExecutor, ApplicationUpdateRunner());
  IsInit_ = true;
}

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
  for (const auto& lifeCycle : componentLifeCycleInstances_) {
    if (lifeCycle) ResolveInjection(*lifeCycle);
  }
  for (const auto& target : resolveTargetInstance_) ResolveInjection(target.get());
}

// Each life cycle is registered only once its own Init has returned.
void ApplicationController::InitLifeCycles() {
  for (const auto& lifeCycle : assetLifeCycleInstances_) {
    lifeCycle->Init();
    RegisterLifeCycle(*lifeCycle, lifeCycle.get());
  }
  for (const auto& ref : componentLifeCycleInstances_) {
    ComponentLifeCycle* lifeCycle = ref.get();
    if (lifeCycle == nullptr) continue;
    lifeCycle->Init();
    RegisterLifeCycle(*lifeCycle, lifeCycle);
  }
  const TypeInfo* lifeCycleType = Registry().Declare<IApplicationLifeCycle>();
  for (const auto& target : resolveTargetInstance_) {
    auto* lifeCycle =
        static_cast<IApplicationLifeCycle*>(Registry().Cast(target.get(), lifeCycleType));
    if (lifeCycle == nullptr) continue;
    lifeCycle->Init();
    RegisterLifeCycle(*lifeCycle, nullptr);
  }
}

void ApplicationController::RegisterLifeCycle(IApplicationLifeCycle& lifeCycle,
                                              engine::Object* object) {
  const TypeInfo* type = Registry().Find(typeid(lifeCycle));
  std::string name =
      type != nullptr && type->registered() ? type->fullName() : typeid(lifeCycle).name();
  allApplicationLifeCycles_.Add(lifeCycle, object, std::move(name));
}

void ApplicationController::RegistApplicationExecuter(const Executor::Member& c) {
  if (!applicationExecutor) {
    throw engine::InvalidOperationError(
        "RegistApplicationExecuter: the application controller has not been initialised");
  }
  if (!applicationExecutor->Contains(c)) applicationExecutor->Add(c);
}

void ApplicationController::UnRegistApplicationExecuter(const Executor::Member& c) {
  if (applicationExecutor) applicationExecutor->Remove(c);
}

// Lobby entry, lobby wait, then the match, once per frame until its task has finished.
engine::Enumerator ApplicationController::ApplicationTask() {
  while (true) {
    EnterLobby();
    while (!isInGame_) co_yield nullptr;
    StartMatch();
    while (!gamePlayTask->Finished()) {
      RunMatchFrame();
      co_yield nullptr;
    }
  }
}

void ApplicationController::EnterLobby() {
  currentGameState = GameState::OutsideGamePlay;
  currentApplicationState = ApplicationState::Lobby;
  isInGame_ = false;
  if (OnEnterLobby) OnEnterLobby();
  gamePlayController->OnEnterLobby();
  CallLifeCycles(&IApplicationLifeCycle::OnEnterLobby);
}

void ApplicationController::StartMatch() {
  currentGameState = GameState::Playing;
  currentApplicationState = ApplicationState::Gaming;
  engine::Enumerator gamePlayUpdate = GamePlayUpdateRunner();
  engine::Enumerator unPauseGamePlayUpdate = UnPauseGamePlayUpdateRunner();
  gamePlayTask = gamePlayController->GamePlayControllerCoreLoop(std::move(gamePlayUpdate),
                                                                std::move(unPauseGamePlayUpdate));
}

void ApplicationController::RunMatchFrame() {
  const float delta = Routine::Delta();
  GamePlayController& match = *gamePlayController;
  match.gamePlayUnpauseUpdateExecuter().Resume(delta);
  if (!match.isPause() && !match.isContinueing()) {
    match.gamePlayUpdateExecuter().Resume(delta);
    gamePlayTask->Resume(delta);
  }
  if (match.isPause()) {
    currentGameState = GameState::Pause;
  } else if (match.isContinueing()) {
    currentGameState = GameState::Continuing;
  } else if (match.isInResult()) {
    currentGameState = GameState::Result;
  } else {
    currentGameState = GameState::Playing;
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

engine::Enumerator ApplicationController::UpdateRunner(void (IApplicationLifeCycle::*callback)()) {
  while (true) {
    CallLifeCycles(callback);
    co_yield nullptr;
  }
}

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
  std::vector<const TypeInfo*> types;
  for (const TypeInfo* type : Registry().Types()) {
    // An abstract class can only pass its mark on.
    if (type->kind() != TypeKind::Class || type->isAbstract()) continue;
    if (type->FindMark<ResolveTargetAttribute>(true) != nullptr) types.push_back(type);
  }
  std::stable_sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) {
    return ResolveOrder(a) < ResolveOrder(b);
  });
  return types;
}

std::vector<engine::OwnedInstance> ApplicationController::GenerateResolveTargetInstance(
    const std::vector<const TypeInfo*>& types) const {
  std::vector<engine::OwnedInstance> instances;
  instances.reserve(types.size());
  for (const TypeInfo* type : types) instances.push_back(type->CreateInstance());
  return instances;
}

engine::OwnedInstance ApplicationController::CreateInstance(const TypeInfo& type, bool inject) {
  engine::OwnedInstance made = type.CreateInstance();
  if (inject && IsInit_) ResolveInjection(made.get());
  return made;
}

engine::Instance ApplicationController::GetRegisterInstance(const TypeInfo& type) const {
  for (const auto& target : resolveTargetInstance_) {
    if (target.type == &type) return target.get();
  }
  return {};
}

ComponentLifeCycle* ApplicationController::GetComponentLifeCycle(const TypeInfo& type) const {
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

void ApplicationController::ResolveInjection(engine::Instance injectable) {
  if (!injectable) throw engine::NullReferenceError("ResolveInjection: nothing to inject into");
  if (injectable.type == nullptr) return;
  for (const engine::MemberInfo* point : InjectionPoints(*injectable.type)) {
    const Shared value = SharedFor(DeclaredType(point->valueType()));
    if (value.instance) Assign(*point, injectable, value);
  }
}

// The first test that matches the declared type decides where the value comes from.
ApplicationController::Shared ApplicationController::SharedFor(const TypeInfo* declared) {
  engine::TypeRegistry& registry = Registry();
  if (declared->IsA(registry.Declare<GamePlayController>())) {
    if (!gamePlayController) return {};
    return {nullptr, registry.InstanceOf(*gamePlayController)};
  }
  if (declared->IsA(registry.Declare<ApplicationController>())) return SharedObject(this);
  const TypeInfo* componentBase = registry.Declare<ComponentLifeCycle>();
  if (declared != componentBase && declared->IsA(componentBase)) {
    return SharedObject(GetComponentLifeCycle(*declared));
  }
  const TypeInfo* assetBase = registry.Declare<AssetLifeCycle>();
  if (declared != assetBase && declared->IsA(assetBase)) {
    return SharedObject(GetAssetLifeCycle(*declared));
  }
  if (declared->IsA(registry.Declare<IGamePlayData>())) {
    return SharedObject(MatchLogic() != nullptr ? gamePlayData.get() : nullptr);
  }
  return {nullptr, GetRegisterInstance(*declared)};
}

ApplicationController::Shared ApplicationController::SharedObject(engine::Object* object) {
  if (object == nullptr) return {};
  return {object, Registry().InstanceOf(*object)};
}

void ApplicationController::Assign(const engine::MemberInfo& point, const engine::Instance& target,
                                   const Shared& value) {
  const std::string where = point.declaringType()->fullName() + "." + point.name();
  engine::TypeRegistry& registry = Registry();
  engine::Value held;
  if (point.valueType()->kind() == TypeKind::Pointer) {
    held = engine::Value::FromInstance(registry.PointerOf(value.instance.type), value.instance);
  } else if (point.valueType()->kind() == TypeKind::Ref && value.object != nullptr) {
    held = registry.ObjectValue(value.object);
  } else {
    throw engine::ArgumentError("Cannot inject into " + where + ": a " +
                                point.valueType()->fullName() + " cannot hold a " +
                                value.instance.type->fullName());
  }
  try {
    point.Set(target, held);
  } catch (const engine::ArgumentError& error) {
    throw engine::ArgumentError("Cannot inject into " + where + ": " + error.what());
  }
}

}  // namespace fw
