/*
 * Turns C++ declarations into registry entries: builder calls wrap typed fields, accessors and
 * functions in closures over `void*` and Value and store them in the TypeInfo being built.
 * TypeRegistry's Class, Struct, Interface and Enum claim that TypeInfo, pass SetupType along to
 * fill in what the language itself can tell, and return a builder bound to it. The stored closures
 * keep a pointer to the registry, so it must outlive them and stay at its address. Access and mark
 * calls act on the member or method added last, so order within a chain matters.
 */
#pragma once

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/registry/Mark.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistryDecl.h"
#include "engine/registry/ValueTraits.h"

namespace engine {

// Declarations are enough here: std::is_base_of needs the derived type to be complete, not the
// base.
class Component;
class DataAsset;

namespace detail {

// Parameter and result types of function pointers, member function pointers and lambdas.
// For a lambda, Args are all its parameters; for a member function, those after `this`.
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {
  // The inherited traits describe operator(), itself a member function, and so say true. This
  // hides that value, because a lambda receives its object as an ordinary parameter: for `[](T&,
  // int)` the T& is part of Args and has to be dropped by the caller.
  static constexpr bool kMemberPointer = false;
};
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
  static constexpr bool kMemberPointer = false;
};
// noexcept is part of a function's type, so without this form a pointer to a noexcept function
// would fall to the primary template, which looks for operator() and does not compile.
template <class R, class... A>
struct CallableTraits<R (*)(A...) noexcept> : CallableTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
  // The object is not among A..., so nothing has to be dropped: `void (C::*)(int)` gives Args of
  // <int>.
  static constexpr bool kMemberPointer = true;
};
// Const changes neither the parameters nor the result, so the traits of the plain form are reused.
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (C::*)(A...)> {};

// Removes the leading T& from a callable's parameters: tuple<T&, int> becomes tuple<int>. An empty
// tuple stays empty.
template <class Tuple>
struct DropFirst {
  using Type = std::tuple<>;
};
template <class First, class... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
  using Type = std::tuple<Rest...>;
};

// The pointer must have been made from a T*. It goes through T* first because a void* carries no
// type, and with several bases the B part may lie at an offset inside T, which only the typed cast
// applies.
template <class T, class B>
void* Upcast(void* pointer) {
  return static_cast<B*>(static_cast<T*>(pointer));
}

// What the registry can know about T from the language: object category, factories, copies.
template <class T>
void SetupType(TypeInfo& type);

// Pairs each parameter type P with args[I] and unpacks it. The indices come from the number of
// parameters, not from args.size(), so the caller must pass at least one Value per parameter. C++
// does not fix the order in which the arguments are unpacked.
template <class R, class... P, class Fn, std::size_t... I>
Value CallWith(const TypeRegistry& r, void* self, std::span<const Value> args, const Fn& fn,
               std::index_sequence<I...>) {
  return ResultTraits<R>::Call(r,
                               [&]() -> R { return fn(self, ParamTraits<P>::Get(r, args[I])...); });
}

}  // namespace detail

// Fluent registration of a class, struct or interface. Members are added in declaration
// order; Mark, Public, Protected and Private apply to the member or method added last.
template <class T>
class ClassBuilder {
 public:
  ClassBuilder(TypeRegistry& registry, TypeInfo& type) : r_(registry), type_(type) {}

