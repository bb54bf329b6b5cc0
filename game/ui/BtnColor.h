#pragma once

namespace game {

// The colour set of a message box button; indexes the box's palettes.
enum class BtnColor { Primary = 0, Secondary = 1, Success = 2, Danger = 3, Warning = 4 };

}  // namespace game
