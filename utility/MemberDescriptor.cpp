/*
 * Gives fields, properties and methods one set of accessors: each constructor rejects null and
 * sets one of the two pointers, so method_ is valid whenever member_ is null.
 */
#include "utility/MemberDescriptor.h"

#include "engine/core/Errors.h"

namespace util {

// The pointer is kept but not owned, so the descriptor must outlive this object.
MemberDescriptor::MemberDescriptor(const engine::MemberInfo* member) : member_(member) {
  if (member == nullptr) throw engine::ArgumentError("a member descriptor cannot be null");
}

MemberDescriptor::MemberDescriptor(const engine::MethodInfo* method) : method_(method) {
  if (method == nullptr) throw engine::ArgumentError("a method descriptor cannot be null");
}

const std::string& MemberDescriptor::name() const {
  return member_ != nullptr ? member_->name() : method_->name();
}

const engine::TypeInfo* MemberDescriptor::declaringType() const {
  return member_ != nullptr ? member_->declaringType() : method_->declaringType();
}

const engine::MarkList& MemberDescriptor::marks() const {
  return member_ != nullptr ? member_->marks() : method_->marks();
}

}  // namespace util