  // The base class (first call) or another base.
  template <class B>
  ClassBuilder& Base() {
    // std::is_base_of_v<T, T> is true for a class, so the second test is what rejects a type named
    // as its own base.
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base of the type");
    // The last argument tells a base class (false) from an interface (true, as Implements passes).
    r_.AddBase(type_, r_.Declare<B>(), &detail::Upcast<T, B>, false);
    return *this;
  }
  // An interface the type lists already (a mark may have recorded it) is kept as it is.
  template <class I>
  ClassBuilder& Implements() {
    static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>, "not an interface of the type");
    const TypeInfo* listed = r_.Declare<I>();
    for (const BaseLink& link : type_.bases()) {
      if (link.type == listed) return *this;
    }
    r_.AddBase(type_, listed, &detail::Upcast<T, I>, true);
    return *this;
  }
  ClassBuilder& InModule(std::string module) {
    type_.module_ = std::move(module);
    return *this;
  }
  // A mark type with `template <class T> static void Complete(ClassBuilder<T>&)` completes the
  // class it marks from what the C++ class says, for example with the bases the mark implies.
  template <class M>
  ClassBuilder& ClassMark(M mark) {
    type_.marks_.Add(MakeMark(std::move(mark)));
    // The mark is already in the list when Complete runs, and Complete gets this same builder, so
    // it can add bases or members. For a mark without such a function the branch is not compiled.
    if constexpr (requires(ClassBuilder & builder) { M::template Complete<T>(builder); }) {
      M::template Complete<T>(*this);
    }
    return *this;
  }
  // No factory, even though the type has a parameterless constructor.
  ClassBuilder& NoFactory() {
    // Clears both slots, since which one SetupType fills depends on whether T derives from Object.
    // A Factory call later in the chain sets one again.
    type_.objectFactory_ = nullptr;
    type_.instanceFactory_ = nullptr;
    return *this;
  }
  // A factory for a type whose parameterless constructor is out of the registry's reach:
  // make() returns std::unique_ptr<T> (objects through MakeObject<T>).
  template <class F>
  ClassBuilder& Factory(F make) {
    if constexpr (std::is_base_of_v<Object, T>) {
      type_.objectFactory_ = [make]() -> std::unique_ptr<Object> { return make(); };
    } else {
      type_.instanceFactory_ = [make](const TypeInfo* type) {
        // The unique_ptr first becomes a shared_ptr<T>, whose deleter knows T, and only then a
        // shared_ptr<void>, which keeps that deleter; the object is thus destroyed as a T although
        // its type is erased.
        return OwnedInstance{std::shared_ptr<void>(std::shared_ptr<T>(make())), type};
      };
    }
    return *this;
  }

  template <class V, class C>
  ClassBuilder& Field(std::string name, V C::*member) {
    // C is deduced from the member pointer and may be a base of T: `&Derived::x` has the type `V
    // Base::*` when x is inherited, and such a field is accepted too.
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
    using Plain = std::remove_const_t<V>;
    // The closures capture this local pointer because using r_ in them would capture `this`, the
    // builder, which is usually a temporary gone once registration ends.
    const TypeRegistry* r = &r_;
    MemberInfo::Getter get = [r, member](void* self) {
      return ValueTraits<Plain>::To(*r, static_cast<T*>(self)->*member);
    };
    MemberInfo::Setter set;
    // A const field keeps an empty setter; the assignment below would not compile for it.
    if constexpr (!std::is_const_v<V>) {
      set = [r, member](void* self, const Value& value) {
        // The conversion runs before the assignment, so when From throws the field keeps its old
        // value.
        static_cast<T*>(self)->*member = ValueTraits<Plain>::From(*r, value);
      };
    }
    return AddMember(std::move(name), MemberKind::Field, ValueTraits<Plain>::Type(r_), false,
                     std::move(get), std::move(set));
  }
  template <class V>
  ClassBuilder& StaticField(std::string name, V* variable) {
    using Plain = std::remove_const_t<V>;
    const TypeRegistry* r = &r_;
    // Holds the variable's address and ignores self, so the variable must live as long as the
    // member is used, as a global or static data member does.
    MemberInfo::Getter get = [r, variable](void*) { return ValueTraits<Plain>::To(*r, *variable); };
    MemberInfo::Setter set;
    if constexpr (!std::is_const_v<V>) {
      set = [r, variable](void*, const Value& value) {
        *variable = ValueTraits<Plain>::From(*r, value);
      };
    }
    return AddMember(std::move(name), MemberKind::Field, ValueTraits<Plain>::Type(r_), true,
                     std::move(get), std::move(set));
  }

  // getter: a const member function or a callable taking T&; setter: a member function or a
  // callable taking (T&, value). The value type is the getter's result.
  template <class G>
  ClassBuilder& Property(std::string name, G getter) {
    // The empty setter leaves the property read-only.
    return AddProperty(std::move(name), getter, MemberInfo::Setter());
  }
  template <class G, class S>
  ClassBuilder& Property(std::string name, G getter, S setter) {
    using Traits = detail::CallableTraits<S>;
    using Args = std::conditional_t<Traits::kMemberPointer, typename Traits::Args,
                                    typename detail::DropFirst<typename Traits::Args>::Type>;
    using P = std::tuple_element_t<0, Args>;
    // P is the value parameter in either form: `void T::Set(float)` has Args of <float>, and
    // `[](T&, float)` has them once its T& is dropped.
    const TypeRegistry* r = &r_;
    MemberInfo::Setter set = [r, setter](void* self, const Value& value) {
      // The property's declared type comes from the getter and may differ from what the setter
      // takes. With a getter returning int and a setter taking float, the value is converted to
      // float here before Get unpacks it.
      const Value converted = r->Convert(value, detail::ParamTraits<P>::Type(*r));
      std::invoke(setter, *static_cast<T*>(self), detail::ParamTraits<P>::Get(*r, converted));
    };
    return AddProperty(std::move(name), getter, std::move(set));
  }
  // A property with a setter alone; its value type is the setter's parameter.
  template <class S>
  ClassBuilder& WriteOnlyProperty(std::string name, S setter) {
    using Traits = detail::CallableTraits<S>;
    using Args = std::conditional_t<Traits::kMemberPointer, typename Traits::Args,
                                    typename detail::DropFirst<typename Traits::Args>::Type>;
    using P = std::tuple_element_t<0, Args>;
    const TypeRegistry* r = &r_;
    MemberInfo::Setter set = [r, setter](void* self, const Value& value) {
      // No Convert step as in Property: the declared value type is already the setter's parameter
      // type.
      std::invoke(setter, *static_cast<T*>(self), detail::ParamTraits<P>::Get(*r, value));
    };
    return AddMember(std::move(name), MemberKind::Property, detail::ParamTraits<P>::Type(r_), false,
                     MemberInfo::Getter(), std::move(set));
  }
  template <class G>
  ClassBuilder& StaticProperty(std::string name, G getter) {
    return AddStaticProperty(std::move(name), getter, MemberInfo::Setter());
  }
  template <class G, class S>
  ClassBuilder& StaticProperty(std::string name, G getter, S setter) {
    using P = std::tuple_element_t<0, typename detail::CallableTraits<S>::Args>;
    // A static setter has no T& in front, so its first parameter is the value and nothing is
    // dropped.
    const TypeRegistry* r = &r_;
    MemberInfo::Setter set = [r, setter](void*, const Value& value) {
      const Value converted = r->Convert(value, detail::ParamTraits<P>::Type(*r));
      setter(detail::ParamTraits<P>::Get(*r, converted));
    };
    return AddStaticProperty(std::move(name), getter, std::move(set));
  }

  // A member function, or a callable whose first parameter is T&.
  template <class F>
  ClassBuilder& Method(std::string name, F method) {
    using Traits = detail::CallableTraits<F>;
    using Args = std::conditional_t<Traits::kMemberPointer, typename Traits::Args,
                                    typename detail::DropFirst<typename Traits::Args>::Type>;
    // The null pointer only carries a type: AddMethod deduces P... from `std::tuple<P...>*` and
    // never reads through it.
    return AddMethod<typename Traits::Result, false>(std::move(name), method,
                                                     static_cast<Args*>(nullptr));
  }
  // A free function or a callable.
  template <class F>
  ClassBuilder& StaticMethod(std::string name, F function) {
    using Traits = detail::CallableTraits<F>;
    // All parameters count as arguments here, even a leading T&, since no object is supplied.
    return AddMethod<typename Traits::Result, true>(std::move(name), function,
                                                    static_cast<typename Traits::Args*>(nullptr));
  }

  ClassBuilder& Public() { return SetAccess(Access::Public); }
  ClassBuilder& Protected() { return SetAccess(Access::Protected); }
  ClassBuilder& Private() { return SetAccess(Access::Private); }
  template <class M>
  ClassBuilder& Mark(M mark) {
    // Both pointers are null only until the first member is added. After that exactly one is set,
    // because AddMember and AddMethod each set their own and clear the other.
    if (lastMember_ == nullptr && lastMethod_ == nullptr) {
      throw InvalidOperationError("Mark needs a member of " + type_.fullName() +
                                  "; use ClassMark for the class itself");
    }
    MarkInfo info = MakeMark(std::move(mark));
    MarkList& marks =
        lastMember_ != nullptr ? lastMember_->mutableMarks() : lastMethod_->mutableMarks();
    marks.Add(std::move(info));
    return *this;
  }

  const TypeInfo& type() const { return type_; }

 private:
  template <class M>
  MarkInfo MakeMark(M mark) const {
    // The namespace is needed: inside this class, plain Mark names the method template.
    static_assert(std::is_base_of_v<engine::Mark, M>, "marks derive from engine::Mark");
    return r_.MakeMark(typeid(M), std::make_shared<const M>(std::move(mark)));
  }

  // Covers fields and properties as they are added. AddMethod does not call it, so the builder
  // lets overloads of a method share one name.
  void CheckName(const std::string& name) const {
    if (type_.FindMemberDeclared(name) != nullptr) {
      throw InvalidOperationError(type_.fullName() + " already has a member named '" + name + "'");
    }
  }

  ClassBuilder& AddMember(std::string name, MemberKind kind, const TypeInfo* valueType,
                          bool isStatic, MemberInfo::Getter get, MemberInfo::Setter set) {
    // Checked before anything is stored, so a duplicate name throws and leaves the type as it was.
    CheckName(name);
    // fields_ or properties_ and lastMember_ keep this element's address, so memberStore_ must be
    // a container that does not move its elements when it grows.
    MemberInfo& member = type_.memberStore_.emplace_back(std::move(name), kind, valueType, &type_,
                                                         isStatic, std::move(get), std::move(set));
    (kind == MemberKind::Field ? type_.fields_ : type_.properties_).push_back(&member);
    lastMember_ = &member;
    lastMethod_ = nullptr;
    return *this;
  }

  template <class G>
  ClassBuilder& AddProperty(std::string name, G getter, MemberInfo::Setter set) {
    using R = std::invoke_result_t<G, T&>;
    const TypeRegistry* r = &r_;
    MemberInfo::Getter get = [r, getter](void* self) {
      // std::invoke serves both getter forms, a member function applied to the object and a
      // callable given T&. The explicit `-> R` keeps a reference result a reference; a deduced
      // return type would copy it.
      return detail::ResultTraits<R>::Call(
          *r, [&]() -> R { return std::invoke(getter, *static_cast<T*>(self)); });
    };
    return AddMember(std::move(name), MemberKind::Property, detail::ResultTraits<R>::Type(r_),
                     false, std::move(get), std::move(set));
  }
  template <class G>
  ClassBuilder& AddStaticProperty(std::string name, G getter, MemberInfo::Setter set) {
    using R = std::invoke_result_t<G>;
    const TypeRegistry* r = &r_;
    MemberInfo::Getter get = [r, getter](void*) {
      return detail::ResultTraits<R>::Call(*r, [&]() -> R { return getter(); });
    };
    return AddMember(std::move(name), MemberKind::Property, detail::ResultTraits<R>::Type(r_), true,
                     std::move(get), std::move(set));
  }

  // Callers name R and kStatic; P... comes from the unnamed tuple pointer and F from the method.
  template <class R, bool kStatic, class... P, class F>
  ClassBuilder& AddMethod(std::string name, F method, std::tuple<P...>*) {
    if constexpr (kStatic) {
      static_assert(std::is_invocable_v<F, P...>, "the function cannot be called so");
    } else {
      // Tested with a non-const T&, so const and non-const member functions both pass, as do
      // callables taking either kind of reference.
      static_assert(std::is_invocable_v<F, T&, P...>, "the method cannot be called on T");
    }
    // Gives static and instance methods one signature with self in front, so CallWith can treat
    // them alike; a static method ignores self.
    auto call = [method](void* self, P... params) -> R {
      if constexpr (kStatic) {
        // Each parameter has exactly the type P, so forwarding moves a by-value std::string into
        // the call, while a `const std::string&` is passed on without a copy.
        return std::invoke(method, std::forward<P>(params)...);
      } else {
        return std::invoke(method, *static_cast<T*>(self), std::forward<P>(params)...);
      }
    };
    const TypeRegistry* r = &r_;
    MethodInfo::Invoker invoker = [r, call](void* self, std::span<const Value> args) {
      // The sequence has one index per parameter: two parameters give 0 and 1, so args[0] and
      // args[1] are read.
      return detail::CallWith<R, P...>(*r, self, args, call, std::index_sequence_for<P...>{});
    };
    // Types stand in parameter order, matching the order of the arguments; a method without
    // parameters gets an empty list.
    std::vector<const TypeInfo*> params{detail::ParamTraits<P>::Type(r_)...};
    // methods_ and lastMethod_ point at this element, so methodStore_ must keep its elements in
    // place as it grows, like memberStore_.
    MethodInfo& info = type_.methodStore_.emplace_back(std::move(name), &type_, std::move(params),
                                                       detail::ResultTraits<R>::Type(r_), kStatic,
                                                       std::move(invoker));
    type_.methods_.push_back(&info);
    lastMethod_ = &info;
    lastMember_ = nullptr;
    return *this;
  }

  ClassBuilder& SetAccess(Access access) {
    if (lastMember_ != nullptr) {
      lastMember_->SetAccess(access);
    } else if (lastMethod_ != nullptr) {
      lastMethod_->SetAccess(access);
    } else {
      // Reached when an access call comes before any member, as in
      // `registry.Class<T>(name).Private()`.
      throw InvalidOperationError("access needs a member of " + type_.fullName());
    }
    return *this;
  }

  TypeRegistry& r_;
  TypeInfo& type_;
  MemberInfo* lastMember_ = nullptr;
  MethodInfo* lastMethod_ = nullptr;
};

