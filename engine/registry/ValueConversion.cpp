/*
 * Converts a value to a requested type. ConvertValue returns the value itself when the type
 * already matches, otherwise it chooses a helper by the kind of the target, and ToList calls back
 * into it for each item. A helper either returns a new value tagged with the target type or
 * throws: ArgumentError when there is no conversion, ArgumentOutOfRangeError when a number does
 * not fit, NullReferenceError when null would have to be copied. The source value is left
 * unchanged.
 */
#include "engine/registry/ValueConversion.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

std::string Describe(const Value& value) {
  if (value.empty()) return "none";
  return value.ToString() + " (" + value.type()->fullName() + ")";
}

[[noreturn]] void Mismatch(const Value& value, const TypeInfo* to) {
  throw ArgumentError("cannot convert " + Describe(value) + " to " + to->fullName());
}

[[noreturn]] void OutOfRange(const Value& value, const TypeInfo* to) {
  throw ArgumentOutOfRangeError(value.ToString() + " is out of range for " + to->fullName());
}

// Maps an empty value to Unknown, so the helpers can compare kinds without testing for a null type
// first.
TypeKind KindOf(const Value& value) {
  return value.empty() ? TypeKind::Unknown : value.type()->kind();
}

// Value::IsInteger leaves enumerations out; they are added here because AsInt64 reads them as
// well.
bool IsIntegral(const Value& value) {
  return value.IsInteger() || KindOf(value) == TypeKind::Enum;
}

// The value as a whole number; false when it is no number or not whole.
bool WholeNumber(const Value& value, const TypeInfo* to, std::int64_t& out) {
  if (IsIntegral(value)) {
    out = value.AsInt64();
    return true;
  }
  if (!value.IsNumber()) return false;
  const double real = value.AsDouble();
  // A number that is not whole throws here, so false is left for values that are no number at all:
  // 2.0 becomes 2, while 2.5, infinity and NaN are errors.
  if (!std::isfinite(real) || real != std::trunc(real)) {
    throw ArgumentError(value.ToString() + " is not a whole number, so it is no " + to->fullName());
  }
  // 2^63 is exactly representable; anything at or beyond it does not fit an int64.
  if (real < -9223372036854775808.0 || real >= 9223372036854775808.0) OutOfRange(value, to);
  out = static_cast<std::int64_t>(real);
  return true;
}

Value ToInteger(const Value& value, const TypeInfo* to) {
  std::int64_t number = 0;
  if (!WholeNumber(value, to, number)) Mismatch(value, to);
  // An int64 target needs no further check. For int32 the bounds are compared before the cast:
  // 3000000000 passes as int64 but is out of range as int32.
  if (to->kind() == TypeKind::Int64) return Value::Of(number);
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    OutOfRange(value, to);
  }
  return Value::Of(static_cast<std::int32_t>(number));
}

Value ToReal(const Value& value, const TypeInfo* to) {
  if (!value.IsNumber() && KindOf(value) != TypeKind::Enum) Mismatch(value, to);
  // Integers and enumerations go through int64. Beyond 2^53 not every integer has an exact double,
  // so large ones may be rounded.
  const double real = IsIntegral(value) ? static_cast<double>(value.AsInt64()) : value.AsDouble();
  if (to->kind() == TypeKind::Double) return Value::Of(real);
  // Only finite numbers can be out of range: 1e39 is refused, while infinity and NaN carry over to
  // float. The test precedes the cast because converting a double outside float's range is
  // undefined.
  if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max()) {
    OutOfRange(value, to);
  }
  return Value::Of(static_cast<float>(real));
}

