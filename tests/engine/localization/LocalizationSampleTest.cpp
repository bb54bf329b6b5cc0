/*
 * Loads the localization sample from its content files and follows two of its texts through a
 * change of language and of a parameter. The types are registered first, then the loader fills the
 * World, the scene is loaded and two frames run before anything is read. The current language is
 * shared by the whole process, so it is saved at the start and put back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedText.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The shipped localisation sample: two UI texts, a countdown with a "times" parameter and a
// plain term, in English and German.
TEST(LocalizationSampleTest, TextsFollowTheLanguageAndTheirParameters) {
  const std::string before = Localization::currentLanguage();
  // No en-GB table is loaded, so the English texts below also prove the fallback to the base
  // language.
  Localization::SetCurrentLanguage("en-GB");
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  {
    // The inner block destroys the World before the language is put back.
    World world;
    const fs::path content = fs::path(SWAPSPRINT_FIXTURES) / "../content";
    ContentLoader loader(world, registry);
    const ContentReport report =
        loader.LoadFiles({content / "samples/LocalizationSample.json",
                          content / "texts/samples/en.json", content / "texts/samples/de.json"});
    ASSERT_TRUE(report.ok()) << report.ToString();
    world.scenes().LoadScene("Samples/Localization");
    HeadlessDriver(world, 0.02f).Run(2);
    auto* countdown = SceneObject::Find("AutoClose")->GetComponent<LocalizedText>();
    auto* coin = SceneObject::Find("Coin")->GetComponent<LocalizedText>();
    EXPECT_EQ(countdown->text(), "Closing in 5");
    EXPECT_EQ(coin->text(), "Coin");
    // No frame runs from here on: changes of language and parameter must reach the texts within
    // the call itself.
    Localization::SetCurrentLanguage("de");
    EXPECT_EQ(countdown->text(), "Schließt in 5");
    EXPECT_EQ(coin->text(), "Münze");
    countdown->GetComponent<LocalizationParams>()->SetParameterValue("times", "4");
    EXPECT_EQ(countdown->text(), "Schließt in 4");
    EXPECT_EQ(countdown->GetComponent<Text>()->text(), "Schließt in 4");
    EXPECT_EQ(coin->GetComponent<Text>()->text(), "Münze");
  }
  Localization::SetCurrentLanguage(before);
}

}  // namespace
}  // namespace engine
