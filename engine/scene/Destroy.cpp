/*
 * Checks that an object may be destroyed on its own, then queues it with the current World or
 * tears it down at once. Both entry points run the check first, so a refused object throws before
 * anything changes. Scene objects, components and data assets each take their own teardown path.
 */
#include "engine/scene/Destroy.h"

#include "engine/assets/DataAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Refuses what cannot be destroyed on its own, before anything is queued.
void CheckDestroyable(Object& object) {
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
    // Either a parent or a scene is enough: a child of a template passes, while the template's
    // root is refused.
    if (sceneObject->parentObject() == nullptr && sceneObject->scene() == nullptr) {
      throw InvalidOperationError("'" + object.name() +
                                  "' is a template or a detached object; its owner frees it");
    }
  } else if (dynamic_cast<Transform*>(&object) != nullptr) {
    throw InvalidOperationError("the Transform of '" + object.name() +
                                "' goes only with its object");
  } else if (auto* asset = dynamic_cast<DataAsset*>(&object)) {
    World* world = World::Current();
    // Without a current World no store can own the asset, so it is refused as well.
    if (world == nullptr || !world->assets().Owns(*asset)) {
      throw InvalidOperationError("the data asset '" + object.name() +
                                  "' is not in the asset store; its owner frees it");
    }
  } else if (dynamic_cast<Component*>(&object) == nullptr) {
    throw ArgumentError("'" + object.name() + "' is of a kind that cannot be destroyed");
  }
}

}  // namespace

void Destroy(Object& object) {
  // Checking before queueing raises the error in the caller rather than later, when the queue is
  // worked off.
  CheckDestroyable(object);
  if (World* world = World::Current()) {
    world->QueueDestroy(object);
  } else {
    DestroyNow(object);
  }
}

void Destroy(Object* object) {
  if (object != nullptr) Destroy(*object);
}

void DestroyNow(Object& object) {
  CheckDestroyable(object);
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
    Lifecycle::Teardown(*sceneObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    Lifecycle::Teardown(*component);
  } else if (auto* asset = dynamic_cast<DataAsset*>(&object)) {
    // The check above has already required a current World whose store owns this asset.
    World::Get().assets().Remove(*asset);
  }
}

}  // namespace engine
