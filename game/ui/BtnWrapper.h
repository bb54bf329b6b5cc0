#pragma once

#include <functional>
#include <string>

#include "game/ui/BtnColor.h"

namespace game {

// One button of a message box request.
struct BtnWrapper {
  std::string text;               // shown literally
  std::function<void()> OnClick;  // may be empty
  BtnColor color = BtnColor::Primary;
  bool interactable = true;
};

}  // namespace game
