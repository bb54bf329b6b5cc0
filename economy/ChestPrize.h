#pragma once

#include <string>

namespace eco {

// A prize naming a chest setting. Nothing in the game reads or writes it yet.
struct ChestPrize {
  std::string chestSettingId;
};

}  // namespace eco
