/*
 * Registers this layer's types with a TypeRegistry, after those of the engine. RegisterTypes is
 * the entry point: it has the engine types registered, opens the utility module, then adds the
 * variable assets, the ease styles, the services and the groups kept in the other Register
 * functions. Ease styles are numbered by their place in a name table, while the other enums here
 * name their values one by one.
 */
#include "utility/RegisterTypes.h"

#include <iterator>

#include "engine/assets/DataAsset.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "utility/Benchmarker.h"
#include "utility/EaseStyle.h"
#include "utility/FloatVariable.h"
#include "utility/GlobalTimer.h"
#include "utility/GlobalTimerSetting.h"
#include "utility/IntVariable.h"
#include "utility/MainThreadDispatcher.h"
#include "utility/RegisterAudioTextTypes.h"
#include "utility/RegisterPoolTypes.h"
#include "utility/RegisterUiKitTypes.h"
#include "utility/RoutineManager.h"
#include "utility/StringVariable.h"

namespace util {

namespace {

// Content names an ease by its name or its number.
void RegisterEaseStyle(engine::TypeRegistry& registry) {
  // The position of a name is its number, so the order must follow EaseStyle; a name inserted in
  // the middle would shift those after it. The Quad family runs In, InOut, Out, which makes
  // QuadEaseInOut 5 and QuadEaseOut 6, while the other families end with InOut.
  static constexpr const char* kNames[] = {
      "Linear",         "LinearEaseIn",   "LinearEaseOut",   "LinearEaseInOut",  "QuadEaseIn",
      "QuadEaseInOut",  "QuadEaseOut",    "BounceEaseIn",    "BounceEaseOut",    "BounceEaseInOut",
      "CircleEaseIn",   "CircleEaseOut",  "CircleEaseInOut", "CubicEaseIn",      "CubicEaseOut",
      "CubicEaseInOut", "ElasticEaseIn",  "ElasticEaseOut",  "ElasticEaseInOut", "ExpoEaseIn",
      "ExpoEaseOut",    "ExpoEaseInOut",  "BackEaseIn",      "BackEaseOut",      "BackEaseInOut",
      "QuartEaseIn",    "QuartEaseOut",   "QuartEaseInOut",  "QuintEaseIn",      "QuintEaseOut",
      "QuintEaseInOut", "SineEaseIn",     "SineEaseOut",     "SineEaseInOut",    "StrongEaseIn",
      "StrongEaseOut",  "StrongEaseInOut"};
  auto builder = registry.Enum<EaseStyle>("VandrelGames.EaseStyle");
  // The bound comes from the table itself: 37 names give the values 0 to 36.
  for (int value = 0; value < static_cast<int>(std::size(kNames)); ++value) {
    builder.Entry(kNames[value], static_cast<EaseStyle>(value));
  }
}

void RegisterServices(engine::TypeRegistry& registry) {
  // Registered ahead of GlobalTimerSetting, which has the refreshTimeMethod field.
  registry.Enum<RefreshTimeMethod>("VandrelGames.RefreshTimeMethod")
      .Entry("SystemDateTime", RefreshTimeMethod::SystemDateTime)
      .Entry("EngineDeltaTime", RefreshTimeMethod::EngineDeltaTime);
  registry.Class<GlobalTimerSetting>("VandrelGames.GlobalTimerSetting")
      .Base<engine::DataAsset>()
      .Field("RegulateRateIfDelta", &GlobalTimerSetting::RegulateRateIfDelta)
      .Field("refreshTimeMethod", &GlobalTimerSetting::refreshTimeMethod);
  // From here on, only names and bases are registered, without fields.
  registry.Class<GlobalTimer>("VandrelGames.GlobalTimer").Base<engine::Component>();
  registry.Class<RoutineManager>("VandrelGames.RoutineManager").Base<engine::Component>();
  registry.Class<MainThreadDispatcher>("VandrelGames.MainThreadDispatcher")
      .Base<engine::Component>();
  registry.Class<Benchmarker>("VandrelGames.Benchmarker").Base<engine::Component>();
}

}  // namespace

void RegisterTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);  // the layers below come first, in layer order
  // When BeginModule returns false, everything below is skipped; the call for the engine types has
  // been made by then in either case.
  if (!registry.BeginModule("utility")) return;
  registry.Class<IntVariable>("VandrelGames.IntVariable")
      .Base<engine::DataAsset>()
      .Field("value", &IntVariable::value);
  // This field is registered as Value with a capital, unlike the lower-case value of the int and
  // string variables.
  registry.Class<FloatVariable>("VandrelGames.FloatVariable")
      .Base<engine::DataAsset>()
      .Field("Value", &FloatVariable::Value);
  registry.Class<StringVariable>("VandrelGames.StringVariable")
      .Base<engine::DataAsset>()
      .Field("value", &StringVariable::value);
  RegisterEaseStyle(registry);
  RegisterServices(registry);
  RegisterAudioTextTypes(registry);
  RegisterPoolTypes(registry);
  RegisterUiKitTypes(registry);
}

}  // namespace util
