/*
 * Loads the sample scene from its content file, runs it for one step and checks that the component
 * has saved its values and read them back. The same values are then looked up through a separate
 * store on the same folder, which shows that they reached the disk.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SaveAndReloadSample.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

const std::filesystem::path kContent =
    std::filesystem::path(SWAPSPRINT_FIXTURES) / ".." / "content";

TEST(SaveAndReloadSampleTest, TheSampleSavesItsValuesAndReadsThemBackFromDisk) {
  TempFolder folder;
  Application::SetPersistentDataPath(folder.path().string());
  // A store still open from earlier would keep its old folder; closing it makes the sample open
  // one at the new path.
  Prefs::Close();
  {
    World world;
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    ContentLoader loader(world, registry);
    ASSERT_TRUE(loader.LoadFiles({kContent / "samples" / "SaveAndReload.json"}).ok());
    world.scenes().LoadScene("Samples/SaveAndReload");
    world.Step(1.0f / 60.0f);

    const auto* sample = world.scenes().FindComponent<SaveAndReloadSample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->saved);
    EXPECT_EQ(sample->reloadedLevel, 12);
    EXPECT_EQ(sample->reloadedCoins, 340);
    EXPECT_EQ(sample->reloadedVolume, 0.75f);
    EXPECT_EQ(sample->reloadedPlayerName, "O'Brien \"Swift\"");
  }
  // Must come before the Open below, because the shared store holds the folder's lock.
  ASSERT_TRUE(Prefs::Close());
  // A store opened afresh, as the next run of the game would.
  auto store = PrefsStore::Open(folder.path());
  EXPECT_EQ(store->GetInt("sample.coins"), 340);
  EXPECT_EQ(store->GetString("sample.playerName"), "O'Brien \"Swift\"");
  store.reset();
  Application::SetPersistentDataPath("");
}

}  // namespace
}  // namespace engine