// Strips spaces only, not tabs or line breaks. The result is a view into the caller's text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// An entry name, or for flags names joined by "," or "|".
Value EnumFromName(const Value& value, const TypeInfo* to) {
  const std::string& text = value.AsString();
  auto unknown = [&](std::string_view name) {
    throw ArgumentError("\"" + std::string(name) + "\" is not a value of " + to->fullName());
  };
  // Without flags the text is looked up as it stands, with no splitting or trimming.
  if (!to->isFlags()) {
    const auto number = to->EnumValue(text);
    if (!number) unknown(text);
    return Value::FromEnum(to, *number);
  }
  std::int64_t bits = 0;
  std::string_view rest = text;
  // Takes one name per round and ORs its bits in. With Red = 1 and Blue = 4, "Red | Blue" first
  // gives 1, then " Blue" is trimmed and makes it 5; finding no further separator ends the loop.
  while (true) {
    const std::size_t cut = rest.find_first_of(",|");
    const std::string_view name = Trim(rest.substr(0, cut));
    const auto number = to->EnumValue(name);
    if (!number) unknown(name);
    bits |= *number;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return Value::FromEnum(to, bits);
}

Value ToEnum(const Value& value, const TypeInfo* to) {
  if (KindOf(value) == TypeKind::String) return EnumFromName(value, to);
  // A value of the same enumeration was returned by ConvertValue already, so this is a different
  // one. It must be refused here, because WholeNumber would accept it as an integer.
  if (KindOf(value) == TypeKind::Enum) Mismatch(value, to);
  std::int64_t number = 0;
  if (!WholeNumber(value, to, number)) Mismatch(value, to);
  // Only the range is tested, so a number between the bounds is accepted even if no entry has it.
  if (number < to->enumMin() || number > to->enumMax()) OutOfRange(value, to);
  return Value::FromEnum(to, number);
}

Value ToList(const TypeRegistry& registry, const Value& value, const TypeInfo* to) {
  if (KindOf(value) != TypeKind::List) Mismatch(value, to);
  std::vector<Value> items;
  items.reserve(value.AsList().size());
  // An item is added only once it has been converted, so items.size() is the index of the one that
  // failed. Nested lists add a prefix per level, as in "item 1: item 0: ...".
  for (const Value& item : value.AsList()) {
    try {
      items.push_back(ConvertValue(registry, item, to->elementType()));
    } catch (const ArgumentOutOfRangeError& error) {
      throw ArgumentOutOfRangeError("item " + std::to_string(items.size()) + ": " + error.what());
    } catch (const ArgumentError& error) {
      throw ArgumentError("item " + std::to_string(items.size()) + ": " + error.what());
    }
  }
  return Value::FromList(to, std::move(items));
}

// The instance a reference or pointer value points at; an empty instance for null.
Instance Target(const TypeRegistry& registry, const Value& value) {
  // Expects a Ref or Pointer value, because AsObject throws for anything else. InstanceOf throws
  // in turn when the object's class is not registered.
  if (KindOf(value) == TypeKind::Pointer) return value.AsInstance();
  Object* object = value.AsObject();
  return object != nullptr ? registry.InstanceOf(*object) : Instance{};
}

bool IsReference(const Value& value) {
  return KindOf(value) == TypeKind::Ref || KindOf(value) == TypeKind::Pointer;
}

[[noreturn]] void NotA(const Value& value, const Instance& instance, const TypeInfo* target) {
  throw ArgumentError(value.ToString() + " (" + instance.type->fullName() + ") is not a " +
                      target->fullName());
}

Value ToRef(const TypeRegistry& registry, const Value& value, const TypeInfo* to) {
  if (value.empty()) return Value::FromObject(to, {});
  if (!IsReference(value)) Mismatch(value, to);
  // With no object left there is no type to check, so the same reference is kept and only its tag
  // changes.
  if (KindOf(value) == TypeKind::Ref && value.AsObject() == nullptr) {
    return Value::FromObject(to, value.AsRef());
  }
  const Instance instance = Target(registry, value);
  // Null references have returned above, so only a null pointer value gets here.
  if (!instance) return Value::FromObject(to, {});
  // A pointer may lead to a plain instance that is no Object, and such an instance cannot be held
  // by a Ref.
  Object* object = instance.type->AsObject(instance.ptr);
  if (object == nullptr) Mismatch(value, to);
  if (!instance.type->IsA(to->targetType())) NotA(value, instance, to->targetType());
  return Value::FromObject(to, Ref<Object>(object));
}

Value ToPointer(const TypeRegistry& registry, const Value& value, const TypeInfo* to) {
  if (value.empty()) return Value::FromInstance(to, {});
  if (!IsReference(value)) Mismatch(value, to);
  const Instance instance = Target(registry, value);
  if (!instance) return Value::FromInstance(to, {});
  // The cast serves only as a test. The result keeps the instance's own address and type, which
  // belong together; the target type is recorded in the value's tag alone.
  if (registry.Cast(instance, to->targetType()) == nullptr) {
    NotA(value, instance, to->targetType());
  }
  return Value::FromInstance(to, instance);
}

// A copy of a struct, or of what a reference points at, as the (base) type `to`.
Value ToCopy(const TypeRegistry& registry, const Value& value, const TypeInfo* to) {
  if (!to->canBox()) Mismatch(value, to);
  Instance instance;
  // StructInstance needs a value that is not const and returns a pointer into it. This copy must
  // therefore live until CopyValue has run.
  Value held = value;
  if (IsReference(value)) {
    instance = Target(registry, value);
    // Null is an error here, unlike in ToRef and ToPointer, because there is nothing to copy.
    if (!instance) throw NullReferenceError("cannot copy null into a " + to->fullName());
  } else if (KindOf(value) == TypeKind::Struct || KindOf(value) == TypeKind::Class) {
    instance = held.StructInstance();
  } else {
    Mismatch(value, to);
  }
  // The address is adjusted to the base `to`, so only that part of a derived struct is copied.
  const void* source = registry.Cast(instance, to);
  if (source == nullptr) Mismatch(value, to);
  return to->CopyValue(source);
}

}  // namespace

