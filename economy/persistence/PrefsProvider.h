#pragma once

#include <memory>

#include "economy/persistence/IPrefsProvider.h"

namespace eco {

// The entity mapper's back end, replaceable; an EnginePrefsProvider until another is set.
// Main thread only.
class PrefsProvider {
 public:
  // The current back end; the first use without one makes an EnginePrefsProvider.
  static IPrefsProvider& Provider();
  // ArgumentError for a null provider.
  static void SetProvider(std::shared_ptr<IPrefsProvider> p);
  // Back to the default back end at the next use.
  static void ResetProvider();

  static void SetString(std::string_view key, const std::string& value);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static std::string GetString(std::string_view key) { return GetString(key, ""); }
  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue);
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
  static std::optional<PrefsKeysAndValues> GetAllKeysAndValues();

 private:
  static std::shared_ptr<IPrefsProvider>& Current();
};

}  // namespace eco
