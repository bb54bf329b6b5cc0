#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsValue.h"

namespace eco {

// Every key of a back end with its value.
using PrefsKeysAndValues = std::map<std::string, engine::PrefsValue, std::less<>>;

// The back end the entity mapper writes to.
class IPrefsProvider {
 public:
  virtual ~IPrefsProvider() = default;

  virtual void SetString(std::string_view key, const std::string& value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;
  virtual void SetBool(std::string_view key, bool value) = 0;
  virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes the pending changes; true once they are durable.
  virtual bool Save() = 0;
  // Nothing when the back end cannot list its keys.
  virtual std::optional<PrefsKeysAndValues> GetAllKeysAndValues() = 0;
};

}  // namespace eco
