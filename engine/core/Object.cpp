#include "engine/core/Object.h"

#include <limits>

#include "engine/core/Errors.h"

namespace engine {

InstanceId Object::NextId() {
  static InstanceId next = 0;
  next = next == std::numeric_limits<InstanceId>::max() ? 1 : next + 1;
  return next;
}

Object::Object() : handle_(HandleTable::Acquire(this)), id_(NextId()) {}

Object::Object(std::string name)
    : name_(std::move(name)), handle_(HandleTable::Acquire(this)), id_(NextId()) {}

Object::Object(const Object& other) : name_(other.name_), id_(NextId()), type_(other.type_) {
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
