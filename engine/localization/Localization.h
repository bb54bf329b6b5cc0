#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TermTable;

// Translation of terms into the current language from the live term tables. A term the
// current language lacks falls back to its base language ("pt" for "pt-BR"), then to the
// term itself. Among tables of one language the one made last wins. Main thread only.
class Localization {
 public:
  // The system locale's language until set (LanguageTag.h).
  static const std::string& currentLanguage();
  // ArgumentError for text that is no language tag. A change notifies the listeners.
  static void SetCurrentLanguage(std::string_view language);

  static std::string Translate(std::string_view term);
  // False, leaving `text` alone, when no table of the language has the term.
  static bool TryTranslate(std::string_view term, std::string& text);
  // The languages of the live tables, sorted, each once.
  static std::vector<std::string> languages();

  // Called after each change of language; a listener may add or remove listeners, its own
  // included. Returns the id for RemoveLanguageListener.
  static int AddLanguageListener(std::function<void()> listener);
  static void RemoveLanguageListener(int id);

 private:
  friend class TermTable;
  static void AddTable(const TermTable& table);
  static void RemoveTable(const TermTable& table);
};

}  // namespace engine
