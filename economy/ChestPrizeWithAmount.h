#pragma once

#include <cstdint>
#include <string>

namespace eco {

// Obsolete: a chest prize with an amount. Kept so old content still names a type.
struct ChestPrizeWithAmount {
  std::string chestSettingId;
  std::int32_t amount = 0;
};

}  // namespace eco
