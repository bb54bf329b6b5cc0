#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/registry/Mark.h"
#include "engine/registry/Value.h"

namespace engine {

class TypeInfo;

enum class Access { Public, Protected, Private };
enum class MemberKind { Field, Property };

// A field or property of a registered type. Get and Set take an instance of the declaring
// type or of any registered type derived from it (ignored for static members); Set converts
// the value to the member's type first (TypeRegistry::Convert).
class MemberInfo {
 public:
  using Getter = std::function<Value(void* self)>;
  using Setter = std::function<void(void* self, const Value& converted)>;

  MemberInfo(std::string name, MemberKind kind, const TypeInfo* valueType,
             const TypeInfo* declaringType, bool isStatic, Getter getter, Setter setter);

  const std::string& name() const { return name_; }
  MemberKind kind() const { return kind_; }
  bool isField() const { return kind_ == MemberKind::Field; }
  bool isProperty() const { return kind_ == MemberKind::Property; }
  const TypeInfo* valueType() const { return valueType_; }
  const TypeInfo* declaringType() const { return declaringType_; }
  Access access() const { return access_; }
  bool isStatic() const { return static_; }
  bool canRead() const { return static_cast<bool>(getter_); }
  bool canWrite() const { return static_cast<bool>(setter_); }
  const MarkList& marks() const { return marks_; }

  // NotSupportedError "Get method is not defined for this property." when not readable.
  Value Get(const Instance& target) const;
  // NotSupportedError "Set method is not defined for this property." when read-only (a const
  // field reports the same); ArgumentError when the value has no conversion to the type.
  void Set(const Instance& target, const Value& value) const;

  void SetAccess(Access access) { access_ = access; }
  MarkList& mutableMarks() { return marks_; }

 private:
  void* Self(const Instance& target) const;

  std::string name_;
  MemberKind kind_;
  const TypeInfo* valueType_;
  const TypeInfo* declaringType_;
  Access access_ = Access::Public;
  bool static_;
  Getter getter_;
  Setter setter_;
  MarkList marks_;
};

// The instance pointer adjusted to `declaringType`; NullReferenceError for an empty
// instance, ArgumentError when the instance is not of that type. The messages name the member
// as declaring type + "." + `member`; they are built only on failure.
void* InstanceAs(const Instance& target, const TypeInfo* declaringType, std::string_view member);

}  // namespace engine