// Fluent registration of an enumeration: its entries in order and the flags mark.
template <class E>
class EnumBuilder {
 public:
  EnumBuilder(TypeRegistry& registry, TypeInfo& type) : r_(registry), type_(type) {}

  // Only names have to be unique. Two names may carry the same value, as enumerators can in C++.
  EnumBuilder& Entry(std::string name, E value) {
    if (type_.EnumValue(name).has_value()) {
      throw InvalidOperationError(type_.fullName() + " already has an entry named '" + name + "'");
    }
    type_.entries_.push_back({std::move(name), static_cast<std::int64_t>(value)});
    return *this;
  }
  EnumBuilder& Flags() {
    type_.flags_ = true;
    return *this;
  }
  EnumBuilder& InModule(std::string module) {
    type_.module_ = std::move(module);
    return *this;
  }
  template <class M>
  EnumBuilder& ClassMark(M mark) {
    static_assert(std::is_base_of_v<engine::Mark, M>, "marks derive from engine::Mark");
    // Unlike ClassBuilder's version, this one does not look for a Complete function on the mark.
    type_.marks_.Add(r_.MakeMark(typeid(M), std::make_shared<const M>(std::move(mark))));
    return *this;
  }

  const TypeInfo& type() const { return type_; }

 private:
  TypeRegistry& r_;
  TypeInfo& type_;
};

