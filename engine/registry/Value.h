#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;
class TypeInfo;

// A pointer to an instance of a registered type, together with the registered type the
// pointer points at (its most-derived registered type where known).
struct Instance {
  void* ptr = nullptr;
  const TypeInfo* type = nullptr;

  explicit operator bool() const { return ptr != nullptr; }
};

// An instance of a plain registered class made by its factory; shared ownership.
struct OwnedInstance {
  std::shared_ptr<void> ptr;
  const TypeInfo* type = nullptr;

  Instance get() const { return {ptr.get(), type}; }
  explicit operator bool() const { return ptr != nullptr; }
};

// A type-erased value of a registered value type, tagged with its TypeInfo:
//   bool, int32, int64, float, double, string, Vector2, Vector3, Color, a type,
//   an enumeration value, a Ref to an object, a pointer to a plain instance,
//   a list of values, or a copy of a registered struct.
// An empty Value (no type) stands for "none".
class Value {
 public:
  Value() = default;

  static Value Of(bool value);
  static Value Of(std::int32_t value);
  static Value Of(std::int64_t value);
  static Value Of(float value);
  static Value Of(double value);
  static Value Of(std::string value);
  static Value Of(const char* value);
  static Value Of(Vector2 value);
  static Value Of(Vector3 value);
  static Value Of(Color value);
  static Value Of(const TypeInfo* value);

  static Value FromEnum(const TypeInfo* enumType, std::int64_t value);
  // `refType` is a Ref type (TypeRegistry::RefOf).
  static Value FromObject(const TypeInfo* refType, Ref<Object> object);
  // `pointerType` is a pointer type (TypeRegistry::PointerOf).
  static Value FromInstance(const TypeInfo* pointerType, Instance instance);
  // `listType` is a list type (TypeRegistry::ListOf); the items are of its element type.
  static Value FromList(const TypeInfo* listType, std::vector<Value> items);
  // `data` holds a value of the registered struct (or copyable class) `type`.
  static Value FromStruct(const TypeInfo* type, std::any data);

  const TypeInfo* type() const { return type_; }
  bool empty() const { return type_ == nullptr; }

  // Exact accessors: InvalidOperationError when the value holds something else.
  bool AsBool() const;
  std::int32_t AsInt32() const;  // int32, or an enumeration value
  std::int64_t AsInt64() const;  // int32, int64 or an enumeration value
  float AsFloat() const;         // float or double
  double AsDouble() const;       // float or double
  const std::string& AsString() const;
  Vector2 AsVector2() const;
  Vector3 AsVector3() const;
  Color AsColor() const;
  const TypeInfo* AsType() const;
  // The object, or nullptr when the reference is empty or the object is gone.
  Object* AsObject() const;
  const Ref<Object>& AsRef() const;
  const Instance& AsInstance() const;
  const std::vector<Value>& AsList() const;
  std::vector<Value>& AsList();
  const std::any& StructData() const;
  // The struct inside this value, to read or write its members in place.
  Instance StructInstance();

  bool IsNumber() const;   // int32, int64, float or double
  bool IsInteger() const;  // int32 or int64

  // Short readable text for messages: 3, 2.5, "text", (1, 2), Name (object), [3 items].
  std::string ToString() const;

 private:
  using Storage =
      std::variant<std::monostate, bool, std::int64_t, double, std::string, Vector2, Vector3, Color,
                   const TypeInfo*, Ref<Object>, Instance, std::vector<Value>, std::any>;

  Value(const TypeInfo* type, Storage storage) : type_(type), storage_(std::move(storage)) {}

  template <class S>
  const S& Get(const char* what) const;

  const TypeInfo* type_ = nullptr;
  Storage storage_;
};

}  // namespace engine
