/*
 * Checks the provider that passes preferences on to the engine's store. The first test looks at
 * how booleans map to integers, the second at the provider used when none has been set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/persistence/EnginePrefsProvider.h"
#include "economy/persistence/PrefsProvider.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace {

TEST(EnginePrefsProvider, BooleansAreTheIntegersOneAndZero) {
  auto store = engine::PrefsStore::InMemory();
  eco::EnginePrefsProvider provider(*store);
  provider.SetBool("on", true);
  provider.SetBool("off", false);
  // The default of -1 differs from both stored forms, so a missing key cannot pass for a 0.
  EXPECT_EQ(store->GetInt("on", -1), 1);
  EXPECT_EQ(store->GetInt("off", -1), 0);
  EXPECT_TRUE(provider.GetBool("on", false));
  EXPECT_FALSE(provider.GetBool("off", true));
  EXPECT_TRUE(provider.GetBool("absent", true));
  store->SetInt("two", 2);
  // Only 1 reads as true. The default of true is not used either, because the key exists.
  EXPECT_FALSE(provider.GetBool("two", true));
  EXPECT_EQ(provider.GetFloat("absent", 1.5f), 1.5f);

  const auto all = provider.GetAllKeysAndValues();
  ASSERT_TRUE(all.has_value());
  // on, off and two; reading the absent keys has added none.
  EXPECT_EQ(all->size(), 3u);
  EXPECT_EQ(std::get<std::int32_t>(all->at("on")), 1);
}

TEST(EnginePrefsProvider, TheDefaultBackEndIsTheProcesssStore) {
  engine::Prefs::Replace(engine::PrefsStore::InMemory());
  eco::PrefsProvider::ResetProvider();
  eco::PrefsProvider::SetInt("level", 3);
  EXPECT_EQ(engine::Prefs::store().GetInt("level", 0), 3);
  EXPECT_NE(dynamic_cast<eco::EnginePrefsProvider*>(&eco::PrefsProvider::Provider()), nullptr);
  // Takes the in-memory store out again, so its level does not carry over to later tests.
  engine::Prefs::Replace(nullptr);
}

}  // namespace
