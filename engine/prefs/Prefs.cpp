/*
 * Keeps the process's one store in a function-local static, which store() fills on demand and
 * Replace and Close exchange or empty.
 */
#include "engine/prefs/Prefs.h"

#include <utility>

#include "engine/app/Application.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& current() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

PrefsStore& Prefs::store() {
  auto& store = current();
  if (!store) store = PrefsStore::Open(Application::persistentDataPath());
  return *store;
}

bool Prefs::isOpen() {
  return current() != nullptr;
}

void Prefs::Replace(std::unique_ptr<PrefsStore> store) {
  current() = std::move(store);
}

bool Prefs::Close() {
  auto& store = current();
  if (!store) return true;
  // The store is dropped even when the save fails, so its unsaved changes go with it.
  const bool saved = !store->hasPendingChanges() || store->Save();
  store.reset();
  return saved;
}

}  // namespace engine
