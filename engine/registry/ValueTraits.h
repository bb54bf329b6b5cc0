/*
 * Carries C++ values in and out of the registry's Value. Each ValueTraits specialisation gives the
 * TypeInfo for a C++ type, wraps with `To` and unwraps with `From`; lists recurse into their
 * element type. ResultTraits and ParamTraits sit on top and decide whether a method's result or
 * parameter travels by pointer or by value. The TypeRegistry templates at the end are the entry
 * points: ValueAs converts first and then calls `From`, which does no conversion of its own.
 */
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistryDecl.h"
#include "engine/registry/Value.h"

namespace engine {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// std::string_view counts as built in although no Value kind is named after it: its traits report
// the String type.
template <class T>
inline constexpr bool kIsBuiltin =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, std::string_view> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color> || std::is_same_v<T, const TypeInfo*>;

// A class registered by the game or the engine (held by copy or by pointer), as opposed to
// the value types the registry knows itself.
template <class T>
inline constexpr bool kIsRegisteredClass =
    std::is_class_v<T> && !kIsBuiltin<T> && !IsVector<T>::value && !IsRef<T>::value;

template <TypeKind K>
const TypeInfo* BuiltinOf() {
  // A function-local static, so each kind is looked up on first use and then shared by every
  // registry passed to the traits.
  static const TypeInfo* const type = TypeRegistry::Builtin(K);
  return type;
}

}  // namespace detail

// How a C++ type maps to a Value: its TypeInfo, and conversion both ways. `From` expects a
// value of exactly that type (convert first with TypeRegistry::Convert).
template <class T>
struct ValueTraits;

// `CppType const&` rather than `const CppType&`: the macro pastes text, and for `const TypeInfo*`
// a leading const would land on the pointee instead of the pointer.
#define ENGINE_BUILTIN_VALUE(CppType, Kind, Getter)                                         \
  template <>                                                                               \
  struct ValueTraits<CppType> {                                                             \
    static const TypeInfo* Type(const TypeRegistry&) {                                      \
      return detail::BuiltinOf<TypeKind::Kind>();                                           \
    }                                                                                       \
    static Value To(const TypeRegistry&, CppType const& value) { return Value::Of(value); } \
    static CppType From(const TypeRegistry&, const Value& value) { return value.Getter(); } \
  };

ENGINE_BUILTIN_VALUE(bool, Bool, AsBool)
ENGINE_BUILTIN_VALUE(std::int32_t, Int32, AsInt32)
ENGINE_BUILTIN_VALUE(std::int64_t, Int64, AsInt64)
ENGINE_BUILTIN_VALUE(float, Float, AsFloat)
ENGINE_BUILTIN_VALUE(double, Double, AsDouble)
ENGINE_BUILTIN_VALUE(std::string, String, AsString)
ENGINE_BUILTIN_VALUE(Vector2, Vector2, AsVector2)
ENGINE_BUILTIN_VALUE(Vector3, Vector3, AsVector3)
ENGINE_BUILTIN_VALUE(Color, Color, AsColor)
ENGINE_BUILTIN_VALUE(const TypeInfo*, Type, AsType)

#undef ENGINE_BUILTIN_VALUE

// Text parameters taken as views read the string held by the (converted) argument.
template <>
struct ValueTraits<std::string_view> {
  static const TypeInfo* Type(const TypeRegistry&) { return detail::BuiltinOf<TypeKind::String>(); }
  static Value To(const TypeRegistry&, std::string_view value) {
    return Value::Of(std::string(value));
  }
  // The view owns no characters, so it is usable only while the string it points at lives.
  static std::string_view From(const TypeRegistry&, const Value& value) { return value.AsString(); }
};

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
  static const TypeInfo* Type(const TypeRegistry& r) { return r.Declare<E>(); }
  static Value To(const TypeRegistry& r, E value) {
    // Enums travel as 64-bit integers whatever their underlying type. Neither direction checks
    // that the number names an enumerator.
    return Value::FromEnum(Type(r), static_cast<std::int64_t>(value));
  }
  static E From(const TypeRegistry&, const Value& value) { return static_cast<E>(value.AsInt64()); }
};

