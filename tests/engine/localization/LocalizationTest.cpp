/*
 * Checks term lookup, the choice between tables, refusals and language listeners. Localization is
 * reached through static calls and its state outlives a test, so the fixture sets English and its
 * tables before each test and restores the language after it. Tables take part in lookups for as
 * long as they exist.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/localization/Localization.h"
#include "tests/engine/localization/LocalizationFixture.h"

namespace engine {
namespace {

class LocalizationTest : public ::testing::Test, public LocalizationFixture {};

TEST_F(LocalizationTest, TranslatesIntoTheCurrentLanguageWithTheTermAsFallback) {
  struct Case {
    const char* language;
    const char* term;
    const char* text;
  };
  // Lookup goes from the regional tag to its base language and then to the term itself, never to
  // another language: "AutoClose" is missing in Portuguese and comes back as it is, although
  // English has it.
  const Case cases[] = {
      {"en", "Greeting", "Hello"},
      {"de", "Greeting", "Hallo"},
      {"de-AT", "Greeting", "Hallo"},
      {"pt-BR", "Greeting", "Olá"},
      {"pt-BR", "AutoClose", "AutoClose"},
      {"fr", "Greeting", "Greeting"},
      {"en", "Currency/Coin", "Currency/Coin"},
      {"en", "", ""},
  };
  for (const Case& c : cases) {
    Localization::SetCurrentLanguage(c.language);
    EXPECT_EQ(Localization::Translate(c.term), c.text) << c.language << " " << c.term;
  }
  std::string text = "kept";
  EXPECT_FALSE(Localization::TryTranslate("Missing", text));
  EXPECT_EQ(text, "kept");
}

TEST_F(LocalizationTest, ARegionalTableComesBeforeItsBaseLanguageAndTheLatestTableWins) {
  Table("pt-BR", {{"Greeting", "Oi"}});
  Localization::SetCurrentLanguage("pt-BR");
  EXPECT_EQ(Localization::Translate("Greeting"), "Oi");
  TermTable& later = Table("en", {{"Greeting", "Hi"}});
  Localization::SetCurrentLanguage("en");
  EXPECT_EQ(Localization::Translate("Greeting"), "Hi");
  // This destroys the table, so the reference must not be used afterwards. The older English table
  // is still there and answers again.
  Drop(later);
  EXPECT_EQ(Localization::Translate("Greeting"), "Hello");
  // The list is sorted by tag; the tables were made in the order en, de, pt, pt-BR.
  EXPECT_EQ(Localization::languages(), (std::vector<std::string>{"de", "en", "pt", "pt-BR"}));
}

TEST_F(LocalizationTest, BadLanguagesAndTablesAreRefused) {
  EXPECT_THROW(Localization::SetCurrentLanguage("not a language"), ArgumentError);
  EXPECT_EQ(Localization::currentLanguage(), "en");
  TermTable& table = Table("en", {});
  EXPECT_THROW(table.SetLanguage(""), ArgumentError);
  EXPECT_THROW(table.SetTerms({{"A", "1"}, {"A", "2"}}), ArgumentError);
  EXPECT_THROW(table.SetTerms({{"", "1"}}), ArgumentError);
  // The first row of the refused pair was valid, yet it is not kept either.
  EXPECT_TRUE(table.terms().empty());
}

TEST_F(LocalizationTest, ListenersHearEachChangeAndMayRemoveThemselvesAndOthers) {
  std::vector<std::string> heard;
  int second = 0;
  int first = 0;
  // The callback captures the ids by reference because they are assigned only after it has been
  // created; it first runs in SetCurrentLanguage below.
  first = Localization::AddLanguageListener([&] {
    heard.push_back("first " + Localization::currentLanguage());
    Localization::RemoveLanguageListener(first);
    Localization::RemoveLanguageListener(second);
  });
  second = Localization::AddLanguageListener([&] { heard.push_back("second"); });
  const int third = Localization::AddLanguageListener([&] { heard.push_back("third"); });
  // The first listener removes the second during this round, so the second must be skipped
  // although its turn had not come, and the third must still be called.
  Localization::SetCurrentLanguage("de");
  // This becomes "de-DE", which differs from "de", so the third listener hears a second change.
  Localization::SetCurrentLanguage("de_DE.UTF-8");
  Localization::SetCurrentLanguage("de-DE");  // the same language: no notice
  Localization::RemoveLanguageListener(third);
  Localization::SetCurrentLanguage("en");
  EXPECT_EQ(heard, (std::vector<std::string>{"first de", "third", "third"}));
}

}  // namespace
}  // namespace engine
