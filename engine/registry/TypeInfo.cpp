/*
 * Answers questions about one registered type: its bases, members, marks and enumeration entries,
 * and how to make or unbox its values. IsA and UpcastTo search all of bases_, interfaces included,
 * while member, method and mark lookups follow only the single baseType_ chain. Member and method
 * listings go root first, but finds go nearest first, so a derived field hides a base field of the
 * same name. The create functions throw InvalidOperationError when the operation they need was not
 * registered.
 */
#include "engine/registry/TypeInfo.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// This type and its base classes, the root first.
std::vector<const TypeInfo*> ClassChain(const TypeInfo* type, bool inherited) {
  std::vector<const TypeInfo*> chain;
  // Collects from the type upwards, then reverses: Transform gives Object, Component, Transform.
  // Without `inherited` the loop stops after one type.
  for (; type != nullptr; type = inherited ? type->baseType() : nullptr) chain.push_back(type);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

const MemberInfo* FindIn(const std::vector<const MemberInfo*>& members, std::string_view name) {
  for (const MemberInfo* member : members) {
    if (member->name() == name) return member;
  }
  return nullptr;
}

}  // namespace

std::string_view TypeInfo::name() const {
  const std::string_view full = fullName_;
  // These names wrap another full name, so cutting at the last dot would turn
  // "List<Engine.Vector3>" into "Vector3>".
  if (kind_ == TypeKind::List || kind_ == TypeKind::Ref || kind_ == TypeKind::Pointer) return full;
  const std::size_t dot = full.rfind('.');
  // A name without a dot, such as "int32", stays whole. The view points into fullName_ and must
  // not outlive this TypeInfo.
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

bool TypeInfo::registered() const {
  // The element may itself be a list, Ref or pointer, so the question passes down to the innermost
  // type.
  return element_ != nullptr ? element_->registered() : registered_;
}

bool TypeInfo::isValueType() const {
  switch (kind_) {
    case TypeKind::Unknown:
    case TypeKind::Class:
    case TypeKind::Interface:
    case TypeKind::List:
    case TypeKind::Ref:
    case TypeKind::Pointer:
      return false;
    // A kind missing from the cases above counts as a value type, so a new reference-like kind
    // must be added there.
    default:
      return true;
  }
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  if (other == nullptr) return false;
  if (other == this) return true;
  for (const BaseLink& base : bases_) {
    if (base.type->IsA(other)) return true;
  }
  return false;
}

void* TypeInfo::UpcastTo(void* ptr, const TypeInfo* to) const {
  if (ptr == nullptr || to == nullptr) return nullptr;
  if (to == this) return ptr;
  for (const BaseLink& base : bases_) {
    // Each step applies its own link's adjustment before searching further, so offsets add up
    // along the path. If a base can be reached by two paths, the first in bases_ order wins.
    if (void* found = base.type->UpcastTo(base.upcast(ptr), to)) return found;
  }
  return nullptr;
}

std::vector<const MemberInfo*> TypeInfo::Fields(bool inherited) const {
  std::vector<const MemberInfo*> all;
  for (const TypeInfo* type : ClassChain(this, inherited)) {
    all.insert(all.end(), type->fields_.begin(), type->fields_.end());
  }
  return all;
}

std::vector<const MemberInfo*> TypeInfo::Properties(bool inherited) const {
  std::vector<const MemberInfo*> all;
  for (const TypeInfo* type : ClassChain(this, inherited)) {
    all.insert(all.end(), type->properties_.begin(), type->properties_.end());
  }
  return all;
}

std::vector<const MemberInfo*> TypeInfo::Members(bool inherited) const {
  std::vector<const MemberInfo*> all = Fields(inherited);
  // Properties follow the fields of the whole chain, so a base class's property comes after a
  // derived class's field.
  const std::vector<const MemberInfo*> properties = Properties(inherited);
  all.insert(all.end(), properties.begin(), properties.end());
  return all;
}

std::vector<const MethodInfo*> TypeInfo::Methods(bool inherited) const {
  std::vector<const MethodInfo*> all;
  for (const TypeInfo* type : ClassChain(this, inherited)) {
    all.insert(all.end(), type->methods_.begin(), type->methods_.end());
  }
  return all;
}

const MemberInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->baseType_) {
    if (const MemberInfo* found = FindIn(type->fields_, name)) return found;
  }
  return nullptr;
}

const MemberInfo* TypeInfo::FindProperty(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->baseType_) {
    if (const MemberInfo* found = FindIn(type->properties_, name)) return found;
  }
  return nullptr;
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
  // A field anywhere in the base chain wins over a property, even one declared on this type
  // itself.
  const MemberInfo* field = FindField(name);
  return field != nullptr ? field : FindProperty(name);
}

