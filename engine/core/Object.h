#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/ObjectHandle.h"
#include "engine/core/ObjectType.h"

namespace engine {

using InstanceId = std::int32_t;

// Base of scene objects, components and data assets. Every object holds a slot in the handle
// table (Refs resolve through it) and an identity number unique among live objects: when the
// numbers run out they start again from 1, skipping the ones still in use.
class Object {
 public:
  virtual ~Object();

  InstanceId GetInstanceID() const { return id_; }
  ObjectHandle handle() const { return handle_; }

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // False for objects not made through MakeObject, or of a type without a copy constructor.
  bool copyable() const { return type_ != nullptr && type_->clone != nullptr; }
  // A copy made with the most-derived type's copy constructor; InvalidOperationError when
  // the object is not copyable.
  std::unique_ptr<Object> Clone() const;

  // The hooks the most-derived type overrides (all of them when unknown).
  std::uint32_t overriddenHooks() const { return type_ != nullptr ? type_->hooks : kAllHooks; }

  template <class T, class... A>
  friend std::unique_ptr<T> MakeObject(A&&... args);

 protected:
  Object();
  explicit Object(std::string name);
  // The copy gets its own identity; inside a RemapScope it takes the handle reserved for it.
  Object(const Object& other);
  // Copies the name; identity stays.
  Object& operator=(const Object& other);

  // Ends the handle early, so Refs test false while the object itself still exists.
  void ReleaseHandle() noexcept;
  bool handleReleased() const { return released_; }

 private:
  friend class IdentitySeam;

  static InstanceId NextId();

  static inline InstanceId lastId_ = 0;

  std::string name_;
  InstanceId id_;  // before the handle, so the table never holds an object without its id
  ObjectHandle handle_;
  bool released_ = false;
  const ObjectType* type_ = nullptr;
};

// The typed creation path: every object that content, the registry or AddComponent makes
// comes from here, so it can be cloned and its hooks are known.
template <class T, class... A>
std::unique_ptr<T> MakeObject(A&&... args) {
  auto object = std::make_unique<T>(std::forward<A>(args)...);
  static_cast<Object&>(*object).type_ = &detail::kObjectTypeOf<T>;
  return object;
}

}  // namespace engine
