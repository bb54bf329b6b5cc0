/*
 * Describes the currency bar, the text shadow and the skewed image to the given type registry,
 * tying string names to C++ members. Each chain starts with a Class call, and a Mark applies to
 * the member registered just before it.
 */
#include "game/ui/RegisterCoinDisplayTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "framework/InjectAttribute.h"
#include "game/MainGamePlayData.h"
#include "game/ui/UI_CurrencyBar.h"
#include "game/ui/UI_SkewedImage.h"
#include "game/ui/UI_TextShadow.h"

namespace game {

void RegisterCoinDisplayTypes(engine::TypeRegistry& registry) {
  // The currency record has a getter only. It hands out the raw pointer held by the shared_ptr, so
  // the bar keeps ownership, and the value is null until OnStart has taken the record.
  registry.Class<UI_CurrencyBar>("VandrelGames.UI_CurrencyBar")
      .Base<engine::Component>()
      .Implements<vs::IViewElementInjectable>()
      .Implements<vs::IViewElementLifeCycle>()
      .Field("gamePlayData", &UI_CurrencyBar::gamePlayData)
      .Mark(fw::InjectAttribute{})
      .Field("currencySystem", &UI_CurrencyBar::currencySystem)
      .Mark(fw::InjectAttribute{})
      .Field("juicyText", &UI_CurrencyBar::juicyText)
      .Field("lastAmount", &UI_CurrencyBar::lastAmount)
      .Property("currency", [](UI_CurrencyBar& bar) { return bar.currency.get(); });
  registry.Class<UI_TextShadow>("VandrelGames.UI_TextShadow")
      .Base<engine::Component>()
      .Field("shadowTarget", &UI_TextShadow::shadowTarget)
      .Field("selfText", &UI_TextShadow::selfText);
  // Skew angles are written through SetSkewX and SetSkewY and not straight to the fields, so a
  // registry write cannot bypass the setters.
  registry.Class<UI_SkewedImage>("VandrelGames.UI_SkewedImage")
      .Base<engine::Image>()
      .Property(
          "skewX", [](UI_SkewedImage& i) { return i.skewX; },
          [](UI_SkewedImage& i, float degrees) { i.SetSkewX(degrees); })
      .Property(
          "skewY", [](UI_SkewedImage& i) { return i.skewY; },
          [](UI_SkewedImage& i, float degrees) { i.SetSkewY(degrees); });
}

}  // namespace game
