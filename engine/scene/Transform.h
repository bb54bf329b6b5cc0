#pragma once

#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, and its place in the hierarchy: the
// parent, the ordered children and the sibling index. Euler angles are in degrees, applied
// about z, then x, then y. Every object has exactly one; a UI object's is a layout rectangle,
// a subclass.
class Transform : public Component {
 public:
  Transform() = default;
  // Copies the local pose; the hierarchy belongs to the copy's own object.
  Transform(const Transform& other);
  ~Transform() override;

  Transform* parent() const;
  // worldPositionStays keeps the world pose (the local pose changes); otherwise the local pose
  // stays. A parent inside this transform's own subtree is refused with ArgumentError; a
  // parent being torn down, and a template root or detached object (its owner holds it),
  // with InvalidOperationError.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  // Room for `count` more children, so parenting them later allocates nothing.
  void ReserveChildren(int count);
  // ArgumentOutOfRangeError outside [0, childCount).
  Transform& GetChild(int index) const;
  int GetSiblingIndex() const;
  // Clamped to the valid range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  // A descendant by path of child names, "Panel/Buttons/Ok"; nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation.normalized(); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  void Translate(Vector3 translation, Space relativeTo = Space::Self);
  // Rotates by Euler angles about the local axes (Self) or the world axes (World).
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  // Turns forward towards a world point, keeping up as close to worldUp as it can.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;
  Vector3 InverseTransformDirection(Vector3 world) const;

 protected:
  // Runs after the parent changed; layout rectangles recompute themselves here.
  virtual void OnParentChanged() {}

 private:
  friend class SceneObject;

  // Applies `turn` after the local rotation (Self) or before the world rotation (World).
  void Turn(Quaternion turn, Space relativeTo);

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
