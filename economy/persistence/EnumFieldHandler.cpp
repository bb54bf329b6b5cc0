/*
 * Converts between an enumeration member's number and the text the registry gives for it. A read
 * tries the whole text as one entry name, then as a comma-separated flags list, then as a number,
 * and whatever it finds must pass the same range check.
 */
#include "economy/persistence/EnumFieldHandler.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "economy/persistence/PrefsProvider.h"
#include "economy/persistence/PrefsText.h"
#include "engine/registry/TypeInfo.h"

namespace eco {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A flags value written as "A, B".
std::optional<std::int64_t> FlagsValue(const engine::TypeInfo& type, std::string_view text) {
  std::int64_t value = 0;
  std::size_t start = 0;
  // With A = 1 and B = 2, "A, B" looks up "A", then "B" after trimming, and gives 1 | 2 = 3. The
  // <= lets empty text, or the end after a last comma, be looked up as an empty name.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const auto entry = type.EnumValue(Trim(text.substr(start, comma - start)));
    if (!entry) return std::nullopt;
    value |= *entry;
    start = comma + 1;
  }
  return value;
}

// A value without a name of its own was written as its number.
bool IsNumber(std::string_view text) {
  // Only the first character is checked here; ParseInt64 deals with the rest.
  return !text.empty() &&
         (text.front() == '-' || std::isdigit(static_cast<unsigned char>(text.front())) != 0);
}

}  // namespace

engine::Value EnumFieldHandler::GetValue(const std::string& fieldKey) const {
  const std::string stored = PrefsProvider::GetString(fieldKey, "");
  std::optional<std::int64_t> value = _enumType->EnumValue(stored);
  if (!value && _enumType->isFlags()) value = FlagsValue(*_enumType, stored);
  if (!value && IsNumber(stored)) value = PrefsText::ParseInt64(stored, fieldKey);
  // The missing-value test must come first, because the range tests dereference the optional.
  if (!value || *value < _enumType->enumMin() || *value > _enumType->enumMax()) {
    PrefsText::Fail(fieldKey, "an entry of " + _enumType->fullName(), stored);
  }
  return engine::Value::FromEnum(_enumType, *value);
}

void EnumFieldHandler::SetValue(const std::string& fieldKey, const DataMemberInfo& dataMemberInfo,
                                const engine::Instance& entity) const {
  const std::int64_t value = dataMemberInfo.GetValue(entity).AsInt64();
  PrefsProvider::SetString(fieldKey, _enumType->EnumText(value));
}

}  // namespace eco
