/*
 * Loads a sound clip and a menu scene from JSON text and checks that the registered label and
 * sound player components receive the values written there. The text goes through ContentLoader
 * first, and the components exist only once the scene itself is loaded. One test follows valid
 * values into the fields, and the other shows at which of the two steps a bad ease number is
 * caught.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "tests/utility/support/ServiceWorld.h"
#include "utility/JuicyText.h"
#include "utility/RegisterAudioTextTypes.h"
#include "utility/SimpleSFXPlayer.h"

namespace util {
namespace {

// The asset name must match the clip reference inside Scene, since that is how the sound player
// finds its clip.
constexpr const char* kClip = R"({ "asset": "Sounds/Tap", "type": "Engine.Audio.AudioClip",
  "fields": { "length": 0.1 } })";

// Splices the ease number into the JSON without quotes, so it is read as a number and not as a
// name. The rest of the scene stays fixed, which leaves the ease as the only difference between
// the tests.
std::string Scene(const char* easeNumber) {
  return std::string(R"({ "scene": "Menu", "objects": [ { "name": "Coins", "components": [
    { "type": "Engine.UI.RectTransform" },
    { "type": "Engine.UI.Text" },
    { "type": "VandrelGames.JuicyText", "fields": { "scaleTarget": "Parent",
      "startScale": [1.5, 1.5, 1], "animationDuration": 0.25, "isChangeOpacity": false,
      "animationEaseType": )") +
         easeNumber + R"(, "numberEaseType": 0 } },
    { "type": "VandrelGames.SimpleSFXPlayer", "fields": { "m_Interactable": false,
      "playerModules": [ { "playTiming": "OnClickUp", "clip": { "asset": "Sounds/Tap" } } ] } }
  ] } ] })";
}

TEST(RegisterAudioTextTypesTest, ContentSetsTheLabelAndTheSoundTableByName) {
  ServiceWorld w;
  engine::ContentLoader loader(w.world, engine::TypeRegistry::Global());
  const auto report = loader.LoadTexts({{"Tap.json", kClip}, {"Menu.json", Scene("23")}});
  ASSERT_TRUE(report.ok()) << report.ToString();
  w.world.scenes().LoadScene("Menu");
  engine::SceneObject* coins = engine::SceneObject::Find("Coins");
  ASSERT_NE(coins, nullptr);
  const JuicyText* label = coins->GetComponent<JuicyText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->scaleTarget, JuicyText::ScaleTarget::Parent);
  EXPECT_FLOAT_EQ(label->startScale.x, 1.5f);
  EXPECT_FLOAT_EQ(label->animationDuration, 0.25f);
  EXPECT_FALSE(label->isChangeOpacity);
  // Eases are given by number, so 23 must arrive as BackEaseOut and 0 as Linear, while scaleTarget
  // and playTiming are given by name.
  EXPECT_EQ(label->animationEaseType, EaseStyle::BackEaseOut);
  EXPECT_EQ(label->numberEaseType, EaseStyle::Linear);
  const SimpleSFXPlayer* player = coins->GetComponent<SimpleSFXPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->m_Interactable);
  ASSERT_EQ(player->playerModules.size(), 1u);
  EXPECT_EQ(player->playerModules[0].playTiming, PlayTiming::OnClickUp);
  ASSERT_NE(player->playerModules[0].clip.get(), nullptr);
  EXPECT_EQ(player->playerModules[0].clip->name(), "Sounds/Tap");
}

TEST(RegisterAudioTextTypesTest, AnEaseNumberOutsideTheStylesFailsTheLoad) {
  ServiceWorld w;
  engine::ContentLoader loader(w.world, engine::TypeRegistry::Global());
  // Loading the text succeeds even with 37, which is no style's number. The value is converted
  // only when the scene builds its components, so the failure comes from LoadScene.
  ASSERT_TRUE(loader.LoadTexts({{"Tap.json", kClip}, {"Menu.json", Scene("37")}}).ok());
  EXPECT_ANY_THROW(w.world.scenes().LoadScene("Menu"));
}

}  // namespace
}  // namespace util
