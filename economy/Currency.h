#pragma once

#include <cstdint>
#include <string>

#include "economy/QueryableData.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace eco {

// The definition of one currency, from content.
class Currency : public QueryableData {
 public:
  enum class Type { IAP = 0, Coin = 1, Key = 2 };

  // The type's entry name ("Coin"); a type without one as its number.
  static std::string TypeName(Type type);

  // "C_" + the type's name: C_IAP, C_Coin, C_Key.
  std::string id() const { return "C_" + TypeName(type); }
  // The translation of "Currency/" + the type's name.
  std::string displayName() const;
  std::string GetID() const override { return id(); }

  Type type = Type::IAP;
  engine::Ref<engine::Sprite> Icon;
  engine::Ref<engine::Sprite> BigIcon;
  std::int32_t textSpriteIndex = 0;
  bool showInGlobalWindow = true;
};

}  // namespace eco
