/*
 * Stores a typed value as a kind plus text and turns it back into a value. SetValue picks the kind
 * from the value's type and writes the text with ConvertToStringValue; GetValue hands both to
 * ConvertFromStringValue. The two converters therefore have to agree on the format of each kind.
 * Object references go round the text and are kept in ObjectReferenceValue.
 */
#include "viewsystem/PropertyOverride.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Errors.h"
#include "engine/math/Color.h"
#include "engine/registry/TypeInfo.h"
#include "engine/registry/TypeRegistry.h"
#include "utility/Utility.h"
#include "viewsystem/InvariantNumber.h"
#include "viewsystem/VectorConvert.h"

namespace vs {

namespace {

// Being noreturn, it can end a switch case without a break: control cannot fall into the next
// case.
[[noreturn]] void Unreadable(std::string_view text, std::string_view kind) {
  throw engine::ArgumentError("\"" + std::string(text) + "\" cannot be read as " +
                              std::string(kind));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Given both ends, std::equal also compares lengths, so "tru" does not match "true". The casts
  // are needed because tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

engine::Color ReadColor(std::string_view text) {
  engine::Color color(0.0f, 0.0f, 0.0f, 1.0f);
  engine::Color parsed;
  // ColorText writes no "#", so the text is tried with one added first and then as it stands. Text
  // that fails both ways gives opaque black instead of an error.
  if (engine::ParseHtmlColor("#" + std::string(text), parsed) ||
      engine::ParseHtmlColor(text, parsed)) {
    color = parsed;
  }
  return color;
}

// "Full.Type.Name,rest": the enumeration type and the text after the last comma.
std::pair<const engine::TypeInfo*, std::string_view> ReadEnumText(std::string_view text) {
  // Splits at the last comma, so "Game.Mode,Fast" gives the type "Game.Mode" and the rest "Fast".
  // The rest is a view into the given text and is valid only as long as that text.
  const std::size_t comma = text.rfind(',');
  if (comma == std::string_view::npos) Unreadable(text, "an enumeration value");
  const engine::TypeInfo* type = util::Utility::GetType(text.substr(0, comma));
  if (type == nullptr || type->kind() != engine::TypeKind::Enum) {
    throw engine::ArgumentError("\"" + std::string(text.substr(0, comma)) +
                                "\" is not a registered enumeration");
  }
  return {type, text.substr(comma + 1)};
}

// Clamping keeps each channel to two hex digits. For example (0.5, 1, 0, 1) becomes 128, 255, 0,
// 255 and is written as "80FF00FF": eight characters and the terminator, which fit the buffer.
std::string ColorText(engine::Color color) {
  auto channel = [](float value) {
    return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", channel(color.r), channel(color.g),
                channel(color.b), channel(color.a));
  return buffer;
}

}  // namespace

// Unreadable bools, numbers and enumeration names raise an ArgumentError, while colors and flag
// numbers fall back to a default.
engine::Value PropertyOverride::ConvertFromStringValue(S_Type sType, std::string_view text) {
  switch (sType) {
    case S_Type::_bool:
      // Case is ignored, which also covers the "True" and "False" that ConvertToStringValue
      // writes.
      if (EqualsIgnoringCase(text, "true")) return engine::Value::Of(true);
      if (EqualsIgnoringCase(text, "false")) return engine::Value::Of(false);
      Unreadable(text, "a bool");
    case S_Type::_float:
      if (const auto number = InvariantNumber::ParseFloat(text)) return engine::Value::Of(*number);
      Unreadable(text, "a number");
    case S_Type::_int: {
      const auto number = InvariantNumber::ParseInteger(text);
      // Parsed as 64 bits and checked before the cast, so 3000000000 is refused and not wrapped to
      // a negative number.
      if (!number || *number < INT32_MIN || *number > INT32_MAX) Unreadable(text, "an integer");
      return engine::Value::Of(static_cast<std::int32_t>(*number));
    }
    case S_Type::_color:
      return engine::Value::Of(ReadColor(text));
    case S_Type::_objcetReferenct:
      // The text cannot give back an object; GetValue deals with this kind before it gets here.
      return {};
    case S_Type::_string:
      return engine::Value::Of(std::string(text));
    case S_Type::_enum: {
      const auto [type, name] = ReadEnumText(text);
      const auto value = type->EnumValue(name);
      if (!value) {
        throw engine::ArgumentError(type->fullName() + " has no value named \"" +
                                    std::string(name) + "\"");
      }
      return engine::Value::FromEnum(type, *value);
    }
    case S_Type::_enumFlag: {
      const auto [type, number] = ReadEnumText(text);
      // A number the type cannot hold would be cut down to other flags: it reads as 0.
      std::int64_t value = InvariantNumber::ParseInteger(number).value_or(0);
      if (value < type->enumMin() || value > type->enumMax()) value = 0;
      return engine::Value::FromEnum(type, value);
    }
    case S_Type::_vector3:
      return engine::Value::Of(VectorConvert::StringToVector3(text));
    case S_Type::_vector2:
      return engine::Value::Of(VectorConvert::StringToVector2(text));
  }
  // Every named kind above returns or throws, so only a number outside the enumeration gets here.
  throw engine::ArgumentError("unknown override kind " +
                              std::to_string(static_cast<std::int32_t>(sType)));
}

std::string PropertyOverride::ConvertToStringValue(const engine::Value& value) {
  using engine::TypeKind;
  if (value.empty()) return "";
  switch (value.type()->kind()) {
    case TypeKind::Bool:
      return value.AsBool() ? "True" : "False";
    case TypeKind::Int32:
    case TypeKind::Int64:
      return std::to_string(value.AsInt64());
    case TypeKind::Float:
    case TypeKind::Double:
      return InvariantNumber::ToString(value.AsFloat());
    case TypeKind::String:
      return value.AsString();
    case TypeKind::Color:
      return ColorText(value.AsColor());
    case TypeKind::Vector3:
      return VectorConvert::Vector3ToString(value.AsVector3());
    case TypeKind::Vector2:
      return VectorConvert::Vector2ToString(value.AsVector2());
    case TypeKind::Enum: {
      const engine::TypeInfo* type = value.type();
      const std::int64_t number = value.AsInt64();
      const std::string* name = type->EnumName(number);
      // Flags are written as a number because a combination need not have a name of its own: value
      // 5 of a flags type "Game.Sides" becomes "Game.Sides,5". The _enumFlag case reads that
      // number back.
      if (type->isFlags() || name == nullptr) {
        return type->fullName() + "," + std::to_string(number);
      }
      return type->fullName() + "," + *name;
    }
    default:
      return value.ToString();
  }
}

void PropertyOverride::SetValue(const engine::Value& value) {
  using engine::TypeKind;
  // An empty value leaves the kind, text and reference as they were.
  if (value.empty()) return;
  switch (value.type()->kind()) {
    case TypeKind::Int32:
    case TypeKind::Int64:
      s_Type = S_Type::_int;
      break;
    case TypeKind::Vector3:
      s_Type = S_Type::_vector3;
      break;
    case TypeKind::Vector2:
      s_Type = S_Type::_vector2;
      break;
    case TypeKind::String:
      s_Type = S_Type::_string;
      break;
    case TypeKind::Float:
    case TypeKind::Double:
      s_Type = S_Type::_float;
      break;
    case TypeKind::Bool:
      s_Type = S_Type::_bool;
      break;
    case TypeKind::Color:
      s_Type = S_Type::_color;
      break;
    case TypeKind::Enum:
      // This choice decides whether the text after the comma is read back as a number or as a
      // name, so it has to match the isFlags test in ConvertToStringValue.
      s_Type = value.type()->isFlags() ? S_Type::_enumFlag : S_Type::_enum;
      break;
    case TypeKind::Ref:
      s_Type = S_Type::_objcetReferenct;
      // GetValue takes the object from here; the text written below plays no part for this kind.
      ObjectReferenceValue = value.AsRef();
      break;
    default:
      break;
  }
  StringValue = ConvertToStringValue(value);
}

engine::Value PropertyOverride::GetValue() const {
  if (s_Type == S_Type::_objcetReferenct) {
    return engine::TypeRegistry::Global().ObjectValue(ObjectReferenceValue.get());
  }
  return ConvertFromStringValue(s_Type, StringValue);
}

}  // namespace vs
