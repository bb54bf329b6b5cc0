/*
 * Takes a currency system through a whole start: content is loaded from a fixture directory, an
 * application controller is given the loaded asset as a template, and activating the controller's
 * object produces the live system. The stored balance must show up in that live copy, while the
 * template stays as it was loaded.
 */
#include <gtest/gtest.h>

#include "economy/CurrencySystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/ApplicationController.h"
#include "tests/economy/support/PrefsSandbox.h"

namespace {

using eco::CurrencySystem;
using Type = eco::Currency::Type;

// The application controller copies the content's currency system, injects the copy into
// itself and starts it, which loads the balances.
TEST(CurrencySystem, TheControllersCopyIsInjectedIntoItselfAndLoadsTheBalances) {
  PrefsSandbox sandbox;
  // Stored before the controller starts, because the balance is read when the copy is initialised.
  sandbox.store().SetInt("__entity.CurrencyStatus.C_Coin.amount", 12);
  engine::World world;
  engine::ContentLoader loader(world, engine::TypeRegistry::Global());
  const engine::ContentReport report =
      loader.LoadDirectory(SWAPSPRINT_FIXTURES "/economy/fixtures/currency");
  ASSERT_TRUE(report.ok()) << report.ToString();
  auto* content = world.assets().Load<CurrencySystem>("CurrencySystem");
  ASSERT_NE(content, nullptr);

  engine::SceneObject& object = engine::SceneObject::Create("Application");
  // The object stays inactive until the template is listed, so the controller has something to
  // copy when activation starts it.
  object.SetActive(false);
  auto& controller = object.AddComponent<fw::ApplicationController>();
  controller.assetLifeCycleTemplates.emplace_back(content);
  object.SetActive(true);
  ASSERT_TRUE(controller.IsInit());

  CurrencySystem* live = controller.GetAssetLifeCycle<CurrencySystem>();
  ASSERT_NE(live, nullptr);
  EXPECT_NE(live, content);
  EXPECT_EQ(live->currencySystem.get(), live);
  EXPECT_TRUE(live->init);
  EXPECT_EQ(live->GetCurrency(Type::Coin)->amount(), 12);
  EXPECT_EQ(live->GetCurrency(Type::Coin)->TextSpriteIndex(), 1);
  EXPECT_EQ(live->GetCurrency(Type::Coin)->Icon()->glyph(), "🪙");
  EXPECT_FALSE(live->GetCurrency(Type::Key)->ShowInGlobalWindow());
  EXPECT_TRUE(live->VerifyCurrencyEnough(Type::Coin, 12));
  // Starting the copy must not leak back into the shared asset, so the template is still not
  // initialised and has no records.
  EXPECT_FALSE(content->init);
  EXPECT_TRUE(content->GetAllCurrency().empty());
  world.Step(1.0f / 60.0f);
}

}  // namespace
