#pragma once

#include "economy/persistence/IPrefsProvider.h"

namespace engine {
class PrefsStore;
}

namespace eco {

// The default back end: the engine's persistent store. Booleans are the integers 1 and 0.
class EnginePrefsProvider : public IPrefsProvider {
 public:
  // Over the process's store (engine::Prefs), looked up at each call.
  EnginePrefsProvider() = default;
  // Over `store`, which must outlive the provider.
  explicit EnginePrefsProvider(engine::PrefsStore& store) : store_(&store) {}

  void SetString(std::string_view key, const std::string& value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetInt(std::string_view key, std::int32_t value) override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetBool(std::string_view key, bool value) override;
  // Whether the integer under `key` is 1; `defaultValue` when the key is absent.
  bool GetBool(std::string_view key, bool defaultValue) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;
  // The engine's store lists its keys, so this gives all of them.
  std::optional<PrefsKeysAndValues> GetAllKeysAndValues() override;

 private:
  engine::PrefsStore& Store() const;

  engine::PrefsStore* store_ = nullptr;
};

}  // namespace eco
