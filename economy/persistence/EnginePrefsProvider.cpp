/*
 * Forwards preference calls to a single engine store that Store() picks anew for each call. Values
 * pass through unchanged except booleans, which become integers, and the key listing, which is
 * copied into the interface's map type.
 */
#include "economy/persistence/EnginePrefsProvider.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace eco {

// A default-built provider has a null store_ and follows whatever engine::Prefs::store() returns
// at that moment.
engine::PrefsStore& EnginePrefsProvider::Store() const {
  return store_ != nullptr ? *store_ : engine::Prefs::store();
}

void EnginePrefsProvider::SetString(std::string_view key, const std::string& value) {
  Store().SetString(key, value);
}

std::string EnginePrefsProvider::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void EnginePrefsProvider::SetInt(std::string_view key, std::int32_t value) {
  Store().SetInt(key, value);
}

std::int32_t EnginePrefsProvider::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}

void EnginePrefsProvider::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}

float EnginePrefsProvider::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}

void EnginePrefsProvider::SetBool(std::string_view key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

bool EnginePrefsProvider::GetBool(std::string_view key, bool defaultValue) {
  // The default travels as 1 or 0 too, so it survives the comparison. A stored 2 reads as false
  // even when the default is true.
  return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool EnginePrefsProvider::HasKey(std::string_view key) {
  return Store().HasKey(key);
}

void EnginePrefsProvider::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}

void EnginePrefsProvider::DeleteAll() {
  Store().DeleteAll();
}

bool EnginePrefsProvider::Save() {
  return Store().Save();
}

std::optional<PrefsKeysAndValues> EnginePrefsProvider::GetAllKeysAndValues() {
  const auto& all = Store().GetAllKeysAndValues();
  // The caller gets its own map; an empty store gives an empty map, not nullopt.
  return PrefsKeysAndValues(all.begin(), all.end());
}

}  // namespace eco
