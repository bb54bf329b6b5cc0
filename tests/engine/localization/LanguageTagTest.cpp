/*
 * Checks how language tags are brought into one form and how the system language is read from the
 * environment. The first test is a plain table of texts; the second sets locale variables for each
 * row, under a LocaleVariables guard that clears them first and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/localization/LanguageTag.h"

namespace engine {
namespace {

TEST(LanguageTagTest, NormalizesTagsAndLocaleNames) {
  struct Case {
    const char* text;
    const char* tag;  // nullptr: refused
  };
  // Underscores become hyphens, letter case is set per part, and what follows a dot or an at sign
  // is cut off, so "de_DE.UTF-8" gives "de-DE".
  const Case cases[] = {
      {"en", "en"},
      {"DE", "de"},
      {"de_DE", "de-DE"},
      {"pt-br", "pt-BR"},
      {"de_DE.UTF-8", "de-DE"},
      {"ca_ES@valencia", "ca-ES"},
      {"zh-hant-tw", "zh-Hant-TW"},
      {"es-419", "es-419"},
      {"", nullptr},
      {"e", nullptr},
      {"english", nullptr},
      {"de-", nullptr},
      {"de--DE", nullptr},
      {"C", nullptr},
      {"../etc", nullptr},
      {"de DE", nullptr},
      {"de-DE;drop", nullptr},
  };
  for (const Case& c : cases) {
    // The marker shows that a refused text leaves the output alone.
    std::string tag = "unchanged";
    const bool ok = NormalizeLanguageTag(c.text, tag);
    if (c.tag == nullptr) {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_EQ(tag, "unchanged") << c.text;
    } else {
      EXPECT_TRUE(ok) << c.text;
      EXPECT_EQ(tag, c.tag) << c.text;
    }
  }
  EXPECT_EQ(PrimaryLanguage("pt-BR"), "pt");
  EXPECT_EQ(PrimaryLanguage("pt"), "pt");
}

// Sets the locale variables for one case and puts the old values back.
class LocaleVariables {
 public:
  LocaleVariables() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // An empty optional keeps "not set" apart from "set to nothing". The value is copied because
      // later changes to the environment may invalidate the pointer from getenv.
      saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  ~LocaleVariables() {
    // Entry i of saved_ belongs to name i of kNames, as the constructor filled them in that order.
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST(LanguageTagTest, SystemLanguageFollowsTheLocaleVariablesInOrder) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
  };
  // The first variable with content wins, so empty ones are passed over as if unset. The C and
  // POSIX locales name no language and give "en".
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "en"},    {nullptr, nullptr, "fr_FR.UTF-8", "fr-FR"},
      {nullptr, "de_AT", "fr_FR", "de-AT"}, {"ja_JP", "de_AT", "fr_FR", "ja-JP"},
      {"", "", "it_IT", "it-IT"},           {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, "POSIX", "en"},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so that no variable of one row reaches the next.
    LocaleVariables variables;
    const char* values[] = {c.all, c.messages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) ::setenv(LocaleVariables::kNames[i], values[i], 1);
    }
    EXPECT_EQ(SystemLanguage(), c.language) << (c.lang ? c.lang : "(no LANG)");
  }
}

}  // namespace
}  // namespace engine