namespace detail {

// Everything is decided at compile time by the kind of T. The `if constexpr` branches are needed
// for more than speed: code such as MakeObject<T> for an abstract class, or a copy of a move-only
// one, must not be compiled at all.
template <class T>
void SetupType(TypeInfo& type) {
  type.cppType_ = &typeid(T);
  if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    type.enumMin_ = static_cast<std::int64_t>(std::numeric_limits<U>::min());
    // Caps the limit at what std::int64_t can hold: an enum over std::uint8_t gets 255, and one
    // over std::uint64_t gets 9223372036854775807, where a plain cast would give -1.
    type.enumMax_ = std::numeric_limits<U>::max() > std::numeric_limits<std::int64_t>::max()
                        ? std::numeric_limits<std::int64_t>::max()
                        : static_cast<std::int64_t>(std::numeric_limits<U>::max());
  } else if constexpr (std::is_class_v<T>) {
    constexpr bool isObject = std::is_base_of_v<Object, T>;
    // A private or deleted default constructor makes this false, and then a factory exists only if
    // Factory supplies one.
    constexpr bool makeable = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;
    type.isObject_ = isObject;
    type.isComponent_ = std::is_base_of_v<Component, T>;
    type.isDataAsset_ = std::is_base_of_v<DataAsset, T>;
    type.abstract_ = std::is_abstract_v<T>;
    if constexpr (isObject) {
      // The cast through T* applies the offset of the Object part, which need not be at the start
      // of T when T has several bases.
      type.asObject_ = [](void* pointer) -> Object* { return static_cast<T*>(pointer); };
      if constexpr (makeable) {
        type.objectFactory_ = []() -> std::unique_ptr<Object> { return MakeObject<T>(); };
      }
    } else {
      if constexpr (makeable) {
        type.instanceFactory_ = [](const TypeInfo* info) {
          return OwnedInstance{std::shared_ptr<void>(std::make_shared<T>()), info};
        };
      }
      // std::any holds only copyable types, so a move-only type gets no box functions. Types
      // derived from Object never reach this branch.
      if constexpr (std::is_copy_constructible_v<T>) {
        // Kept apart from the other two functions because a type can be copyable and still have no
        // default constructor.
        if constexpr (std::is_default_constructible_v<T>) {
          type.box_.makeDefault = [] { return std::any(T()); };
        }
        // The pointer form of any_cast returns null, rather than throwing, when the std::any holds
        // another type.
        type.box_.address = [](std::any& data) -> void* { return std::any_cast<T>(&data); };
        type.box_.copy = [](const void* pointer) {
          return std::any(*static_cast<const T*>(pointer));
        };
      }
    }
  }
}

}  // namespace detail

