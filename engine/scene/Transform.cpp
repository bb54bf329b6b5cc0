/*
 * Keeps a local pose per object and works out world values on demand by walking up the parent
 * chain, so nothing is cached and a world read costs one step per ancestor. World setters go the
 * other way: they turn the world value into the parent's space and store only the local result.
 * Hierarchy changes move the owning pointer of the scene object between owner lists, after every
 * refusal has been checked, and then run the parent hook and the lifecycle refresh.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A divisor of practically zero gives 0 instead of infinity or NaN, so a flattened axis cannot
// poison a stored pose.
float SafeDivide(float value, float by) {
  return std::fabs(by) > 1e-12f ? value / by : 0.0f;
}

Vector3 Divide(Vector3 value, Vector3 by) {
  return {SafeDivide(value.x, by.x), SafeDivide(value.y, by.y), SafeDivide(value.z, by.z)};
}

}  // namespace

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

Transform* Transform::parent() const {
  SceneObject* parent = sceneObject().parent_;
  return parent != nullptr ? &parent->transform() : nullptr;
}

// The checks all come before Detach, so a refused call leaves the hierarchy as it was. Asking for
// the current parent, or moving an object that is being torn down, returns quietly without running
// the hook.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject& self = sceneObject();
  if (newParent == parent() || self.dying_) return;
  if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
    throw ArgumentError("'" + self.name() + "' cannot become a child of its own subtree");
  }
  if (newParent == nullptr && self.scene_ == nullptr) {
    throw InvalidOperationError("'" + self.name() + "' is in no scene and cannot become a root");
  }
  // A child inside a detached tree passes this check, because its parent's children are its owner
  // list; only the top of such a tree has none.
  if (self.OwnerList() == nullptr) {
    throw InvalidOperationError("'" + self.name() +
                                "' is a template or a detached object; its owner holds it, so "
                                "give it a place with AddChild or AddRoot");
  }
  if (newParent != nullptr) newParent->sceneObject().CheckTakesChildren(self.name());
  // These read through the current parent, so they must be taken before the object moves.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  std::unique_ptr<SceneObject> owned = self.Detach();
  if (newParent != nullptr) {
    newParent->sceneObject().AdoptChild(std::move(owned));
  } else {
    self.scene_->AdoptRoot(std::move(owned));
  }
  if (worldPositionStays) {
    SetRotation(worldRotation);
    // Undoes the new parent's scale axis by axis: a world scale of 6 under a parent of 3 becomes a
    // local 2.
    localScale_ = newParent != nullptr ? Divide(worldScale, newParent->lossyScale()) : worldScale;
    SetPosition(worldPosition);
  }
  // The hook runs once the pose is settled, so an override sees the final local values.
  OnParentChanged();
  Lifecycle::Refresh(self);
}

Transform& Transform::root() {
  return sceneObject().Root()->transform();
}

int Transform::childCount() const {
  return static_cast<int>(sceneObject().children_.size());
}

void Transform::ReserveChildren(int count) {
  // Checked before the cast, which would turn a negative count into an enormous size.
  if (count < 0) throw ArgumentOutOfRangeError("ReserveChildren: a count below 0");
  sceneObject().children_.Reserve(static_cast<std::size_t>(count));
}

Transform& Transform::GetChild(int index) const {
  const auto& children = sceneObject().children();
  if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
    throw ArgumentOutOfRangeError("child index " + std::to_string(index) + " is out of range");
  }
  return children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
  SceneObject& self = sceneObject();
  const ObjectList* list = self.OwnerList();
  // An object without an owner list reports 0, the same as a first sibling.
  return list != nullptr ? static_cast<int>(list->IndexOf(self)) : 0;
}

void Transform::SetSiblingIndex(int index) {
  SceneObject& self = sceneObject();
  ObjectList* list = self.OwnerList();
  if (list == nullptr || list->empty()) return;
  const int last = static_cast<int>(list->size()) - 1;
  // Of four siblings the last index is 3, so -2 becomes 0 and 9 becomes 3.
  const int target = index < 0 ? 0 : (index > last ? last : index);
  list->MoveTo(self, static_cast<std::size_t>(target));
}

void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
  // Relies on the clamp in SetSiblingIndex to bring this down to the last index.
  SetSiblingIndex(std::numeric_limits<int>::max());
}

// Goes down one path part at a time, taking the first child with that name and never backtracking:
// with two children called "Panel", only the first is searched. Inactive children count too. An
// empty path, a leading slash or a double slash gives nullptr, while one trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) return nullptr;
    const Transform* next = nullptr;
    for (const auto& child : current->sceneObject().children()) {
      if (child->name() == name) {
        next = &child->transform();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

Vector3 Transform::position() const {
  const Transform* up = parent();
  return up != nullptr ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 worldPosition) {
  const Transform* up = parent();
  localPosition_ = up != nullptr ? up->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const {
  const Transform* up = parent();
  return up != nullptr ? up->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion worldRotation) {
  const Transform* up = parent();
  const Quaternion local =
      up != nullptr ? Quaternion::Inverse(up->rotation()) * worldRotation : worldRotation;
  // Normalizing keeps rounding errors from building up over repeated turns.
  localRotation_ = local.normalized();
}

// Multiplies the scales axis by axis and leaves rotation out, so it is only approximate for a
// child rotated under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up != nullptr ? Vector3::Scale(up->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
  // The order of these two is free, since a position is stored in the parent's space and doesn't
  // depend on this object's own rotation.
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

Vector3 Transform::forward() const {
  return rotation() * Vector3::forward();
}

Vector3 Transform::right() const {
  return rotation() * Vector3::right();
}

Vector3 Transform::up() const {
  return rotation() * Vector3::up();
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  // TransformDirection ignores scale, so a Self step of length 1 moves one world unit even under a
  // scaled parent.
  const Vector3 step = relativeTo == Space::Self ? TransformDirection(translation) : translation;
  SetPosition(position() + step);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Turn(Quaternion::Euler(eulerDegrees), relativeTo);
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  // A zero axis names no direction to turn about, so the rotation stays.
  if (axis.sqrMagnitude() <= 0.0f) return;
  Turn(Quaternion::AngleAxis(degrees, axis), relativeTo);
}

void Transform::Turn(Quaternion turn, Space relativeTo) {
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    localRotation_ = (localRotation_ * turn).normalized();
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 direction = worldPosition - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation is
  // kept.
  if (direction.sqrMagnitude() <= 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Scales, rotates and then moves the point into the parent's space, and repeats this up to the
// root.
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  const Transform* up = parent();
  return up != nullptr ? up->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* up = parent();
  // Ancestors are undone first, from the root down, then this level in reverse order. With
  // position 5 and scale 3, local 2 maps to 2 * 3 + 5 = 11, and back by (11 - 5) / 3 = 2.
  const Vector3 inParent = up != nullptr ? up->InverseTransformPoint(world) : world;
  return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(Vector3 local) const {
  return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
  return Quaternion::Inverse(rotation()) * world;
}

}  // namespace engine