template <class T>
struct ValueTraits<Ref<T>> {
  static const TypeInfo* Type(const TypeRegistry& r) { return r.RefOf(r.Declare<T>()); }
  static Value To(const TypeRegistry& r, const Ref<T>& ref) {
    return Value::FromObject(Type(r), Ref<Object>(ref));
  }
  static Ref<T> From(const TypeRegistry& r, const Value& value) {
    Object* object = value.AsObject();
    // A null object is a legal value and gives an empty Ref; only an object of the wrong class is
    // an error.
    if (object == nullptr) return Ref<T>();
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr) {
      throw ArgumentError("'" + object->name() + "' is not a " + r.Declare<T>()->fullName());
    }
    return Ref<T>(typed);
  }
};

// Covers pointers to classes, const or not. The full specialisation for `const TypeInfo*` above
// wins over this one, so type values are not treated as instances.
template <class T>
requires std::is_class_v<T>
struct ValueTraits<T*> {
  using Plain = std::remove_const_t<T>;
  // Const is dropped, so `T*` and `const T*` share one TypeInfo.
  static const TypeInfo* Type(const TypeRegistry& r) { return r.PointerOf(r.Declare<Plain>()); }
  static Value To(const TypeRegistry& r, T* pointer) {
    Instance instance;
    // InstanceOf may record a derived type, while the Value itself keeps the declared pointer
    // type. A null pointer leaves the instance empty, which `From` turns back into nullptr.
    if (pointer != nullptr) instance = r.InstanceOf(*const_cast<Plain*>(pointer));
    return Value::FromInstance(Type(r), instance);
  }
  static T* From(const TypeRegistry& r, const Value& value) {
    const Instance& instance = value.AsInstance();
    if (!instance) return nullptr;
    // The instance may be stored as a derived type whose base part lies at another address. Cast
    // yields the address of the Plain part, which the static_cast from void* below relies on.
    void* adjusted = r.Cast(instance, r.Declare<Plain>());
    if (adjusted == nullptr) {
      throw ArgumentError(instance.type->fullName() + " is not a " +
                          r.Declare<Plain>()->fullName());
    }
    return static_cast<T*>(adjusted);
  }
};

template <class T, class A>
struct ValueTraits<std::vector<T, A>> {
  static const TypeInfo* Type(const TypeRegistry& r) { return r.ListOf(ValueTraits<T>::Type(r)); }
  static Value To(const TypeRegistry& r, const std::vector<T, A>& list) {
    std::vector<Value> items;
    items.reserve(list.size());
    // The cast gives `To` a real `const T&` even for std::vector<bool>, whose elements may come
    // out as temporaries or proxies rather than bools in memory.
    for (auto&& item : list) items.push_back(ValueTraits<T>::To(r, static_cast<const T&>(item)));
    return Value::FromList(Type(r), std::move(items));
  }
  static std::vector<T, A> From(const TypeRegistry& r, const Value& value) {
    std::vector<T, A> list;
    list.reserve(value.AsList().size());
    // Elements must already be of the exact element type; an exception from one of them abandons
    // the whole list.
    for (const Value& item : value.AsList()) list.push_back(ValueTraits<T>::From(r, item));
    return list;
  }
};

// Registered structs and other copyable classes travel as copies.
template <class T>
requires detail::kIsRegisteredClass<T>
struct ValueTraits<T> {
  static_assert(std::is_copy_constructible_v<T>,
                "a class held by value must be copyable; expose it through a pointer or a "
                "property returning a reference");
  static const TypeInfo* Type(const TypeRegistry& r) { return r.Declare<T>(); }
  static Value To(const TypeRegistry& r, const T& value) {
    return Value::FromStruct(Type(r), std::any(value));
  }
  static T From(const TypeRegistry& r, const Value& value) {
    // The pointer form of any_cast returns null on a mismatch instead of throwing, so the error
    // can name both types. It matches the exact type only: a struct derived from T is refused.
    const T* data = std::any_cast<T>(&value.StructData());
    if (data == nullptr) {
      throw ArgumentError(value.type()->fullName() + " does not hold a " + Type(r)->fullName());
    }
    return *data;
  }
};

