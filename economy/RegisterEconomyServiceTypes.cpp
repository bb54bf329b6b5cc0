/*
 * Describes the persistence marks, the currency types and the chest prizes to the type registry,
 * under fixed text names and with pointers to their members. RegisterEconomyServiceTypes is the
 * single entry point and runs the three helpers in turn. In each chain a Mark call belongs to the
 * field or property named just before it, so moving a line can move a mark to another member.
 */
#include "economy/RegisterEconomyServiceTypes.h"

#include "economy/ChestPrize.h"
#include "economy/ChestPrizeWithAmount.h"
#include "economy/Currency.h"
#include "economy/CurrencyStatus.h"
#include "economy/CurrencySystem.h"
#include "economy/CurrencyUsageData.h"
#include "economy/NodeDescriptionAttribute.h"
#include "economy/NodeIconAttribute.h"
#include "economy/persistence/PrefsEntityIdAttribute.h"
#include "economy/persistence/PrefsEntityNameAttribute.h"
#include "economy/persistence/PrefsFieldAttribute.h"
#include "economy/persistence/PrefsState.h"
#include "engine/registry/TypeRegistry.h"
#include "framework/InjectAttribute.h"

namespace eco {

namespace {

void RegisterPersistence(engine::TypeRegistry& registry) {
  registry.Class<PrefsFieldAttribute>("VandrelGames.PrefsFieldAttribute").Base<engine::Mark>();
  registry.Class<PrefsEntityIdAttribute>("VandrelGames.PrefsEntityIdAttribute")
      .Base<engine::Mark>();
  // Unlike the two marks above, this one carries data, its Name, and is registered with NoFactory.
  registry.Class<PrefsEntityNameAttribute>("VandrelGames.PrefsEntityNameAttribute")
      .Base<engine::Mark>()
      .NoFactory()
      .Field("Name", &PrefsEntityNameAttribute::Name);
  using ValueType = PrefsState::ValueType;
  registry.Enum<ValueType>("VandrelGames.PrefsState.ValueType")
      .Entry("String", ValueType::String)
      .Entry("Int", ValueType::Int)
      .Entry("Float", ValueType::Float)
      .Entry("Bool", ValueType::Bool);
  registry.Class<PrefsState>("VandrelGames.PrefsState")
      .Base<engine::DataAsset>()
      .Field("Keys", &PrefsState::Keys)
      .Field("ValueTypes", &PrefsState::ValueTypes)
      .Field("StringValues", &PrefsState::StringValues);
}

void RegisterCurrency(engine::TypeRegistry& registry) {
  using Type = Currency::Type;
  // Currency::TypeName spells out the same three names, so a new type needs an entry in both
  // places. Missing there, a type with value 3 would get the id C_3.
  registry.Enum<Type>("VandrelGames.Currency.Type")
      .Entry("IAP", Type::IAP)
      .Entry("Coin", Type::Coin)
      .Entry("Key", Type::Key);
  // The properties id and displayName are given a getter and no setter because both are computed
  // from type. The two sprites each carry their own icon mark.
  registry.Class<Currency>("VandrelGames.Currency")
      .Base<QueryableData>()
      .Field("type", &Currency::type)
      .Field("Icon", &Currency::Icon)
      .Mark(NodeIconAttribute{})
      .Field("BigIcon", &Currency::BigIcon)
      .Mark(NodeIconAttribute{})
      .Field("textSpriteIndex", &Currency::textSpriteIndex)
      .Field("showInGlobalWindow", &Currency::showInGlobalWindow)
      .Property("id", &Currency::id)
      .Property("displayName", &Currency::displayName)
      .Mark(NodeDescriptionAttribute{});
}

void RegisterCurrencySystem(engine::TypeRegistry& registry) {
  // The registered name places this struct inside CurrencySystem, although in C++ it stands
  // directly in the namespace and the class only has an alias for it. The same goes for
  // CurrencyStatus below.
  registry.Struct<CurrencyUsageData>("VandrelGames.CurrencySystem.CurrencyUsageData")
      .Field("type", &CurrencyUsageData::type)
      .Field("amount", &CurrencyUsageData::amount);
  // The two persistence marks decide what is stored: Id names the entity and amount is its saved
  // member. The fields currencyData and m_Amount carry no such mark. Writing Id has no effect,
  // while writing amount sets m_Amount directly, without the checks or the save that Add and
  // Consume perform.
  registry.Class<CurrencyStatus>("VandrelGames.CurrencySystem.CurrencyStatus")
      .Field("currencyData", &CurrencyStatus::currencyData)
      .Field("m_Amount", &CurrencyStatus::m_Amount)
      .Property("Id", &CurrencyStatus::Id, &CurrencyStatus::SetId)
      .Mark(PrefsEntityIdAttribute{})
      .Property("amount", &CurrencyStatus::amount, &CurrencyStatus::SetAmount)
      .Mark(PrefsFieldAttribute{})
      .Property("Icon", &CurrencyStatus::Icon)
      .Property("BigIcon", &CurrencyStatus::BigIcon)
      .Property("TextSpriteIndex", &CurrencyStatus::TextSpriteIndex)
      .Property("DisplayName", &CurrencyStatus::DisplayName)
      .Property("ShowInGlobalWindow", &CurrencyStatus::ShowInGlobalWindow);
  // The inject mark sits on currencySystem, the reference that VerifyCurrencyEnough depends on.
  // The records in runtimeCurrency are not registered; Init rebuilds them from datas and the
  // store.
  registry.Class<CurrencySystem>("VandrelGames.CurrencySystem")
      .Base<fw::AssetLifeCycle>()
      .Field("currencySystem", &CurrencySystem::currencySystem)
      .Mark(fw::InjectAttribute{})
      .Field("datas", &CurrencySystem::datas)
      .Field("init", &CurrencySystem::init);
  registry.Struct<ChestPrize>("VandrelGames.ChestPrize")
      .Field("chestSettingId", &ChestPrize::chestSettingId);
  // Old content refers to this type by its registered name, so the entry has to stay although the
  // struct is obsolete.
  registry.Struct<ChestPrizeWithAmount>("VandrelGames.ChestPrizeWithAmount")
      .Field("chestSettingId", &ChestPrizeWithAmount::chestSettingId)
      .Field("amount", &ChestPrizeWithAmount::amount);
}

}  // namespace

// Currency and its Type enum are registered before the system types whose fields use them.
void RegisterEconomyServiceTypes(engine::TypeRegistry& registry) {
  RegisterPersistence(registry);
  RegisterCurrency(registry);
  RegisterCurrencySystem(registry);
}

}  // namespace eco
