/*
 * Covers the asset store of a World: lookup by name and type, copying, delayed destruction and
 * templates. Stored assets are owned by the store, and tests keep plain references or Ref handles
 * to them. Failed loads return null with a warning, while misuse such as a duplicate name throws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/Destroy.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

class Palette : public DataAsset {
 public:
  int colours = 3;
};

// Shares only the DataAsset base with Palette, so loading one as the other must fail. The Ref
// member shows how a copy treats links between assets.
class Settings : public DataAsset {
 public:
  float speed = 1.0f;
  Ref<Palette> palette;
};

class AssetsTest : public ::testing::Test {
 protected:
  World world;
  // Bound to the world above, which therefore has to be declared first.
  Assets& assets = world.assets();
};

TEST_F(AssetsTest, LoadWarnsAndReturnsNothingWhenMissingOrOfAnotherType) {
  assets.Add("GlobalTimerSetting", MakeObject<Settings>());
  EXPECT_NE(assets.Load<Settings>("GlobalTimerSetting"), nullptr);
  // Loading through the base type works too, and the asset has taken the name it was added under.
  EXPECT_EQ(assets.Load<DataAsset>("GlobalTimerSetting")->name(), "GlobalTimerSetting");

  LogCapture capture;
  EXPECT_EQ(assets.Load<Palette>("GlobalTimerSetting"), nullptr);
  EXPECT_EQ(assets.Load<Settings>("SimpleAudio/Mixer"), nullptr);
  EXPECT_EQ(
      capture.Messages(LogLevel::Warning),
      (std::vector<std::string>{"Cannot load the asset 'GlobalTimerSetting': it is of another type",
                                "Cannot load the asset 'SimpleAudio/Mixer': there is none"}));
  EXPECT_THROW(assets.Add("GlobalTimerSetting", MakeObject<Settings>()), ArgumentError);
}

TEST_F(AssetsTest, CopyIsIndependentButSharesReferencedAssets) {
  Palette& palette = static_cast<Palette&>(assets.Add("Palette", MakeObject<Palette>()));
  auto original = MakeObject<Settings>();
  original->palette = &palette;
  original->speed = 2.0f;

  std::unique_ptr<Settings> copy = Assets::Copy(*original);
  copy->speed = 5.0f;
  EXPECT_EQ(original->speed, 2.0f);
  EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
  EXPECT_EQ(copy->palette.get(), &palette);

  // Built directly instead of through MakeObject, so Copy refuses it.
  Settings unmade;
  EXPECT_THROW(Assets::Copy(unmade), InvalidOperationError);
}

TEST_F(AssetsTest, DestroyingAStoredAssetRemovesItAtTheEndOfTheFrame) {
  const Ref<Palette> palette(static_cast<Palette*>(&assets.Add("Palette", MakeObject<Palette>())));
  // Destroy only marks the asset. The Ref stays valid until the step ends the frame, then turns
  // empty along with the store's entry.
  Destroy(*palette);
  EXPECT_TRUE(palette);
  world.Step(0.01f);
  EXPECT_FALSE(palette);
  EXPECT_EQ(assets.Find("Palette"), nullptr);

  // This asset belongs to its unique_ptr and not to the store, so Destroy may not take it.
  auto loose = MakeObject<Palette>();
  EXPECT_THROW(Destroy(*loose), InvalidOperationError);
}

TEST_F(AssetsTest, TemplatesStayOutsideEveryScene) {
  struct Counter : Component {
    void OnCreated() override { ++created; }
    int created = 0;
  };
  auto root = SceneObject::CreateDetached("Coin");
  auto& counter = root->AddComponent<Counter>();
  // Ownership moves to the store but the object stays where it is, so the counter reference taken
  // earlier remains usable.
  SceneObject& stored = assets.AddTemplate("Coin", std::move(root));
  EXPECT_EQ(assets.FindTemplate("Coin"), &stored);
  EXPECT_EQ(stored.scene(), nullptr);
  EXPECT_EQ(world.scenes().CountComponents<Counter>(true), 0u);
  EXPECT_EQ(counter.created, 0);
  EXPECT_THROW(Destroy(stored), InvalidOperationError);

  // Instantiating a component copies its whole object and returns the matching component of the
  // copy. Only the copy gets OnCreated; the template's count stays 0.
  Counter& copy = SceneObject::Instantiate(counter);
  EXPECT_EQ(copy.created, 1);
  EXPECT_EQ(counter.created, 0);
  LogCapture capture;
  EXPECT_EQ(assets.LoadTemplate("Missing"), nullptr);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Warning, "Cannot load the template 'Missing': there is none"));
}

}  // namespace
}  // namespace engine
