#pragma once

#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/registry/MemberInfo.h"
#include "engine/registry/MethodInfo.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/Value.h"
#include "utility/BindingFlags.h"
#include "utility/MemberDescriptor.h"

namespace util {

namespace detail {

// Whether a value read from a member is a T: the exact registered type or one derived
// from it; for references and pointers, the object or instance they point at.
template <class T>
struct ValueIs {
  static bool Check(const engine::TypeRegistry& r, const engine::Value& value) {
    return value.type()->IsA(engine::ValueTraits<T>::Type(r));
  }
};
template <>
struct ValueIs<engine::Value> {
  static bool Check(const engine::TypeRegistry&, const engine::Value&) { return true; }
};
template <class U>
struct ValueIs<engine::Ref<U>> {
  static bool Check(const engine::TypeRegistry&, const engine::Value& value) {
    return value.type()->kind() == engine::TypeKind::Ref &&
           dynamic_cast<U*>(value.AsObject()) != nullptr;
  }
};
template <class U>
requires std::is_class_v<U>
struct ValueIs<U*> {
  static bool Check(const engine::TypeRegistry& r, const engine::Value& value) {
    return value.type()->kind() == engine::TypeKind::Pointer &&
           r.Cast(value.AsInstance(), r.Declare<std::remove_const_t<U>>()) != nullptr;
  }
};

template <class T>
T ValueAs(const engine::TypeRegistry& r, const engine::Value& value) {
  if constexpr (std::is_same_v<T, engine::Value>) {
    return value;
  } else {
    return r.template ValueAs<T>(value);
  }
}

inline const engine::MarkList& MarksOf(const engine::MemberInfo* member) {
  return member->marks();
}
inline const engine::MarkList& MarksOf(const engine::MethodInfo* method) {
  return method->marks();
}
inline const engine::MarkList& MarksOf(const MemberDescriptor& member) {
  return member.marks();
}

}  // namespace detail

// Static entry points over the reflection caches: each member's accessor or invoker is made
// once and shared from then on.
class ReflectionUtility {
 public:
  // Members declared on the type itself, instance members only, public and non-public.
  static constexpr BindingFlags defaultBindingFlags =
      BindingFlags::DeclaredOnly | BindingFlags::Instance | BindingFlags::Public |
      BindingFlags::NonPublic;

  struct GetValueResult {
    bool hasValue = false;
    engine::Value value;
  };

  // Through ReflectorCaches::MethodInvokerCache().
  static engine::Value FastInvoke(const engine::MethodInfo* methodInfo,
                                  const engine::Instance& instance,
                                  std::span<const engine::Value> parameters);
  // A property through ReflectorCaches::PropertyAccessorCache(), a field through
  // ReflectorCaches::FieldAccessorCache().
  static engine::Value FastGetValue(const engine::MemberInfo* member,
                                    const engine::Instance& instance);
  // The same; the cache is always used, whatever `cache` says.
  static engine::Value FastGetValue(const engine::MemberInfo* propertyInfo,
                                    const engine::Instance& instance, bool cache);
  // A property through ReflectorCaches::PropertyAccessorCache(); a field is written
  // directly through its descriptor.
  static void FastSetValue(const engine::MemberInfo* member, const engine::Instance& instance,
                           const engine::Value& value);

  // The value type of a field or property; NotImplementedError for a method.
  static const engine::TypeInfo* GetMemberInfoType(const MemberDescriptor& memberInfo);

  // The members of `target`, in order, that carry a mark whose type is `attribute` or is
  // derived from it. ArgumentError for a null `attribute`.
  template <class T>
  static std::vector<T> FilterWithAttribute(const std::vector<T>& target,
                                            const engine::TypeInfo* attribute) {
    if (attribute == nullptr) throw engine::ArgumentError("FilterWithAttribute needs a mark type");
    std::vector<T> kept;
    for (const T& member : target) {
      if (detail::MarksOf(member).Has(attribute)) kept.push_back(member);
    }
    return kept;
  }

  // Reads a field or property of `forObject`. hasValue is true when the value is a T, and
  // `value` then holds it. A method, or an empty value (none, a missing object), has no
  // value.
  template <class T>
  static GetValueResult TryGetValue(const MemberDescriptor& memberInfo,
                                    const engine::Instance& forObject) {
    const engine::MemberInfo* member = memberInfo.member();
    if (member == nullptr) return {};
    engine::Value value = member->Get(forObject);
    if (!HasContent(value)) return {};
    if (!detail::ValueIs<T>::Check(RegistryOf(memberInfo), value)) return {};
    return {true, std::move(value)};
  }
  // Sets `value` and returns true when the member holds a T; leaves it untouched otherwise.
  template <class T>
  static bool TryGetValue(const MemberDescriptor& memberInfo, const engine::Instance& forObject,
                          T& value) {
    GetValueResult result = TryGetValue<T>(memberInfo, forObject);
    if (result.hasValue) value = detail::ValueAs<T>(RegistryOf(memberInfo), result.value);
    return result.hasValue;
  }
  // The member's value as a T; NotImplementedError when it holds none.
  template <class T>
  static T GetValue(const MemberDescriptor& memberInfo, const engine::Instance& forObject) {
    GetValueResult result = TryGetValue<T>(memberInfo, forObject);
    if (!result.hasValue) {
      throw engine::NotImplementedError("GetValue: " + memberInfo.name() +
                                        " holds no value of the requested type");
    }
    return detail::ValueAs<T>(RegistryOf(memberInfo), result.value);
  }

 private:
  static bool HasContent(const engine::Value& value);
  static const engine::TypeRegistry& RegistryOf(const MemberDescriptor& memberInfo);
};

}  // namespace util
