/*
 * Follows a LocalizedText from its term or literal to the string its target receives. The
 * component translates the term, fills placeholders from a LocalizationParams on the same object
 * and hands the result to a target there, either the recording ShownText or a real UI Text.
 * Changes of language, term or parameter take effect within the call, so no test steps the World.
 * The last two tests destroy components from inside that hand-over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Errors.h"
#include "engine/localization/ILocalizedTextTarget.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedText.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/engine/localization/LocalizationFixture.h"

namespace engine {
namespace {

// Stands in for a UI text: records what it is given and may run a callback then.
class ShownText : public Component, public ILocalizedTextTarget {
 public:
  void SetLocalizedText(const std::string& text) override {
    // Recorded before the callback, since onShow may destroy the object this component sits on.
    shown.push_back(text);
    if (onShow) onShow();
  }
  std::vector<std::string> shown;
  std::function<void()> onShow;
};

class LocalizedTextTest : public ::testing::Test, public LocalizationFixture {
 protected:
  // The target is added first so that the LocalizedText finds it at once. It then hands over its
  // still empty text, which is the "" that heads the recorded list in the first test.
  LocalizedTextTest() : object(SceneObject::Create("Label")) {
    shown = &object.AddComponent<ShownText>();
    text = &object.AddComponent<LocalizedText>();
  }
  // The World lives in the LocalizationFixture base, which is built before this member, so it
  // exists when Create runs.
  SceneObject& object;
  ShownText* shown = nullptr;
  LocalizedText* text = nullptr;
};

TEST_F(LocalizedTextTest, ShowsTheTranslationAndFollowsTheLanguage) {
  text->SetTerm("Greeting");
  EXPECT_EQ(text->text(), "Hello");
  Localization::SetCurrentLanguage("de");
  EXPECT_EQ(text->text(), "Hallo");
  Localization::SetCurrentLanguage("fr");
  EXPECT_EQ(text->text(), "Greeting");
  EXPECT_EQ(shown->shown, (std::vector<std::string>{"", "Hello", "Hallo", "Greeting"}));
}

TEST_F(LocalizedTextTest, WritesIntoTheObjectsUiText) {
  SceneObject& labelObject = SceneObject::Create("Title");
  auto& label = labelObject.AddComponent<Text>();
  auto& title = labelObject.AddComponent<LocalizedText>();
  title.SetTerm("Greeting");
  EXPECT_EQ(label.text(), "Hello");
  Localization::SetCurrentLanguage("de");
  EXPECT_EQ(label.text(), "Hallo");
  labelObject.AddComponent<LocalizationParams>().SetParameterValue("times", "2");
  title.SetTerm("AutoClose");
  EXPECT_EQ(label.text(), "Schließen (2)");
}

TEST_F(LocalizedTextTest, ParametersFromAHolderAddedAtRunTimeAreFilledIn) {
  text->SetTerm("AutoClose");
  // Without a holder the placeholder stays in the text as written.
  EXPECT_EQ(text->text(), "Close ({[times]})");
  auto& params = object.AddComponent<LocalizationParams>();
  params.SetParameterValue("times", "5");
  EXPECT_EQ(text->text(), "Close (5)");
  params.SetParameterValue("times", "4");
  EXPECT_EQ(shown->shown.back(), "Close (4)");
  const std::size_t count = shown->shown.size();
  params.SetParameterValue("times", "4");  // unchanged: not shown again
  EXPECT_EQ(shown->shown.size(), count);
  Localization::SetCurrentLanguage("de");
  EXPECT_EQ(text->text(), "Schließen (4)");
}

TEST_F(LocalizedTextTest, ParametersReplaceOnlyWholeKnownPlaceholdersOnce) {
  auto& params = object.AddComponent<LocalizationParams>();
  // The value looks like a placeholder itself. Inserted text is not searched again, so
  // "{[a]}{[b]}" gives "{[b]}B" and not "BB"; this also keeps values that name each other from
  // looping.
  params.SetParameterValue("a", "{[b]}");
  params.SetParameterValue("b", "B");
  struct Case {
    const char* literal;
    const char* text;
  };
  // Unknown, unclosed and empty placeholders stay as they are. In "[b]} {[b]}}" only the complete
  // one in the middle is replaced, and the last brace is left over.
  const Case cases[] = {
      {"{[a]}{[b]}", "{[b]}B"},   {"{[c]} {[b]}", "{[c]} B"}, {"{[b]", "{[b]"},
      {"[b]} {[b]}}", "[b]} B}"}, {"{[]}", "{[]}"},           {"", ""},
  };
  for (const Case& c : cases) {
    text->SetLiteralText(c.literal);
    EXPECT_EQ(text->text(), c.text) << c.literal;
  }
  EXPECT_TRUE(text->literal());
  EXPECT_THROW(params.SetParameters({{"x", "1"}, {"x", "2"}}), ArgumentError);
  EXPECT_THROW(params.SetParameters({{"", "1"}}), ArgumentError);
  EXPECT_THROW(params.SetParameterValue("", "1"), ArgumentError);
  // Reading with an empty name finds nothing, whereas setting with one throws.
  EXPECT_EQ(params.GetParameterValue(""), nullptr);
}

TEST_F(LocalizedTextTest, LiteralTextIsNotTranslated) {
  text->SetLiteralText("Greeting");
  EXPECT_EQ(text->text(), "Greeting");
  Localization::SetCurrentLanguage("de");
  EXPECT_EQ(text->text(), "Greeting");
  // Setting a term ends the literal mode, and the language chosen in the meantime applies at once.
  text->SetTerm("Greeting");
  EXPECT_EQ(text->text(), "Hallo");
}

TEST_F(LocalizedTextTest, ADisabledTextIgnoresLanguageChangesAndCatchesUpWhenEnabled) {
  text->SetTerm("Greeting");
  text->SetEnabled(false);
  Localization::SetCurrentLanguage("de");
  // The old text stays while the component is disabled; enabling it translates anew.
  EXPECT_EQ(text->text(), "Hello");
  text->SetEnabled(true);
  EXPECT_EQ(text->text(), "Hallo");
}

TEST_F(LocalizedTextTest, ATargetThatDestroysItsObjectDuringALanguageChangeStopsOnlyThatText) {
  SceneObject& other = SceneObject::Create("Other");
  auto& otherShown = other.AddComponent<ShownText>();
  other.AddComponent<LocalizedText>().SetTerm("Greeting");
  text->SetTerm("Greeting");
  std::vector<std::string> destroyed;
  // Set only after SetTerm, because the callback would otherwise run on that first showing and
  // destroy the object too early.
  shown->onShow = [&] {
    destroyed.push_back("Label");
    DestroyNow(object);
  };
  otherShown.onShow = [&] {
    destroyed.push_back("Other");
    DestroyNow(other);
  };
  // A Ref turns false once its object is destroyed, while the plain references must not be used
  // from then on.
  const Ref<SceneObject> label(object);
  const Ref<SceneObject> second(other);
  Localization::SetCurrentLanguage("de");  // each text destroys its own object while shown
  EXPECT_FALSE(label);
  EXPECT_FALSE(second);
  Localization::SetCurrentLanguage("en");  // nobody is left to hear it
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Label", "Other"}));
}

TEST_F(LocalizedTextTest, ATargetThatDestroysTheParameterHolderDuringItsRefreshIsSafe) {
  text->SetTerm("AutoClose");
  auto& params = object.AddComponent<LocalizationParams>();
  auto& second = object.AddComponent<LocalizedText>();
  second.SetTerm("Greeting");
  // The callback runs inside the SetParameterValue call below, so it destroys the holder whose own
  // method is still at work, along with another text on the same object. The refresh must
  // therefore not rely on either of them once the target has been called.
  shown->onShow = [&] {
    DestroyNow(second);
    DestroyNow(params);
  };
  params.SetParameterValue("times", "3");
  // The parameter was filled in before the holder went away, and the text keeps it.
  EXPECT_EQ(text->text(), "Close (3)");
  EXPECT_EQ(object.GetComponent<LocalizationParams>(), nullptr);
}

}  // namespace
}  // namespace engine
