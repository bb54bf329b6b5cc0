/*
 * Routes method calls, member reads and property writes to the shared invokers and accessors, and
 * supplies the checks behind the header's typed reads. The Fast methods load the current cache on
 * each call, so a replacement takes effect from the next one. TryGetValue instead reads through
 * the descriptor, and needs HasContent to pass before it compares types.
 */
#include "utility/ReflectionUtility.h"

#include "utility/ReflectorCaches.h"

namespace util {

engine::Value ReflectionUtility::FastInvoke(const engine::MethodInfo* methodInfo,
                                            const engine::Instance& instance,
                                            std::span<const engine::Value> parameters) {
  return ReflectorCaches::MethodInvokerCache()->Get(methodInfo)->Invoke(instance, parameters);
}

engine::Value ReflectionUtility::FastGetValue(const engine::MemberInfo* member,
                                              const engine::Instance& instance) {
  // Must come before isProperty(), which is called through the pointer.
  if (member == nullptr) throw engine::ArgumentError("FastGetValue needs a member descriptor");
  const auto cache = member->isProperty() ? ReflectorCaches::PropertyAccessorCache()
                                          : ReflectorCaches::FieldAccessorCache();
  return cache->Get(member)->GetValue(instance);
}

engine::Value ReflectionUtility::FastGetValue(const engine::MemberInfo* propertyInfo,
                                              const engine::Instance& instance, bool) {
  return FastGetValue(propertyInfo, instance);
}

void ReflectionUtility::FastSetValue(const engine::MemberInfo* member,
                                     const engine::Instance& instance, const engine::Value& value) {
  if (member == nullptr) throw engine::ArgumentError("FastSetValue needs a member descriptor");
  if (member->isField()) {
    member->Set(instance, value);
    return;
  }
  ReflectorCaches::PropertyAccessorCache()->Get(member)->SetValue(instance, value);
}

const engine::TypeInfo* ReflectionUtility::GetMemberInfoType(const MemberDescriptor& memberInfo) {
  // member() is null when the descriptor stands for a method, and the message then names it.
  if (memberInfo.member() == nullptr) {
    throw engine::NotImplementedError(
        "GetMemberInfoType covers fields and properties, not the "
        "method " +
        memberInfo.name());
  }
  return memberInfo.member()->valueType();
}

bool ReflectionUtility::HasContent(const engine::Value& value) {
  // Tested first, so that a type is read only from a value that holds something.
  if (value.empty()) return false;
  const engine::TypeKind kind = value.type()->kind();
  if (kind == engine::TypeKind::Ref) return value.AsObject() != nullptr;
  if (kind == engine::TypeKind::Pointer) return static_cast<bool>(value.AsInstance());
  // Other kinds count as content whatever they hold, so a number 0 still passes.
  return true;
}

const engine::TypeRegistry& ReflectionUtility::RegistryOf(const MemberDescriptor& memberInfo) {
  // Both pointers are dereferenced, so the descriptor needs a declaring type that belongs to a
  // registry.
  return *memberInfo.declaringType()->registry();
}

}  // namespace util