Value ConvertValue(const TypeRegistry& registry, const Value& value, const TypeInfo* to) {
  if (to == nullptr) throw ArgumentError("cannot convert " + Describe(value) + " to no type");
  // A list of this very type still has its items checked: lists are often built by hand.
  if (value.type() == to && to->kind() != TypeKind::List) return value;
  const TypeKind from = KindOf(value);
  // A case that breaks has found no conversion from this source and ends in Mismatch below the
  // switch.
  switch (to->kind()) {
    case TypeKind::Bool:
      if (from == TypeKind::Bool) return Value::Of(value.AsBool());
      break;
    case TypeKind::Int32:
    case TypeKind::Int64:
      return ToInteger(value, to);
    case TypeKind::Float:
    case TypeKind::Double:
      return ToReal(value, to);
    case TypeKind::String:
      // Only enumerations turn into text; numbers and other values do not.
      if (from == TypeKind::Enum) return Value::Of(value.type()->EnumText(value.AsInt64()));
      break;
    case TypeKind::Vector2:
      if (from == TypeKind::Vector3) return Value::Of(static_cast<Vector2>(value.AsVector3()));
      break;
    case TypeKind::Vector3:
      if (from == TypeKind::Vector2) return Value::Of(Vector3(value.AsVector2()));
      break;
    case TypeKind::Enum:
      return ToEnum(value, to);
    case TypeKind::List:
      return ToList(registry, value, to);
    case TypeKind::Ref:
      return ToRef(registry, value, to);
    case TypeKind::Pointer:
      return ToPointer(registry, value, to);
    case TypeKind::Struct:
    case TypeKind::Class:
    case TypeKind::Interface:
      return ToCopy(registry, value, to);
    // The target is still a placeholder, so nothing is known about how to build a value of it.
    case TypeKind::Unknown:
      throw ArgumentError("cannot convert " + Describe(value) + " to " + to->fullName() +
                          ": that type is not registered");
    default:
      break;
  }
  Mismatch(value, to);
}

}  // namespace engine
