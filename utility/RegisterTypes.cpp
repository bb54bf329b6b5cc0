#include "utility/RegisterTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/registry/TypeRegistry.h"
#include "utility/FloatVariable.h"
#include "utility/IntVariable.h"
#include "utility/StringVariable.h"

namespace util {

void RegisterTypes(engine::TypeRegistry& registry) {
  if (!registry.BeginModule("utility")) return;
  registry.Class<IntVariable>("VandrelGames.IntVariable")
      .Base<engine::DataAsset>()
      .Field("value", &IntVariable::value);
  registry.Class<FloatVariable>("VandrelGames.FloatVariable")
      .Base<engine::DataAsset>()
      .Field("Value", &FloatVariable::Value);
  registry.Class<StringVariable>("VandrelGames.StringVariable")
      .Base<engine::DataAsset>()
      .Field("value", &StringVariable::value);
}

}  // namespace util
