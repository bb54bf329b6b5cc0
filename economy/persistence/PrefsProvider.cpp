/*
 * Forwards store calls to one replaceable back end shared by the process. The forwarding methods
 * ask Provider() for it on each call, so a replacement takes effect from the next call. Replacing
 * or resetting it neither saves the old back end nor copies its entries.
 */
#include "economy/persistence/PrefsProvider.h"

#include "economy/persistence/EnginePrefsProvider.h"
#include "engine/core/Errors.h"

namespace eco {

// The function-local static is built on first use, so it is ready even for calls made while other
// static objects are being initialised. Returning a reference lets SetProvider and ResetProvider
// change the shared pointer itself.
std::shared_ptr<IPrefsProvider>& PrefsProvider::Current() {
  static std::shared_ptr<IPrefsProvider> current;
  return current;
}

IPrefsProvider& PrefsProvider::Provider() {
  std::shared_ptr<IPrefsProvider>& current = Current();
  if (!current) current = std::make_shared<EnginePrefsProvider>();
  // The reference does not share ownership. It is valid only while the back end is alive, so don't
  // keep it across SetProvider or ResetProvider.
  return *current;
}

void PrefsProvider::SetProvider(std::shared_ptr<IPrefsProvider> p) {
  if (!p) throw engine::ArgumentError("SetProvider: the provider p is null");
  Current() = std::move(p);
}

void PrefsProvider::ResetProvider() {
  // An empty pointer is the state in which Provider() makes the default back end.
  Current().reset();
}

void PrefsProvider::SetString(std::string_view key, const std::string& value) {
  Provider().SetString(key, value);
}

std::string PrefsProvider::GetString(std::string_view key, std::string_view defaultValue) {
  return Provider().GetString(key, defaultValue);
}

void PrefsProvider::SetInt(std::string_view key, std::int32_t value) {
  Provider().SetInt(key, value);
}

std::int32_t PrefsProvider::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Provider().GetInt(key, defaultValue);
}

void PrefsProvider::SetFloat(std::string_view key, float value) {
  Provider().SetFloat(key, value);
}

float PrefsProvider::GetFloat(std::string_view key, float defaultValue) {
  return Provider().GetFloat(key, defaultValue);
}

void PrefsProvider::SetBool(std::string_view key, bool value) {
  Provider().SetBool(key, value);
}

bool PrefsProvider::GetBool(std::string_view key, bool defaultValue) {
  return Provider().GetBool(key, defaultValue);
}

bool PrefsProvider::HasKey(std::string_view key) {
  return Provider().HasKey(key);
}

void PrefsProvider::DeleteKey(std::string_view key) {
  Provider().DeleteKey(key);
}

void PrefsProvider::DeleteAll() {
  Provider().DeleteAll();
}

bool PrefsProvider::Save() {
  return Provider().Save();
}

std::optional<PrefsKeysAndValues> PrefsProvider::GetAllKeysAndValues() {
  return Provider().GetAllKeysAndValues();
}

}  // namespace eco
