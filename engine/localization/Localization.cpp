/*
 * Keeps the current language, the registered term tables and the language listeners in one shared
 * state, made on first use. Tables are held by bare pointer, so each must be removed before it
 * ends. A lookup reads the state afresh, while a change of language calls the listeners so that
 * they can look their terms up again.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <map>

#include "engine/core/Errors.h"
#include "engine/localization/LanguageTag.h"
#include "engine/localization/TermTable.h"

namespace engine {

namespace {

struct State {
  std::string language = SystemLanguage();
  std::vector<const TermTable*> tables;  // in making order; a table leaves as it ends
  std::map<int, std::function<void()>> listeners;
  // Ids start at 1, which leaves 0 free to mean "no listener" for those who keep one.
  int nextListener = 1;
};

State& state() {
  static State instance;
  return instance;
}

// Walks from the newest table to the oldest. A newer table that lacks the term does not hide an
// older one of the same language that has it.
const std::string* FindIn(std::string_view language, std::string_view term) {
  const auto& tables = state().tables;
  for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
    if ((*table)->language() != language) continue;
    if (const std::string* text = (*table)->Find(term)) return text;
  }
  return nullptr;
}

}  // namespace

const std::string& Localization::currentLanguage() {
  return state().language;
}

void Localization::SetCurrentLanguage(std::string_view language) {
  std::string tag;
  if (!NormalizeLanguageTag(language, tag)) {
    throw ArgumentError("\"" + std::string(language) + "\" is not a language tag");
  }
  State& s = state();
  // Compared after normalising, so "pt_br" is no change when "pt-BR" is current.
  if (tag == s.language) return;
  s.language = std::move(tag);
  // Ids are copied first because listeners may alter the map. One removed during the round is
  // skipped, and one added waits for the next change.
  std::vector<int> ids;
  ids.reserve(s.listeners.size());
  for (const auto& [id, listener] : s.listeners) ids.push_back(id);
  for (const int id : ids) {
    const auto found = s.listeners.find(id);
    if (found == s.listeners.end()) continue;
    // A copy, since a listener that removes itself would otherwise destroy the function while it
    // runs.
    const std::function<void()> listener = found->second;
    listener();
  }
}

std::string Localization::Translate(std::string_view term) {
  std::string text(term);
  TryTranslate(term, text);
  return text;
}

bool Localization::TryTranslate(std::string_view term, std::string& text) {
  const std::string& language = state().language;
  const std::string* found = FindIn(language, term);
  const std::string_view primary = PrimaryLanguage(language);
  // Falls back in one step: "zh-Hant-TW" tries "zh" next, not "zh-Hant".
  if (found == nullptr && primary != language) found = FindIn(primary, term);
  if (found == nullptr) return false;
  text = *found;
  return true;
}

std::vector<std::string> Localization::languages() {
  std::vector<std::string> found;
  for (const TermTable* table : state().tables) found.push_back(table->language());
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

int Localization::AddLanguageListener(std::function<void()> listener) {
  State& s = state();
  const int id = s.nextListener++;
  // An empty function gets an id but is not stored, as calling it would throw.
  if (listener) s.listeners.emplace(id, std::move(listener));
  return id;
}

// An unknown or already removed id does nothing.
void Localization::RemoveLanguageListener(int id) {
  state().listeners.erase(id);
}

void Localization::AddTable(const TermTable& table) {
  state().tables.push_back(&table);
}

void Localization::RemoveTable(const TermTable& table) {
  std::erase(state().tables, &table);
}

}  // namespace engine