template <class T>
const TypeInfo* TypeRegistry::Declare() const {
  using Plain = std::remove_cv_t<T>;
  // Const and volatile are removed first, so `const T` and `T` lead to the same TypeInfo.
  if constexpr (detail::kIsBuiltin<Plain>) {
    return ValueTraits<Plain>::Type(*this);
  } else {
    static_assert(std::is_class_v<Plain> || std::is_enum_v<Plain>,
                  "only classes and enumerations are registered");
    // Asks for no full name, only the typeid and the setup function, so a type can be referred to
    // as a base or value type by its C++ type alone.
    return &Placeholder(typeid(Plain), &detail::SetupType<Plain>);
  }
}

template <class T>
ClassBuilder<T> TypeRegistry::Class(std::string fullName) {
  static_assert(std::is_class_v<T>, "Class registers a class");
  return ClassBuilder<T>(
      *this, Claim(typeid(T), std::move(fullName), TypeKind::Class, &detail::SetupType<T>));
}

template <class T>
ClassBuilder<T> TypeRegistry::Struct(std::string fullName) {
  // These conditions match the ones under which SetupType fills in the box's address and copy
  // functions, so a struct can be held by value.
  static_assert(
      std::is_class_v<T> && std::is_copy_constructible_v<T> && !std::is_base_of_v<Object, T>,
      "a struct is a copyable plain class");
  return ClassBuilder<T>(
      *this, Claim(typeid(T), std::move(fullName), TypeKind::Struct, &detail::SetupType<T>));
}

template <class T>
ClassBuilder<T> TypeRegistry::Interface(std::string fullName) {
  static_assert(std::is_class_v<T>, "Interface registers a class");
  ClassBuilder<T> builder(
      *this, Claim(typeid(T), std::move(fullName), TypeKind::Interface, &detail::SetupType<T>));
  // A class used as an interface may still be default-constructible in C++, in which case
  // SetupType gives it a factory; this removes it.
  builder.NoFactory();
  return builder;
}

template <class E>
EnumBuilder<E> TypeRegistry::Enum(std::string fullName) {
  static_assert(std::is_enum_v<E>, "Enum registers an enumeration");
  // For an enumeration SetupType records just the C++ type and the value limits; names and values
  // have to come from Entry calls, as the language offers no list of them.
  return EnumBuilder<E>(
      *this, Claim(typeid(E), std::move(fullName), TypeKind::Enum, &detail::SetupType<E>));
}

}  // namespace engine
