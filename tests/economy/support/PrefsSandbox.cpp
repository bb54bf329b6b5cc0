/*
 * Points the global PrefsProvider at a store owned by the test. Both constructors open a store and
 * hand it to Install, Stored reads that store directly to show what was written, and the
 * destructor takes the provider away again.
 */
#include "tests/economy/support/PrefsSandbox.h"

#include <type_traits>
#include <utility>

#include "economy/persistence/PrefsProvider.h"
#include "tests/economy/support/TestEntities.h"

PrefsSandbox::PrefsSandbox() : store_(engine::PrefsStore::InMemory()) {
  Install();
}

PrefsSandbox::PrefsSandbox(std::filesystem::path folder)
    : folder_(std::move(folder)), store_(engine::PrefsStore::Open(folder_)) {
  Install();
}

PrefsSandbox::~PrefsSandbox() {
  eco::PrefsProvider::ResetProvider();
}

void PrefsSandbox::Install() {
  RegisterEconomyTestTypes();
  provider_ = std::make_shared<CountingPrefsProvider>(*store_);
  eco::PrefsProvider::SetProvider(provider_);
}

void PrefsSandbox::Reopen() {
  // The counting provider works on *store_, so it is dropped here and in the global slot before
  // the store goes. The old store is destroyed before Open runs on the same folder.
  eco::PrefsProvider::ResetProvider();
  provider_.reset();
  store_.reset();
  store_ = engine::PrefsStore::Open(folder_);
  Install();
}

std::string PrefsSandbox::Stored(const std::string& key) const {
  const auto& all = store_->GetAllKeysAndValues();
  const auto it = all.find(key);
  return it == all.end() ? "<missing>" : Describe(it->second);
}

std::string PrefsSandbox::Describe(const engine::PrefsValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return "text " + held;
        } else if constexpr (std::is_same_v<T, float>) {
          return "float " + std::to_string(held);
        } else {
          return "int " + std::to_string(held);
        }
      },
      value);
}
