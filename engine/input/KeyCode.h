#pragma once

namespace engine {

// The keys the game and the UI react to.
enum class KeyCode {
  None,
  Return,
  KeypadEnter,
  Space,
  Escape,
  Tab,
  Backspace,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  S,
  Count,  // not a key: the number of keys above
};

}  // namespace engine
