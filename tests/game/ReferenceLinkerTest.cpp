/*
 * Pins down how ReferenceLinker finds objects and components by key and what its two caches keep,
 * then how ArrayDictionary edits the same kind of pair list. An object lookup is cached in any
 * case, a component lookup only with useCache on, and failed results are cached as well, so
 * several tests change the data after a first lookup to see which answer survives. Error logs are
 * counted to tell a fresh lookup from a cached one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ArrayDictionary.h"
#include "game/PairStruct.h"
#include "game/ReferenceLinker.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

std::string MissingObject(const std::string& key) {
  return "Can not get GameObject with key(" + key + ") in [Linker].";
}
std::string MissingComponent(const std::string& key) {
  return "Can not get Component with key(" + key + ") in [Linker].";
}

// A linker named "Linker" with "Label" (a text), "Knob" (a slider) and "Empty" (no object).
class ReferenceLinkerTest : public ::testing::Test {
 protected:
  ReferenceLinkerTest()
      : label(SceneObject::Create("Label")),
        knob(SceneObject::Create("Knob")),
        linker(SceneObject::Create("Linker").AddComponent<ReferenceLinker>()) {
    label.AddComponent<engine::Text>();
    knob.AddComponent<engine::Slider>();
    // "Empty" is a pair with a null value, which lets the tests tell a known key without an object
    // from an unknown key.
    linker.data = {{"Label", &label}, {"Knob", &knob}, {"Empty", nullptr}};
  }

  // Has to stay the first member: members are initialised in declaration order, and the world must
  // be up before the constructor creates the scene objects.
  GameWorld w;
  SceneObject& label;
  SceneObject& knob;
  ReferenceLinker& linker;
};

TEST_F(ReferenceLinkerTest, GetFindsTheFirstPairWithTheExactKey) {
  SceneObject& other = SceneObject::Create("Other");
  linker.data.push_back({"Label", &other});
  EXPECT_EQ(linker.Get("Label"), &label);
  EXPECT_EQ(linker["Knob"], &knob);
  LogCapture log;
  EXPECT_EQ(linker.Get("label"), nullptr) << "keys are case-sensitive";
  EXPECT_TRUE(log.Contains(LogLevel::Error, MissingObject("label")));
}

TEST_F(ReferenceLinkerTest, AMissingKeyIsLoggedOnceAndStaysMissing) {
  LogCapture log;
  EXPECT_EQ(linker.Get("Nothing"), nullptr);
  // The typed lookup meets the cached null object and adds neither a second object error nor a
  // component error.
  EXPECT_EQ(linker.Get<engine::Text>("Nothing"), nullptr);
  linker.data.push_back({"Nothing", &label});
  EXPECT_EQ(linker.Get("Nothing"), nullptr) << "the failed result is cached";
  EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{MissingObject("Nothing")});
}

TEST_F(ReferenceLinkerTest, HasIsTrueForAnEmptyValueAndGetThenReturnsNoneSilently) {
  LogCapture log;
  EXPECT_TRUE(linker.Has("Empty"));
  EXPECT_FALSE(linker.Has("Nothing"));
  EXPECT_EQ(linker.Get("Empty"), nullptr);
  EXPECT_EQ(linker.Get<engine::Text>("Empty"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ReferenceLinkerTest, HasReadsTheDataNotTheCache) {
  linker.Get("Label");
  // With the data gone, just the cache filled by the call above can still answer.
  linker.data.clear();
  EXPECT_FALSE(linker.Has("Label"));
  EXPECT_EQ(linker.Get("Label"), &label) << "objects are always cached";
}

TEST_F(ReferenceLinkerTest, WithoutCacheEachLookupTakesTheComponentOfThatType) {
  LogCapture log;
  EXPECT_EQ(linker.Get<engine::Text>("Label"), label.GetComponent<engine::Text>());
  EXPECT_EQ(linker.Get<engine::Slider>("Label"), nullptr);
  EXPECT_EQ(linker.Get<engine::Slider>("Label"), nullptr);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{MissingComponent("Label"), MissingComponent("Label")}))
      << "without the cache a missing component is looked up, and logged, each time";
  EXPECT_TRUE(linker.componentCache.empty());
}

TEST_F(ReferenceLinkerTest, TheComponentCacheIsKeyedByTheKeyAlone) {
  linker.useCache = true;
  auto* slider = knob.GetComponent<engine::Slider>();
  EXPECT_EQ(linker.Get<engine::Slider>("Knob"), slider);
  EXPECT_EQ(linker.Get<engine::Selectable>("Knob"), slider) << "the cached slider is a selectable";
  EXPECT_EQ(linker.Get<engine::Component>("Knob"), slider);
  // The knob now does own a text, yet the slider cached under "Knob" still answers for that key
  // and does not fit the requested type.
  knob.AddComponent<engine::Text>();
  EXPECT_EQ(linker.Get<engine::Text>("Knob"), nullptr) << "the cached slider is not a text";

  LogCapture log;
  // Label has a text but no slider, so the null stored by this lookup also hides the text from the
  // next one.
  EXPECT_EQ(linker.Get<engine::Slider>("Label"), nullptr);
  EXPECT_EQ(linker.Get<engine::Text>("Label"), nullptr) << "a missing component is cached too";
  EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{MissingComponent("Label")});
}

TEST_F(ReferenceLinkerTest, CachedObjectsAndComponentsDestroyedLaterReadAsNone) {
  linker.useCache = true;
  ASSERT_NE(linker.Get<engine::Slider>("Knob"), nullptr);
  ASSERT_NE(linker.Get("Label"), nullptr);
  engine::DestroyNow(knob);
  // Just the text goes here while its object stays, so the key still resolves to an object below
  // but no longer to a text.
  engine::DestroyNow(*label.GetComponent<engine::Text>());
  EXPECT_EQ(linker.Get("Knob"), nullptr);
  EXPECT_EQ(linker.Get<engine::Slider>("Knob"), nullptr);
  EXPECT_NE(linker.Get("Label"), nullptr);
  linker.useCache = false;
  EXPECT_EQ(linker.Get<engine::Text>("Label"), nullptr);
}

TEST_F(ReferenceLinkerTest, ACopyKeepsTheSettingsAndStartsWithEmptyCaches) {
  linker.useCache = true;
  linker.Get<engine::Text>("Label");
  ReferenceLinker& copy = SceneObject::Instantiate(linker);
  EXPECT_TRUE(copy.useCache);
  EXPECT_EQ(copy.data.size(), 3u);
  EXPECT_TRUE(copy.gameObjectCache.empty());
  EXPECT_TRUE(copy.componentCache.empty());
  // The copied pairs still point at the original label, so the copy finds the very same text.
  EXPECT_EQ(copy.Get<engine::Text>("Label"), label.GetComponent<engine::Text>());
}

class ArrayDictionaryTest : public ::testing::Test {
 protected:
  GameWorld w;
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  // "Icon" appears twice with different values, so first-match and remove-all behaviour can be
  // told apart.
  std::vector<PairStruct> pairs{{"Icon", &a}, {"Text", &b}, {"Icon", &b}};
};

TEST_F(ArrayDictionaryTest, GetKeyLocFindsTheFirstPairOrMinusOne) {
  EXPECT_EQ(ArrayDictionary::GetKeyLoc(pairs, "Icon"), 0);
  EXPECT_EQ(ArrayDictionary::GetKeyLoc(pairs, "Text"), 1);
  EXPECT_EQ(ArrayDictionary::GetKeyLoc(pairs, "icon"), -1);
  EXPECT_EQ(ArrayDictionary::GetKeyLoc({}, "Icon"), -1);
}

TEST_F(ArrayDictionaryTest, SetReplacesTheFirstValueOrAppendsOnePair) {
  // The second "Icon" pair already held b, so the unchanged size and the new value at index 0 show
  // the replacement.
  ArrayDictionary::Set(pairs, "Icon", &b);
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].value.get(), &b);
  EXPECT_EQ(pairs[2].value.get(), &b);
  ArrayDictionary::Set(pairs, "Button", &a);
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[3].key, "Button");
  EXPECT_EQ(pairs[3].value.get(), &a);
}

TEST_F(ArrayDictionaryTest, RemoveDropsEveryPairWithTheKey) {
  // Two of the three pairs go in one call; the second call finds none left and reports false.
  EXPECT_TRUE(ArrayDictionary::Remove(pairs, "Icon"));
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].key, "Text");
  EXPECT_FALSE(ArrayDictionary::Remove(pairs, "Icon"));
  EXPECT_EQ(pairs.size(), 1u);
}

}  // namespace
}  // namespace game
