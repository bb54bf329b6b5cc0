#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "economy/persistence/EnginePrefsProvider.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsValue.h"

// The engine's provider over a store of the test's own, counting the saves asked of it.
class CountingPrefsProvider : public eco::EnginePrefsProvider {
 public:
  using eco::EnginePrefsProvider::EnginePrefsProvider;
  bool Save() override {
    ++saves;
    return eco::EnginePrefsProvider::Save();
  }
  int saves = 0;
};

// Makes the mapper write to a fresh store (in memory, or in `folder`) for the scope, and
// registers the test types. Reopen() closes the file store and opens it again.
class PrefsSandbox {
 public:
  PrefsSandbox();
  explicit PrefsSandbox(std::filesystem::path folder);
  ~PrefsSandbox();
  PrefsSandbox(const PrefsSandbox&) = delete;
  PrefsSandbox& operator=(const PrefsSandbox&) = delete;

  void Reopen();
  // The stored value, or an empty text for a missing key ("<missing>").
  std::string Stored(const std::string& key) const;
  static std::string Describe(const engine::PrefsValue& value);

  engine::PrefsStore& store() { return *store_; }
  CountingPrefsProvider& provider() { return *provider_; }

 private:
  void Install();

  std::filesystem::path folder_;
  std::unique_ptr<engine::PrefsStore> store_;
  std::shared_ptr<CountingPrefsProvider> provider_;
};
