#pragma once

// Internal to engine/physics: the Bullet side of a PhysicsWorld. No header outside this folder
// includes it.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RecyclingPool.h"
#include "engine/physics/SimulationAllocator.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

class Collider;
class Rigidbody;
struct BodyEntry;

// A collider in the simulation: a child of its body's compound shape (a solid collider on a
// body), or a collision object of its own (static colliders, and triggers, which follow their
// transforms). Entries come from the RecyclingPool, like the simulation's own objects, so
// colliders and bodies that join again reuse memory.
struct ColliderEntry {
  static void* operator new(std::size_t size) { return physics::RecyclingPool::Allocate(size); }
  static void operator delete(void* block) noexcept { physics::RecyclingPool::Release(block); }

  Collider* collider = nullptr;
  std::uint64_t seq = 0;
  bool trigger = false;
  BodyEntry* body = nullptr;  // the body it is a part or a follower of
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // nullptr for a body part
  std::uint32_t revision = 0;
  Vector3 scale;
  Vector3 position;
  Quaternion rotation;
};

struct BodyEntry {
  static void* operator new(std::size_t size) { return physics::RecyclingPool::Allocate(size); }
  static void operator delete(void* block) noexcept { physics::RecyclingPool::Release(block); }

  Rigidbody* rigidbody = nullptr;
  btCompoundShape compound{false};
  btSphereShape placeholder{0.05f};  // the shape of a body without solid colliders
  std::unique_ptr<btRigidBody> body;
  // In compound child order.
  std::vector<ColliderEntry*, physics::RecyclingPool::Allocator<ColliderEntry*>> parts;
  bool partsChanged = true;
  bool inWorld = false;
};

static_assert(alignof(ColliderEntry) <= physics::RecyclingPool::kAlignment);
static_assert(alignof(BodyEntry) <= physics::RecyclingPool::kAlignment);

struct PhysicsScene {
  PhysicsScene();
  ~PhysicsScene();

  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Join(Rigidbody& body);
  void Leave(Rigidbody& body);
  void Step(float dt, Vector3 gravity);

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  TriggerTracker& triggers() { return triggers_; }

  // What the overlap filter knows of a collision object.
  struct Role {
    bool moving = false;
    bool trigger = false;
    bool dynamic = false;
    bool empty = false;
    const BodyEntry* owner = nullptr;
  };
  static Role RoleOf(const btCollisionObject& object);

 private:
  void AddPending();
  void AddCollider(Collider& collider);
  void RemoveEntry(ColliderEntry& entry);
  void RemoveBody(BodyEntry& entry);
  void AddBody(Rigidbody& rigidbody);
  // Makes the object's colliders join again at the next step, as parts of its body or not.
  void Rejoin(const Rigidbody& rigidbody);
  void SyncCollider(ColliderEntry& entry);
  void SyncBody(BodyEntry& entry, float dt, Vector3 gravity);
  void RebuildCompound(BodyEntry& entry);
  void Configure(BodyEntry& entry);
  void WriteBack(BodyEntry& entry);
  void CollectOverlaps();
  ColliderEntry* PartOf(const btCollisionObject& object, int index) const;

  // First: the simulation's allocations go to the pool from its very first object on.
  bool pooled_ = (physics::UseRecyclingPoolForSimulation(), true);
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::vector<Ref<Collider>> pendingColliders_;
  std::vector<Ref<Rigidbody>> pendingBodies_;
  std::vector<std::vector<Collider*>> rejoinLists_;
  std::size_t rejoinDepth_ = 0;
  std::uint64_t nextSeq_ = 1;
  TriggerTracker triggers_;
};

}  // namespace engine
