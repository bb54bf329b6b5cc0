/*
 * Mirrors colliders and rigidbodies into a Bullet world and advances it one step at a time. Join
 * only queues; Step adds what is queued, copies poses, velocities and shapes into Bullet,
 * simulates, writes the results back and reports trigger overlaps. A solid collider on a body
 * becomes a child of that body's compound shape, while triggers and static colliders get a
 * collision object of their own. A body's parts and its compound's children must keep the same
 * order, and partsChanged marks a compound that has to be rebuilt.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Stored as a Bullet object's user index, these tell which entry type its user pointer holds, so
// the two must be set together.
constexpr int kColliderObject = 0;
constexpr int kBodyObject = 1;
constexpr float kMargin = 0.04f;

btVector3 ToBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}

Vector3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

btQuaternion ToBullet(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}

Quaternion FromBullet(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// The size of a scale on each axis; one that is not finite counts as degenerate.
Vector3 Extent(Vector3 v) {
  // The sign is dropped, so a mirrored scale of -2 gives the same size as 2.
  const auto axis = [](float s) { return std::isfinite(s) ? std::fabs(s) : 0.0f; };
  return {axis(v.x), axis(v.y), axis(v.z)};
}

// A shape size that Bullet can hold: at least a sliver, and finite.
float Sized(float size) {
  constexpr float kSliver = 1e-4f;
  // NaN has to be tested for first, since std::max(size, kSliver) would return it.
  return std::isfinite(size) ? std::max(size, kSliver) : kSliver;
}

float AxisOf(Vector3 v, Axis axis) {
  return axis == Axis::X ? v.x : (axis == Axis::Y ? v.y : v.z);
}

// Bullet takes the length of the straight part only, without the caps.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float straight, Axis direction) {
  switch (direction) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, straight);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, straight);
}

// The shape at the object's scale; a degenerate scale (zero, or not finite) keeps a sliver
// rather than nothing, and never a size that would poison the body.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vector3 lossyScale) {
  const Vector3 scale = Extent(lossyScale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet describes a box by its half extents: an edge of 2 at scale 3 gives 3.
      const Vector3 half = Vector3::Scale(shape.size, scale) * 0.5f;
      const btVector3 extents(Sized(half.x), Sized(half.y), Sized(half.z));
      auto box = std::make_unique<btBoxShape>(extents);
      // The margin shrinks with the thinnest side: a half extent of 0.05 gets 0.01 instead of
      // 0.04.
      box->setMargin(std::min(kMargin, 0.2f * extents[extents.minAxis()]));
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
      // becomes 1.5.
      const float largest = std::max({scale.x, scale.y, scale.z});
      return std::make_unique<btSphereShape>(Sized(shape.radius * largest));
    }
    case ColliderShape::Kind::Capsule: {
      const float along = AxisOf(scale, shape.direction);
      float across = 0.0f;
      for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        if (axis != shape.direction) across = std::max(across, AxisOf(scale, axis));
      }
      const float radius = Sized(shape.radius * across);
      // With radius 0.5, height 2 and scale (2, 3, 1) along Y, the radius is 1, the whole length 6
      // and the straight part 4. Where the caps use up the whole length it is 0 and the capsule
      // becomes a ball.
      const float straight = std::max(Sized(shape.height * along) - 2.0f * radius, 0.0f);
      return MakeCapsule(radius, straight, shape.direction);
    }
  }
  return nullptr;
}

btTransform PoseOf(Vector3 position, Quaternion rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

// Pairs worth testing: something moves, and it is a trigger overlap or a dynamic contact.
// The parts of one body never meet each other.
class OverlapFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                               btBroadphaseProxy* proxy1) const override {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const PhysicsScene::Role a = PhysicsScene::RoleOf(*object0);
    const PhysicsScene::Role b = PhysicsScene::RoleOf(*object1);
    if (a.empty || b.empty) return false;
    // Static colliders have a null owner, which must not count as a shared one.
    if (a.owner != nullptr && a.owner == b.owner) return false;
    // Two static colliders fail the first half. A kinematic body against a static collider or
    // another kinematic body fails the second, unless one side is a trigger.
    return (a.moving || b.moving) && (a.trigger || b.trigger || a.dynamic || b.dynamic);
  }
};

}  // namespace

PhysicsScene::PhysicsScene() : filter_(std::make_unique<OverlapFilter>()) {
  // The world keeps plain pointers to these objects and to the filter, so they have to outlive it.
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_,
                                                     &configuration_);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Bullet then refreshes the bounds of active objects only, so SyncCollider updates those of the
  // static ones it moves.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
  // The components can outlive the scene, so their links into it are cleared along with the Bullet
  // objects; a stale entry_ would point to freed memory.
  for (auto& entry : colliders_) {
    if (entry->object) world_->removeCollisionObject(entry->object.get());
    entry->collider->entry_ = nullptr;
    entry->collider->joinedAs_ = 0;
  }
  for (auto& entry : bodies_) {
    if (entry->inWorld) world_->removeRigidBody(entry->body.get());
    entry->rigidbody->entry_ = nullptr;
  }
  for (const Ref<Collider>& collider : pendingColliders_) {
    if (collider) collider->pending_ = false;
  }
  for (const Ref<Rigidbody>& body : pendingBodies_) {
    if (body) body->pending_ = false;
  }
  // Freed here by hand, while the dispatcher, broadphase and solver it points to still exist.
  world_.reset();
}

PhysicsScene::Role PhysicsScene::RoleOf(const btCollisionObject& object) {
  Role role;
  if (object.getUserIndex() == kBodyObject) {
    const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
    role.moving = true;
    role.dynamic = !body->rigidbody->isKinematic();
    role.empty = body->parts.empty();
    role.owner = body;
  } else {
    const auto* entry = static_cast<const ColliderEntry*>(object.getUserPointer());
    role.trigger = entry->trigger;
    role.owner = entry->body;
    // A trigger on a body counts as moving, so it is also tested against static colliders.
    role.moving = entry->body != nullptr;
  }
  return role;
}

void PhysicsScene::Join(Collider& collider) {
  if (collider.pending_ || collider.entry_ != nullptr) return;
  collider.pending_ = true;
  pendingColliders_.emplace_back(&collider);
}

void PhysicsScene::Join(Rigidbody& body) {
  if (body.pending_ || body.entry_ != nullptr) return;
  body.pending_ = true;
  pendingBodies_.emplace_back(&body);
}

void PhysicsScene::Leave(Collider& collider) {
  collider.pending_ = false;
  ColliderEntry* entry = collider.entry_;
  if (entry == nullptr) return;
  // Copied now, because RemoveEntry frees the entry. The exits go out last, when the collider is
  // already outside, since their callbacks may join or leave again.
  const std::uint64_t seq = entry->seq;
  RemoveEntry(*entry);
  triggers_.Forget(seq);
}

void PhysicsScene::Leave(Rigidbody& body) {
  body.pending_ = false;
  BodyEntry* entry = body.entry_;
  if (entry == nullptr) return;
  RemoveBody(*entry);
  // With the body's entry gone, its colliders leave too and queue again if still enabled; they
  // come back as static ones.
  Rejoin(body);
}

// One list per nesting level, kept: the exits a Leave sends may make another body rejoin.
void PhysicsScene::Rejoin(const Rigidbody& rigidbody) {
  if (!rigidbody.attached()) return;
  if (rejoinLists_.size() <= rejoinDepth_) rejoinLists_.resize(rejoinDepth_ + 1);
  std::vector<Collider*>& colliders = rejoinLists_[rejoinDepth_];
  colliders.clear();
  // Gathered before any of them leaves, because the exit callbacks may change the object's
  // component list.
  for (const auto& component : rigidbody.sceneObject().components()) {
    if (auto* collider = dynamic_cast<Collider*>(component.get())) colliders.push_back(collider);
  }
  // From here the list is reached by depth and index: a nested Rejoin may grow rejoinLists_ and
  // move its elements, which would leave the reference above dangling.
  const std::size_t depth = rejoinDepth_++;
  for (std::size_t i = 0; i < rejoinLists_[depth].size(); ++i) {
    Collider* collider = rejoinLists_[depth][i];
    // One that is not in the simulation needs no rejoin; if it is pending, it looks up the body
    // when it is added.
    if (collider->entry_ == nullptr) continue;
    Leave(*collider);
    if (collider->isActiveAndEnabled()) Join(*collider);
  }
  --rejoinDepth_;
}

void PhysicsScene::RemoveEntry(ColliderEntry& entry) {
  if (entry.object) {
    world_->removeCollisionObject(entry.object.get());
  }
  if (BodyEntry* body = entry.body) {
    // A trigger on a body has its own object and is not among the parts, so nothing is erased for
    // it.
    std::erase(body->parts, &entry);
    body->partsChanged = true;
    // The compound holds a plain pointer to this entry's shape, so it is rebuilt before the entry
    // is freed below.
    if (!entry.object) RebuildCompound(*body);
  }
  entry.collider->entry_ = nullptr;
  entry.collider->joinedAs_ = 0;
  std::erase_if(colliders_, [&](const auto& owned) { return owned.get() == &entry; });
}

void PhysicsScene::RemoveBody(BodyEntry& entry) {
  if (entry.inWorld) world_->removeRigidBody(entry.body.get());
  // This covers the body's triggers as well as its parts; otherwise they would keep a pointer to
  // the freed entry.
  for (auto& collider : colliders_) {
    if (collider->body == &entry) collider->body = nullptr;
  }
  entry.rigidbody->entry_ = nullptr;
  std::erase_if(bodies_, [&](const auto& owned) { return owned.get() == &entry; });
}

// Bodies go before colliders, because AddCollider looks up the body's entry. In the other order,
// the colliders of a new body would first join as static ones.
void PhysicsScene::AddPending() {
  // By index: a body joining sends the exits of its colliders, whose callbacks may add more.
  for (std::size_t i = 0; i < pendingBodies_.size(); ++i) {
    Rigidbody* alive = pendingBodies_[i].get();
    if (alive != nullptr && alive->pending_) AddBody(*alive);
  }
  // Colliders that AddBody sent back to the queue are picked up below, within the same step.
  pendingBodies_.clear();
  for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
    Collider* alive = pendingColliders_[i].get();
    // Leave clears the flag but not the list, so a collider that left and joined again is listed
    // twice: the first turn adds it and clears the flag, the second is skipped.
    if (alive != nullptr && alive->pending_) AddCollider(*alive);
  }
  pendingColliders_.clear();
}

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
  rigidbody.pending_ = false;
  auto entry = std::make_unique<BodyEntry>();
  entry->rigidbody = &rigidbody;
  // The placeholder shape stands in until the parts are known. The body is not in the world yet;
  // Configure adds it from SyncBody.
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &entry->placeholder);
  entry->body = std::make_unique<btRigidBody>(info);
  entry->body->setUserIndex(kBodyObject);
  entry->body->setUserPointer(entry.get());
  // SyncBody sets gravity for each body. Without this flag, adding the body to the world would
  // overwrite it with the world's own.
  entry->body->setFlags(entry->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const Transform& transform = rigidbody.transform();
  entry->body->setWorldTransform(PoseOf(transform.position(), transform.rotation()));
  entry->body->setInterpolationWorldTransform(entry->body->getWorldTransform());
  rigidbody.entry_ = entry.get();
  bodies_.push_back(std::move(entry));
  // Colliders that joined before the body did leave and queue again, so that they return belonging
  // to it. This needs entry_ to be set already.
  Rejoin(rigidbody);
}

void PhysicsScene::AddCollider(Collider& collider) {
  collider.pending_ = false;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->seq = nextSeq_++;
  entry->trigger = collider.isTrigger();
  const Rigidbody* rigidbody = collider.GetComponent<Rigidbody>();
  // The entry is null while the body is outside the simulation, and the collider then joins as
  // static.
  if (rigidbody != nullptr) entry->body = rigidbody->entry_;
  if (entry->body == nullptr || entry->trigger) {
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setUserIndex(kColliderObject);
    entry->object->setUserPointer(entry.get());
    int flags = entry->object->getCollisionFlags();
    if (entry->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body is carried along by its transform, not by forces, so Bullet has to treat
    // it as kinematic.
    flags |= entry->body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                    : btCollisionObject::CF_STATIC_OBJECT;
    entry->object->setCollisionFlags(flags);
  } else {
    entry->body->parts.push_back(entry.get());
    entry->body->partsChanged = true;
  }
  collider.entry_ = entry.get();
  collider.joinedAs_ = entry->seq;
  ColliderEntry& added = *entry;
  colliders_.push_back(std::move(entry));
  // Shape and pose must be in place before the object is added, because Bullet computes its bounds
  // at that moment.
  SyncCollider(added);
  if (added.object) {
    // OverlapFilter picks the pairs, so group and mask are the same for all objects.
    world_->addCollisionObject(added.object.get(), 1, -1);
    added.object->forceActivationState(added.body != nullptr ? DISABLE_DEACTIVATION
                                                             : ISLAND_SLEEPING);
  }
}

// Shapes follow the collider's settings and the object's scale; own objects follow the
// transform.
void PhysicsScene::SyncCollider(ColliderEntry& entry) {
  const Collider& collider = *entry.collider;
  const Transform& transform = collider.transform();
  const Vector3 scale = transform.lossyScale();
  // The revision catches edits to the collider, including its centre; the scale belongs to the
  // transform and does not raise it, so it is compared separately.
  if (!entry.shape || entry.revision != collider.revision_ || !(entry.scale == scale)) {
    entry.revision = collider.revision_;
    entry.scale = scale;
    entry.shape = MakeShape(collider.shape(), scale);
    if (entry.object) {
      entry.object->setCollisionShape(entry.shape.get());
      if (entry.object->getBroadphaseHandle() != nullptr)
        world_->updateSingleAabb(entry.object.get());
    } else if (entry.body != nullptr) {
      entry.body->partsChanged = true;
    }
  }
  if (!entry.object) return;
  const Vector3 position = transform.TransformPoint(collider.center());
  const Quaternion rotation = transform.rotation();
  // An object without a broadphase handle has not been added yet, so its first pose is written
  // even if it equals the entry's starting values.
  if (position == entry.position && rotation == entry.rotation &&
      entry.object->getBroadphaseHandle() != nullptr) {
    return;
  }
  entry.position = position;
  entry.rotation = rotation;
  entry.object->setWorldTransform(PoseOf(position, rotation));
  if (entry.object->getBroadphaseHandle() != nullptr) world_->updateSingleAabb(entry.object.get());
}

void PhysicsScene::RebuildCompound(BodyEntry& entry) {
  while (entry.compound.getNumChildShapes() > 0) {
    entry.compound.removeChildShapeByIndex(entry.compound.getNumChildShapes() - 1);
  }
  // Children are added in the order of parts, so a child index from Bullet is also an index into
  // parts, as PartOf expects.
  for (ColliderEntry* part : entry.parts) {
    // A Bullet pose carries no scale, so it is applied to the offset here: a centre at 1 with
    // scale 2 lands at 2.
    Vector3 offset = Vector3::Scale(part->collider->center(), part->scale);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) {
      offset = Vector3::zero();  // a scale that is not finite: see MakeShape
    }
    entry.compound.addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(offset)),
                                 part->shape.get());
  }
  entry.partsChanged = false;
  Configure(entry);
}

// Mass, kind and shape; the body leaves and joins the simulation again to take them.
void PhysicsScene::Configure(BodyEntry& entry) {
  btRigidBody& body = *entry.body;
  const Rigidbody& rigidbody = *entry.rigidbody;
  // Bullet keeps the pairs it has accepted. Taking the body out and adding it again makes it ask
  // OverlapFilter anew, whose answer depends on kind and parts.
  if (entry.inWorld) world_->removeRigidBody(&body);
  body.setCollisionShape(entry.parts.empty() ? static_cast<btCollisionShape*>(&entry.placeholder)
                                             : &entry.compound);
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (entry.parts.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  btVector3 inertia(0, 0, 0);
  // A kinematic body keeps mass 0, so forces and contacts do not move it.
  float mass = 0.0f;
  if (rigidbody.isKinematic()) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    mass = rigidbody.mass();
    // A solid ball has 2/5 × mass × radius²; a radius of 0.5 gives 0.4 × 0.25 = 0.1 per unit of
    // mass. It serves a body without parts, and the compound's own value replaces it otherwise.
    const float unit = 0.1f * mass;  // a ball of half a metre
    inertia = btVector3(unit, unit, unit);
    if (!entry.parts.empty()) entry.compound.calculateLocalInertia(mass, inertia);
  }
  body.setCollisionFlags(flags);
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  world_->addRigidBody(&body, 1, -1);
  body.forceActivationState(DISABLE_DEACTIVATION);
  entry.inWorld = true;
  entry.rigidbody->kindChanged_ = false;
}

void PhysicsScene::SyncBody(BodyEntry& entry, float dt, Vector3 gravity) {
  Rigidbody& rigidbody = *entry.rigidbody;
  // RebuildCompound ends in Configure, so a change of kind is taken up on either path.
  if (entry.partsChanged) {
    RebuildCompound(entry);
  } else if (rigidbody.kindChanged_ || !entry.inWorld) {
    Configure(entry);
  }
  Transform& transform = rigidbody.transform();
  // A requested move goes to the transform first, so the body below and the object's triggers,
  // synced after the bodies, both start from it. A position or rotation that was not requested
  // stays as it is.
  if (rigidbody.movePosition_ || rigidbody.moveRotation_) {
    transform.SetPositionAndRotation(rigidbody.movePosition_.value_or(transform.position()),
                                     rigidbody.moveRotation_.value_or(transform.rotation()));
    rigidbody.movePosition_.reset();
    rigidbody.moveRotation_.reset();
  }
  btRigidBody& body = *entry.body;
  body.setWorldTransform(PoseOf(transform.position(), transform.rotation()));
  // A kinematic body keeps its earlier interpolation pose, because Bullet derives its velocity
  // from the difference between that and the new pose.
  if (rigidbody.isKinematic()) return;
  body.setInterpolationWorldTransform(body.getWorldTransform());
  const RigidbodyConstraints c = rigidbody.constraints();
  // A factor of 1 leaves an axis free, and 0 holds it.
  const auto free = [c](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
  using enum RigidbodyConstraints;
  const btVector3 linear(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ));
  const btVector3 angular(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ));
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // The factors hold forces and contacts; velocities set directly are held here.
  body.setLinearVelocity(ToBullet(rigidbody.velocity_ + rigidbody.velocityChange_) * linear);
  body.setAngularVelocity(ToBullet(rigidbody.angularVelocity_) * angular);
  body.applyCentralForce(ToBullet(rigidbody.force_));
  // The step has used both up; if they stayed, they would be applied again in the next one.
  rigidbody.velocityChange_ = Vector3::zero();
  rigidbody.force_ = Vector3::zero();
  body.setGravity(ToBullet(rigidbody.useGravity() ? gravity : Vector3::zero()));
  // Bullet scales by (1 - d)^dt; drag asks for 1 / (1 + drag × dt) per step.
  const auto damping = [dt](float drag) {
    // Solving (1 - d)^dt = 1 / (1 + drag × dt) for d gives this. With drag 1 and dt 0.5, d is 1 -
    // 1.5^-2, about 0.556, and the velocity keeps 0.444^0.5, about 0.667, which is 1 / 1.5. It
    // needs dt above zero.
    return drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
  };
  body.setDamping(damping(rigidbody.drag()), damping(rigidbody.angularDrag()));
}

void PhysicsScene::WriteBack(BodyEntry& entry) {
  Rigidbody& rigidbody = *entry.rigidbody;
  const btRigidBody& body = *entry.body;
  rigidbody.velocity_ = FromBullet(body.getLinearVelocity());
  rigidbody.angularVelocity_ = FromBullet(body.getAngularVelocity());
  // A kinematic body reports the velocity of its move, but its pose is not written back: there the
  // transform leads and Bullet follows.
  if (rigidbody.isKinematic()) return;
  const btTransform& pose = body.getWorldTransform();
  rigidbody.transform().SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                               FromBullet(pose.getRotation()));
}

void PhysicsScene::Step(float dt, Vector3 gravity) {
  AddPending();
  for (auto& body : bodies_) SyncBody(*body, dt, gravity);
  // Runs after the bodies, so triggers see the moves that SyncBody made.
  for (auto& collider : colliders_) SyncCollider(*collider);
  // SyncCollider may have replaced a part's shape while the compound still points to the old one,
  // so it is rebuilt before Bullet reads it.
  for (auto& body : bodies_) {
    if (body->partsChanged) RebuildCompound(*body);
  }
  // With zero substeps allowed, Bullet takes exactly one step of length dt and carries no
  // remaining time over.
  world_->stepSimulation(dt, 0, dt);
  for (auto& body : bodies_) WriteBack(*body);
  CollectOverlaps();
  triggers_.EndStep();
}

ColliderEntry* PhysicsScene::PartOf(const btCollisionObject& object, int index) const {
  if (object.getUserIndex() == kColliderObject) {
    return static_cast<ColliderEntry*>(object.getUserPointer());
  }
  const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
  if (body->parts.empty()) return nullptr;
  // An index that names no part, such as -1, falls back to the first one, so the contact still
  // counts for the body.
  if (index < 0 || index >= static_cast<int>(body->parts.size())) index = 0;
  return body->parts[static_cast<std::size_t>(index)];
}

void PhysicsScene::CollectOverlaps() {
  const int manifolds = dispatcher_.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(m);
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      // Bullet also keeps points where the shapes are near but still apart; a positive distance is
      // such a gap, and 0 counts as touching.
      if (point.getDistance() > 0.0f) continue;
      ColliderEntry* a = PartOf(object0, point.m_index0);
      ColliderEntry* b = PartOf(object1, point.m_index1);
      if (a == nullptr || b == nullptr || !(a->trigger || b->trigger)) continue;
      // A pair with several contact points is reported once for each of them, so Touch may get the
      // same pair repeatedly in one step.
      triggers_.Touch(a->seq, *a->collider, b->seq, *b->collider);
    }
  }
}

}  // namespace engine
