/*
 * Chooses the live virtual camera once per frame, after the late steps, and writes its pose,
 * blended if needed, to the main camera. Virtual cameras enter and leave the list through
 * Activated and Deactivated. The list, the live camera and the main camera are held as Refs, so
 * objects that have gone read as null.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

}  // namespace

CameraBrain& CameraBrain::Get() {
  return World::Get().GetOrAddSystem<CameraBrain>();
}

CameraBrain* CameraBrain::Find() {
  World* world = World::Current();
  return world != nullptr ? world->FindSystem<CameraBrain>() : nullptr;
}

void CameraBrain::Activated(VirtualCamera& camera) {
  // Removing it first keeps each camera listed once and moves a reactivated one to the end, where
  // it wins ties.
  Deactivated(camera);
  cameras_.emplace_back(&camera);
}

void CameraBrain::Deactivated(VirtualCamera& camera) {
  const Ref<VirtualCamera> gone(&camera);
  std::erase_if(cameras_,
                [&](const Ref<VirtualCamera>& listed) { return !listed || listed == gone; });
}

VirtualCamera* CameraBrain::Pick() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& listed : cameras_) {
    VirtualCamera* camera = listed.get();
    if (camera == nullptr || !camera->isActiveAndEnabled()) continue;
    // The list runs from oldest to newest activation, so >= lets the later camera win at equal
    // priority.
    if (best == nullptr || camera->priority() >= best->priority()) best = camera;
  }
  return best;
}

SceneObject* CameraBrain::MainCamera() {
  // The renderer's main camera when there is one; a tagged object without a camera otherwise.
  if (Camera* camera = Camera::main()) return &camera->sceneObject();
  SceneObject* main = mainCamera_.get();
  // The found object is reused until it goes, turns inactive or loses its tag, which saves a tag
  // search in each frame.
  if (main == nullptr || !main->activeInHierarchy() || !main->CompareTag(kMainCameraTag)) {
    main = SceneObject::FindWithTag(kMainCameraTag);
    mainCamera_ = main;
  }
  return main;
}

// A change of live camera blends from the pose the main camera has now; the first live camera
// after none cuts.
void CameraBrain::GoLive(VirtualCamera* camera, SceneObject* mainCamera) {
  const bool hadLive = hadLive_;
  live_ = camera;
  if (camera == nullptr) {
    blend_.Cancel();
    return;
  }
  // Decided by hadLive_ and not by live_, which reads null if the previous camera was destroyed;
  // the change then still blends.
  if (!hadLive || mainCamera == nullptr) {
    blend_.Cancel();
    return;
  }
  // Starting from the main camera's present pose means a change in the middle of a blend carries
  // on without a jump.
  const Transform& from = mainCamera->transform();
  blend_.Start({from.position(), from.rotation()}, camera->blendTime());
}

void CameraBrain::OnAfterLateStep() {
  const float deltaTime = World::Get().clock().deltaTime();
  SceneObject* mainCamera = MainCamera();
  VirtualCamera* picked = Pick();
  const bool changed = picked != live_.get();
  // The frame of a change does not advance the blend, so it is shown at progress 0.
  if (changed) {
    GoLive(picked, mainCamera);
  } else {
    blend_.Advance(deltaTime);
  }
  // Updated only after GoLive, which needs the value from the frame before.
  hadLive_ = picked != nullptr;
  if (picked == nullptr) return;
  // UpdateState may run code that destroys objects, so the main and live cameras are read again
  // through Refs after it.
  const Ref<SceneObject> mainRef(mainCamera);
  picked->UpdateState(deltaTime);
  VirtualCamera* live = live_.get();
  if (live == nullptr) return;
  output_ = blend_.Apply(live->state());
  if (SceneObject* main = mainRef.get()) {
    main->transform().SetPositionAndRotation(output_.position, output_.rotation);
  }
}

}  // namespace engine
