#pragma once

namespace game {

// How a message box lays out its buttons; Hide uses the vertical container, as Vertical does.
enum class BtnLayout { Hide = 0, Horizon = 1, Vertical = 2 };

}  // namespace game