// Looks at this type alone, so a name used only by a base class is not found.
const MemberInfo* TypeInfo::FindMemberDeclared(std::string_view name) const {
  const MemberInfo* field = FindIn(fields_, name);
  return field != nullptr ? field : FindIn(properties_, name);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->baseType_) {
    for (const MethodInfo* method : type->methods_) {
      // The name alone decides: among overloads on one type the first in methods_ is returned. To
      // choose by arguments, go through Methods with MatchesExactly or Accepts.
      if (method->name() == name) return method;
    }
  }
  return nullptr;
}

// Goes nearest first, the reverse of the member listings, so a type's own marks precede those of
// its bases.
std::vector<MarkInfo> TypeInfo::Marks(bool inherit) const {
  std::vector<MarkInfo> all;
  for (const TypeInfo* type = this; type != nullptr; type = inherit ? type->baseType_ : nullptr) {
    all.insert(all.end(), type->marks_.all().begin(), type->marks_.all().end());
  }
  return all;
}

bool TypeInfo::HasMark(const TypeInfo* markType, bool inherit) const {
  for (const TypeInfo* type = this; type != nullptr; type = inherit ? type->baseType_ : nullptr) {
    if (type->marks_.Has(markType)) return true;
  }
  return false;
}

std::optional<std::int64_t> TypeInfo::EnumValue(std::string_view name) const {
  for (const EnumEntry& entry : entries_) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

const std::string* TypeInfo::EnumName(std::int64_t value) const {
  for (const EnumEntry& entry : entries_) {
    // When two entries share a value, the one registered first gives the name.
    if (entry.value == value) return &entry.name;
  }
  return nullptr;
}

std::string TypeInfo::EnumText(std::int64_t value) const {
  if (const std::string* exact = EnumName(value)) return *exact;
  // Zero is kept out because nothing would be left to match and the result would be an empty
  // string instead of "0".
  if (flags_ && value != 0) {
    std::string text;
    std::int64_t rest = value;
    for (const EnumEntry& entry : entries_) {
      // A zero entry would match every value, so it is skipped. An entry must fit wholly in the
      // bits still left: with A=1, B=2, AB=3 in that order, a value of 3 matches A exactly in no
      // step here, since EnumName has already returned "AB".
      if (entry.value == 0 || (entry.value & rest) != entry.value) continue;
      text += (text.empty() ? "" : ", ") + entry.name;
      rest &= ~entry.value;
    }
    // Leftover bits discard the partial text. With A=1, B=2, C=4, the value 5 gives "A, C", but 9
    // leaves 8 over and becomes "9".
    if (rest == 0) return text;
  }
  return std::to_string(value);
}

bool TypeInfo::HasFactory() const {
  // A default value counts only for structs; a class that has makeDefault alone reports false
  // here, though CreateValue works on it.
  return static_cast<bool>(objectFactory_) || static_cast<bool>(instanceFactory_) ||
         (kind_ == TypeKind::Struct && box_.makeDefault != nullptr);
}

std::unique_ptr<Object> TypeInfo::CreateObject() const {
  if (!isObject_) throw InvalidOperationError(fullName_ + " is not an object type");
  if (!objectFactory_) {
    throw InvalidOperationError(fullName_ + " has no parameterless constructor");
  }
  return objectFactory_();
}

OwnedInstance TypeInfo::CreateInstance() const {
  // Checked before the factory, so an object type is refused here even if it has one.
  if (isObject_) {
    throw InvalidOperationError(fullName_ + " is an object type; make it with CreateObject");
  }
  if (!instanceFactory_) {
    throw InvalidOperationError(fullName_ + " has no parameterless constructor");
  }
  return instanceFactory_(this);
}

Value TypeInfo::CreateValue() const {
  if (box_.makeDefault == nullptr) {
    throw InvalidOperationError(fullName_ + " has no parameterless constructor");
  }
  return Value::FromStruct(this, box_.makeDefault());
}

Value TypeInfo::CopyValue(const void* ptr) const {
  if (box_.copy == nullptr) throw InvalidOperationError(fullName_ + " cannot be copied");
  // The pointer must already be at this type, since a void pointer gives the copy nothing to
  // check.
  return Value::FromStruct(this, box_.copy(ptr));
}

void* TypeInfo::Unbox(std::any& data) const {
  if (box_.address == nullptr) throw InvalidOperationError(fullName_ + " is not a struct");
  // The result points into `data`, so it is usable only while `data` lives and keeps its contents.
  void* ptr = box_.address(data);
  if (ptr == nullptr) throw InvalidOperationError("the value does not hold a " + fullName_);
  return ptr;
}

}  // namespace engine
