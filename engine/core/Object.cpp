/*
 * Gives each object an id and a handle at construction and ends the handle at destruction. Cloning
 * goes through the type record that MakeObject sets, which leads back to the copy constructor
 * here.
 */
#include "engine/core/Object.h"

#include <limits>
#include <unordered_set>

#include "engine/core/Errors.h"
#include "engine/core/HandleTable.h"
#include "engine/core/RemapScope.h"

namespace engine {

namespace {
// The ids in use when the numbers last ran out; the next round skips them.
std::unordered_set<InstanceId>& TakenIds() {
  static std::unordered_set<InstanceId> taken;
  return taken;
}
}  // namespace

InstanceId Object::NextId() {
  for (;;) {
    if (lastId_ == std::numeric_limits<InstanceId>::max()) {
      lastId_ = 0;
      TakenIds() = HandleTable::LiveIds();
    }
    ++lastId_;
    // erase returns 1 for an id still in use, which is skipped and forgotten. With 1 and 2 taken,
    // the new round returns 3.
    if (TakenIds().erase(lastId_) == 0) return lastId_;
  }
}

Object::Object() : id_(NextId()), handle_(HandleTable::Acquire(this)) {}

Object::Object(std::string name)
    : name_(std::move(name)), id_(NextId()), handle_(HandleTable::Acquire(this)) {}

Object::Object(const Object& other) : name_(other.name_), id_(NextId()), type_(other.type_) {
  // The reserved handle may already be held by Refs in the copied tree, so the copy must claim it
  // rather than acquire another.
  if (RemapScope::Maps(other.handle_)) {
    handle_ = RemapScope::Redirect(other.handle_);
    HandleTable::Claim(handle_, this);
  } else {
    handle_ = HandleTable::Acquire(this);
  }
}

Object& Object::operator=(const Object& other) {
  name_ = other.name_;
  return *this;
}

Object::~Object() {
  ReleaseHandle();
}

void Object::ReleaseHandle() noexcept {
  // The destructor calls this again after an early release.
  if (released_) return;
  released_ = true;
  HandleTable::Release(handle_);
}

std::unique_ptr<Object> Object::Clone() const {
  if (!copyable()) {
    throw InvalidOperationError("'" + name() +
                                "' cannot be copied: it was not made with "
                                "MakeObject or its type has no copy constructor");
  }
  return type_->clone(*this);
}

}  // namespace engine
