/*
 * Builds, reads and prints type-erased values. A value pairs a TypeInfo tag with a variant that
 * has fewer alternatives than there are types: both integer types and enumerations are held as
 * int64, and float as double, so the tag tells them apart. The typed accessors go through Get,
 * which throws when the variant holds another alternative. ToString supplies the text for those
 * errors, so it reads the variant directly and not through the accessors.
 */
#include "engine/registry/Value.h"

#include <array>
#include <charconv>

#include "engine/core/Errors.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

const TypeInfo* BuiltinType(TypeKind kind) {
  return TypeRegistry::Builtin(kind);
}

// to_chars writes the shortest text that reads back as the same number, which fits in 32
// characters for any double. It adds no terminating zero, so the length comes from result.ptr.
std::string NumberText(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// The separate float version keeps messages short: 0.1f prints as 0.1 here, but would print as
// 0.10000000149011612 once widened to double.
std::string NumberText(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

Value Value::Of(bool value) {
  return {BuiltinType(TypeKind::Bool), value};
}
Value Value::Of(std::int32_t value) {
  return {BuiltinType(TypeKind::Int32), static_cast<std::int64_t>(value)};
}
Value Value::Of(std::int64_t value) {
  return {BuiltinType(TypeKind::Int64), value};
}
// Widening to double is exact, so AsFloat returns the very same float.
Value Value::Of(float value) {
  return {BuiltinType(TypeKind::Float), static_cast<double>(value)};
}
Value Value::Of(double value) {
  return {BuiltinType(TypeKind::Double), value};
}
Value Value::Of(std::string value) {
  return {BuiltinType(TypeKind::String), std::move(value)};
}
// Without this overload a string literal would pick Of(bool), because the built-in conversion from
// pointer to bool ranks above the one to std::string. The pointer must not be null.
Value Value::Of(const char* value) {
  return Of(std::string(value));
}
Value Value::Of(Vector2 value) {
  return {BuiltinType(TypeKind::Vector2), value};
}
Value Value::Of(Vector3 value) {
  return {BuiltinType(TypeKind::Vector3), value};
}
Value Value::Of(Color value) {
  return {BuiltinType(TypeKind::Color), value};
}
Value Value::Of(const TypeInfo* value) {
  return {BuiltinType(TypeKind::Type), value};
}

// None of the From functions checks the type against the data. The caller has to pass a type of
// the right kind, since ToString and StructInstance rely on the tag.
Value Value::FromEnum(const TypeInfo* enumType, std::int64_t value) {
  return {enumType, value};
}
Value Value::FromObject(const TypeInfo* refType, Ref<Object> object) {
  return {refType, std::move(object)};
}
Value Value::FromInstance(const TypeInfo* pointerType, Instance instance) {
  return {pointerType, instance};
}
Value Value::FromList(const TypeInfo* listType, std::vector<Value> items) {
  return {listType, std::move(items)};
}
Value Value::FromStruct(const TypeInfo* type, std::any data) {
  return {type, std::move(data)};
}

// The reference points into this value's storage, so it lasts only until the value is changed or
// destroyed. `what` ends the message, as in: value 3 (int32) is not a bool.
template <class S>
const S& Value::Get(const char* what) const {
  if (const S* held = std::get_if<S>(&storage_)) return *held;
  throw InvalidOperationError("value " + ToString() + " (" +
                              (type_ != nullptr ? type_->fullName() : std::string("none")) +
                              ") is not " + what);
}

bool Value::AsBool() const {
  return Get<bool>("a bool");
}
std::int32_t Value::AsInt32() const {
  // An int64 is stored just like an int32, so only the tag can refuse it; it is refused even when
  // the number would fit.
  if (type_ != nullptr && type_->kind() == TypeKind::Int64) {
    throw InvalidOperationError("value " + ToString() + " is an int64, not an int32");
  }
  return static_cast<std::int32_t>(Get<std::int64_t>("an integer"));
}
std::int64_t Value::AsInt64() const {
  return Get<std::int64_t>("an integer");
}
float Value::AsFloat() const {
  // A value tagged double is accepted too and may lose precision here.
  return static_cast<float>(Get<double>("a real number"));
}
double Value::AsDouble() const {
  return Get<double>("a real number");
}
const std::string& Value::AsString() const {
  return Get<std::string>("a string");
}
Vector2 Value::AsVector2() const {
  return Get<Vector2>("a Vector2");
}
Vector3 Value::AsVector3() const {
  return Get<Vector3>("a Vector3");
}
Color Value::AsColor() const {
  return Get<Color>("a Color");
}
const TypeInfo* Value::AsType() const {
  return Get<const TypeInfo*>("a type");
}
Object* Value::AsObject() const {
  return Get<Ref<Object>>("an object reference").get();
}
const Ref<Object>& Value::AsRef() const {
  return Get<Ref<Object>>("an object reference");
}
const Instance& Value::AsInstance() const {
  return Get<Instance>("an instance pointer");
}
const std::vector<Value>& Value::AsList() const {
  return Get<std::vector<Value>>("a list");
}
std::vector<Value>& Value::AsList() {
  // as_const selects the const overload; without it this function would call itself forever.
  // Dropping const again is valid because this value is not const. Changes made through the result
  // are not checked against the list's element type.
  return const_cast<std::vector<Value>&>(std::as_const(*this).AsList());
}
const std::any& Value::StructData() const {
  return Get<std::any>("a struct");
}
// The instance points into this value's own storage, so the value must outlive it and must not be
// reassigned meanwhile.
Instance Value::StructInstance() {
  auto& data = const_cast<std::any&>(StructData());
  return {type_->Unbox(data), type_};
}

bool Value::IsNumber() const {
  // Enumerations share the int64 alternative and have to be ruled out by kind. A bool has an
  // alternative of its own, so it is no number.
  return type_ != nullptr &&
         (std::holds_alternative<double>(storage_) ||
          (std::holds_alternative<std::int64_t>(storage_) && type_->kind() != TypeKind::Enum));
}

bool Value::IsInteger() const {
  return type_ != nullptr && std::holds_alternative<std::int64_t>(storage_) &&
         type_->kind() != TypeKind::Enum;
}

std::string Value::ToString() const {
  // Has one overload for each alternative of Storage. The monostate case must not touch type_,
  // which is null in an empty value.
  struct Text {
    const Value& self;
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(std::int64_t v) const {
      if (self.type_->kind() == TypeKind::Enum) return self.type_->EnumText(v);
      return std::to_string(v);
    }
    std::string operator()(double v) const {
      // Narrowing back to float picks the shorter float text for values tagged Float.
      return self.type_->kind() == TypeKind::Float ? NumberText(static_cast<float>(v))
                                                   : NumberText(v);
    }
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    std::string operator()(Vector2 v) const {
      return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ")";
    }
    std::string operator()(Vector3 v) const {
      return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
    }
    std::string operator()(Color v) const {
      return "RGBA(" + NumberText(v.r) + ", " + NumberText(v.g) + ", " + NumberText(v.b) + ", " +
             NumberText(v.a) + ")";
    }
    std::string operator()(const TypeInfo* v) const {
      return v != nullptr ? v->fullName() : std::string("null type");
    }
    std::string operator()(const Ref<Object>& v) const {
      // A reference whose object is gone prints as null, just like an empty one.
      const Object* object = v.get();
      return object != nullptr ? "'" + object->name() + "'" : std::string("null");
    }
    std::string operator()(const Instance& v) const {
      return v ? v.type->fullName() + " instance" : std::string("null");
    }
    std::string operator()(const std::vector<Value>& v) const {
      return "[" + std::to_string(v.size()) + " items]";
    }
    std::string operator()(const std::any&) const { return self.type_->fullName() + " value"; }
  };
  return std::visit(Text{*this}, storage_);
}

}  // namespace engine
