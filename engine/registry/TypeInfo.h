#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/registry/Mark.h"
#include "engine/registry/MemberInfo.h"
#include "engine/registry/MethodInfo.h"
#include "engine/registry/Value.h"

namespace engine {

class Object;
class TypeInfo;
class TypeRegistry;

namespace detail {
template <class T>
void SetupType(TypeInfo& type);
}  // namespace detail

enum class TypeKind {
  Unknown,  // named by a member or base before its own registration
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Color,
  Type,  // a reference to a TypeInfo
  Enum,
  Struct,     // a plain value type with members
  Class,      // components, data assets, entities, plain classes
  Interface,  // a class used only as a base
  List,       // std::vector of the element type
  Ref,        // Ref<T> to an object
  Pointer,    // T* to a plain instance
};

struct EnumEntry {
  std::string name;
  std::int64_t value = 0;
};

// A direct base (class or interface) with the pointer adjustment from this type to it.
struct BaseLink {
  const TypeInfo* type = nullptr;
  void* (*upcast)(void*) = nullptr;
  bool isInterface = false;
};

// Everything the registry knows about one type. Built by TypeRegistry and its builders;
// read-only once registration is done.
class TypeInfo {
 public:
  TypeKind kind() const { return kind_; }
  // "Engine.SceneObject", "VandrelGames.Player", "int32", "List<Engine.Vector3>".
  const std::string& fullName() const { return fullName_; }
  // The last segment of the full name: "Player".
  std::string_view name() const;
  const std::string& module() const { return module_; }
  // False for a placeholder named before its own registration; a list, Ref or pointer type
  // follows its element.
  bool registered() const;
  TypeRegistry* registry() const { return registry_; }
  const std::type_info* cppType() const { return cppType_; }

  bool isValueType() const;  // builtins, enumerations, structs
  bool isObject() const { return isObject_; }
  bool isComponent() const { return isComponent_; }
  bool isDataAsset() const { return isDataAsset_; }
  bool isAbstract() const { return abstract_; }

  // The base class (the first Base<> registered), or nullptr.
  const TypeInfo* baseType() const { return baseType_; }
  const std::vector<const TypeInfo*>& interfaces() const { return interfaces_; }
  const std::vector<BaseLink>& bases() const { return bases_; }
  // This type, or one of its bases or interfaces at any depth, is `other`.
  bool IsA(const TypeInfo* other) const;
  // `ptr` (pointing at this type) adjusted to `to`, or nullptr when `to` is no base of it.
  void* UpcastTo(void* ptr, const TypeInfo* to) const;

  // List element type, or the target of a Ref or pointer type.
  const TypeInfo* elementType() const { return element_; }
  const TypeInfo* targetType() const { return element_; }

  // Members declared by this type, in declaration order.
  const std::vector<const MemberInfo*>& declaredFields() const { return fields_; }
  const std::vector<const MemberInfo*>& declaredProperties() const { return properties_; }
  const std::vector<const MethodInfo*>& declaredMethods() const { return methods_; }
  // Fields, then properties, each group in declaration order, base classes first when
  // `inherited` (interfaces contribute nothing).
  std::vector<const MemberInfo*> Fields(bool inherited = true) const;
  std::vector<const MemberInfo*> Properties(bool inherited = true) const;
  std::vector<const MemberInfo*> Members(bool inherited = true) const;
  std::vector<const MethodInfo*> Methods(bool inherited = true) const;
  // Nearest first: this type, then its base classes.
  const MemberInfo* FindField(std::string_view name) const;
  const MemberInfo* FindProperty(std::string_view name) const;
  // A field of that name, else a property.
  const MemberInfo* FindMember(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;

  // Class marks; with `inherit`, those of the base classes follow this type's own.
  const MarkList& marks() const { return marks_; }
  std::vector<MarkInfo> Marks(bool inherit = true) const;
  bool HasMark(const TypeInfo* markType, bool inherit = true) const;
  template <class M>
  const M* FindMark(bool inherit = true) const {
    for (const TypeInfo* type = this; type != nullptr; type = inherit ? type->baseType_ : nullptr) {
      if (const M* mark = type->marks_.Find<M>()) return mark;
    }
    return nullptr;
  }

  // Enumerations: entries in registration order and the flags mark.
  const std::vector<EnumEntry>& enumEntries() const { return entries_; }
  bool isFlags() const { return flags_; }
  std::optional<std::int64_t> EnumValue(std::string_view name) const;
  const std::string* EnumName(std::int64_t value) const;
  // The entry's name; for flags a combination "A, B"; otherwise the number as text.
  std::string EnumText(std::int64_t value) const;
  // The range of the underlying integer type.
  std::int64_t enumMin() const { return enumMin_; }
  std::int64_t enumMax() const { return enumMax_; }

  // Factories. HasFactory is false for abstract types and types without a parameterless
  // constructor; the Create functions then fail with InvalidOperationError.
  bool HasFactory() const;
  // Components, data assets and other objects, made through MakeObject.
  std::unique_ptr<Object> CreateObject() const;
  // Plain classes.
  OwnedInstance CreateInstance() const;
  // Structs (and copyable classes): a default value.
  Value CreateValue() const;
  // A struct value holding a copy of the instance at `ptr` (pointing at this type).
  Value CopyValue(const void* ptr) const;
  bool canBox() const { return box_.address != nullptr; }
  // The struct inside `data` (a value of this type).
  void* Unbox(std::any& data) const;
  // An instance pointer of this object type as an Object.
  Object* AsObject(void* ptr) const { return asObject_ != nullptr ? asObject_(ptr) : nullptr; }

 private:
  friend class TypeRegistry;
  template <class T>
  friend class ClassBuilder;
  template <class E>
  friend class EnumBuilder;
  template <class T>
  friend void detail::SetupType(TypeInfo& type);

  struct BoxOps {
    std::any (*makeDefault)() = nullptr;
    void* (*address)(std::any&) = nullptr;
    std::any (*copy)(const void*) = nullptr;
  };

  TypeInfo() = default;
  const MemberInfo* FindMemberDeclared(std::string_view name) const;

  TypeKind kind_ = TypeKind::Unknown;
  std::string fullName_;
  std::string module_;
  bool registered_ = false;
  TypeRegistry* registry_ = nullptr;
  const std::type_info* cppType_ = nullptr;
  bool isObject_ = false;
  bool isComponent_ = false;
  bool isDataAsset_ = false;
  bool abstract_ = false;
  const TypeInfo* baseType_ = nullptr;
  std::vector<const TypeInfo*> interfaces_;
  std::vector<BaseLink> bases_;
  const TypeInfo* element_ = nullptr;

  std::deque<MemberInfo> memberStore_;
  std::deque<MethodInfo> methodStore_;
  std::vector<const MemberInfo*> fields_;
  std::vector<const MemberInfo*> properties_;
  std::vector<const MethodInfo*> methods_;
  MarkList marks_;

  std::vector<EnumEntry> entries_;
  bool flags_ = false;
  std::int64_t enumMin_ = 0;
  std::int64_t enumMax_ = 0;

  std::function<std::unique_ptr<Object>()> objectFactory_;
  std::function<OwnedInstance(const TypeInfo*)> instanceFactory_;
  Object* (*asObject_)(void*) = nullptr;
  BoxOps box_;
};

}  // namespace engine