namespace detail {

// What a getter or method returns: a non-const reference to a registered class becomes a
// pointer to it (an event list, a nested object), everything else a value.
template <class R>
struct ResultTraits {
  using Plain = std::remove_cvref_t<R>;
  // For a registered class Foo, `Foo&` goes by pointer, while `const Foo&` and `Foo` are copied.
  // `Vector3&` is copied too, since built-in types are not registered classes.
  static constexpr bool kByPointer = std::is_lvalue_reference_v<R> &&
                                     !std::is_const_v<std::remove_reference_t<R>> &&
                                     kIsRegisteredClass<Plain>;

  static const TypeInfo* Type(const TypeRegistry& r) {
    if constexpr (std::is_void_v<R>) {
      // A void result has no TypeInfo, so callers must expect null here.
      return nullptr;
    } else if constexpr (kByPointer) {
      return ValueTraits<Plain*>::Type(r);
    } else {
      return ValueTraits<Plain>::Type(r);
    }
  }
  template <class F>
  static Value Call(const TypeRegistry& r, F&& call) {
    if constexpr (std::is_void_v<R>) {
      call();
      return Value();
    } else if constexpr (kByPointer) {
      // Only the address is kept, so the referenced object has to outlive the returned Value.
      return ValueTraits<Plain*>::To(r, &call());
    } else {
      return ValueTraits<Plain>::To(r, call());
    }
  }
};

// How a method parameter is filled from a (converted) Value: registered classes taken by
// non-const reference (and objects taken by any reference) come through a pointer; other
// parameters by value.
template <class P>
struct ParamTraits {
  using Plain = std::remove_cvref_t<P>;
  // With a copyable Foo not derived from Object, `Foo&` goes by pointer and `const Foo&` by value.
  // A const reference still needs the pointer when Foo is an Object or cannot be copied.
  static constexpr bool kByPointer =
      std::is_lvalue_reference_v<P> && kIsRegisteredClass<Plain> &&
      (!std::is_const_v<std::remove_reference_t<P>> || std::is_base_of_v<Object, Plain> ||
       !std::is_copy_constructible_v<Plain>);

  static const TypeInfo* Type(const TypeRegistry& r) {
    if constexpr (kByPointer) {
      return ValueTraits<Plain*>::Type(r);
    } else {
      return ValueTraits<Plain>::Type(r);
    }
  }
  // decltype(auto) keeps the reference in the first branch, so the method works on the caller's
  // object; plain auto would copy it. The other branch returns a fresh value.
  static decltype(auto) Get(const TypeRegistry& r, const Value& value) {
    if constexpr (kByPointer) {
      Plain* pointer = ValueTraits<Plain*>::From(r, value);
      // A pointer may be null but a reference may not, so null stops here, before the method is
      // called.
      if (pointer == nullptr)
        throw NullReferenceError("argument of type " + Type(r)->fullName() + " is null");
      return static_cast<Plain&>(*pointer);
    } else {
      return ValueTraits<Plain>::From(r, value);
    }
  }
};

}  // namespace detail

template <class T>
Value TypeRegistry::MakeValue(const T& value) const {
  return ValueTraits<T>::To(*this, value);
}

template <class T>
T TypeRegistry::ValueAs(const Value& value) const {
  return ValueTraits<T>::From(*this, Convert(value, ValueTraits<T>::Type(*this)));
}

template <class T>
const TypeInfo* TypeRegistry::Find() const {
  if constexpr (detail::kIsBuiltin<T>) {
    return ValueTraits<T>::Type(*this);
  } else {
    // An entry can exist without being registered; it is reported as not found.
    const TypeInfo* type = Find(typeid(T));
    return type != nullptr && type->registered() ? type : nullptr;
  }
}

template <class T>
Instance TypeRegistry::InstanceOf(T& instance) const {
  using Plain = std::remove_const_t<T>;
  auto* pointer = const_cast<Plain*>(&instance);
  if constexpr (std::is_polymorphic_v<Plain>) {
    // typeid on a polymorphic object gives its dynamic type, so a derived object passed as a base
    // reference is described as the derived class.
    const TypeInfo* dynamic = Find(typeid(instance));
    // dynamic_cast to void* moves to the start of the whole object, so address and type agree. If
    // the dynamic type is unknown, the fallback below pairs the unadjusted pointer with the static
    // type instead.
    if (dynamic != nullptr) return {dynamic_cast<void*>(pointer), dynamic};
  }
  return {static_cast<void*>(pointer), Declare<Plain>()};
}

}  // namespace engine
