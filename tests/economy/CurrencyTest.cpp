/*
 * Checks that a currency's id and display name are both worked out from its type, the name by way
 * of the localization terms for the current language.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/Currency.h"
#include "engine/core/Object.h"
#include "engine/localization/Localization.h"
#include "engine/localization/TermTable.h"

namespace {

using Type = eco::Currency::Type;

TEST(Currency, IdsAndDisplayNamesFollowTheTypeName) {
  engine::Localization::SetCurrentLanguage("en");
  const auto table = engine::MakeObject<engine::TermTable>();
  table->SetLanguage("en");
  // Only Coin has a term, so the other two rows show the fallback to the term's own key.
  table->SetTerms({{"Currency/Coin", "Coins"}});

  const struct {
    Type type;
    std::string id;
    std::string displayName;
  } rows[] = {{Type::IAP, "C_IAP", "Currency/IAP"},
              {Type::Coin, "C_Coin", "Coins"},
              {Type::Key, "C_Key", "Currency/Key"}};
  // One object serves all rows, so an id or name remembered from an earlier type would fail.
  eco::Currency currency;
  for (const auto& row : rows) {
    currency.type = row.type;
    EXPECT_EQ(currency.id(), row.id);
    EXPECT_EQ(currency.GetID(), row.id);
    EXPECT_EQ(currency.displayName(), row.displayName);
  }
  EXPECT_TRUE(currency.showInGlobalWindow);
}

}  // namespace
