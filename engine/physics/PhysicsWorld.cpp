/*
 * Passes the engine's calls on to the PhysicsScene it owns, which keeps Bullet's headers out of
 * PhysicsWorld.h. Joins and leaves go straight through, and each fixed step gives the scene the
 * clock's delta time and the stored gravity.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>()) {}

// Defaulted here and not in the header, because unique_ptr needs the complete PhysicsScene to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
  return World::Get().GetOrAddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
  World* world = World::Current();
  return world != nullptr ? world->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  gravity_ = physics::CheckedFinite(gravity, "gravity");
}

int PhysicsWorld::colliderCount() const {
  return scene_->colliderCount();
}

int PhysicsWorld::overlapCount() const {
  return scene_->triggers().count();
}

void PhysicsWorld::OnFixedStep() {
  scene_->Step(World::Get().clock().deltaTime(), gravity_);
}

void PhysicsWorld::Join(Collider& collider) {
  scene_->Join(collider);
}

void PhysicsWorld::Leave(Collider& collider) {
  scene_->Leave(collider);
}

void PhysicsWorld::Join(Rigidbody& body) {
  scene_->Join(body);
}

void PhysicsWorld::Leave(Rigidbody& body) {
  scene_->Leave(body);
}

}  // namespace engine
