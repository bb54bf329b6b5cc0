/*
 * Maps each currency type to the entry name from which its id and translation key are built, so
 * Coin leads to C_Coin and Currency/Coin.
 */
#include "economy/Currency.h"

#include "engine/localization/Localization.h"

namespace eco {

std::string Currency::TypeName(Type type) {
  switch (type) {
    case Type::IAP:
      return "IAP";
    case Type::Coin:
      return "Coin";
    case Type::Key:
      return "Key";
  }
  // A value outside the enum still gets a usable name: 7 becomes "7".
  return std::to_string(static_cast<int>(type));
}

std::string Currency::displayName() const {
  return engine::Localization::Translate("Currency/" + TypeName(type));
}

}  // namespace eco
