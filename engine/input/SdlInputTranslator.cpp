/*
 * Translates one SDL event at a time into an InputEvent, flipping y because SDL counts it from the
 * top. Two things are remembered between calls: the mouse's last position, which wheel events
 * borrow, and which finger holds which pointer id. Events must therefore come in the order SDL
 * gave them. The output is written only when the result is true.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>

namespace engine {
namespace {

// Goes by the key's symbol in the current keyboard layout, not its place on the board. None makes
// Translate drop the event.
KeyCode KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_s:
      return KeyCode::S;
    default:
      return KeyCode::None;
  }
}

}  // namespace

// Finds the finger's id, or gives a new touch the lowest free one. If fingers A and B hold 0 and 1
// and A lifts, the next finger gets 0 while B keeps 1. A finger that is unknown and not touching
// down yields -1.
int SdlInputTranslator::FingerPointer(std::int64_t finger, bool touching) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == finger) return static_cast<int>(i);
  }
  if (!touching) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == -1) {
      fingers_[i] = finger;
      return static_cast<int>(i);
    }
  }
  fingers_.push_back(finger);
  return static_cast<int>(fingers_.size() - 1);
}

bool SdlInputTranslator::Translate(const SDL_Event& event, int width, int height, InputEvent& out) {
  using Kind = InputEvent::Kind;
  const float h = static_cast<float>(height);
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      // In a window 600 high, an SDL y of 100 becomes 500.
      mouse_ = {static_cast<float>(event.motion.x), h - static_cast<float>(event.motion.y)};
      out = {Kind::PointerMove, kMousePointerId, mouse_};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      mouse_ = {static_cast<float>(event.button.x), h - static_cast<float>(event.button.y)};
      out = {event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
             kMousePointerId, mouse_};
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // SDL marks a reversed wheel as flipped; the factor turns its values back, so both settings
      // scroll alike.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out = InputEvent::Scrolled(
          mouse_,
          Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return false;
      // The slot is freed only after the id was read, so the release still carries the id of its
      // press.
      if (event.type == SDL_FINGERUP) fingers_[static_cast<std::size_t>(id)] = -1;
      const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                        : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                     : Kind::PointerMove;
      // SDL gives touches as fractions of the window: (0.25, 0.25) in 800 by 600 becomes (200,
      // 450).
      out = {kind, id,
             Vector2(event.tfinger.x * static_cast<float>(width), (1.0f - event.tfinger.y) * h)};
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyOf(event.key.keysym.sym);
      // Repeats of a key kept down are dropped, so one long press gives a single KeyDown.
      if (key == KeyCode::None || event.key.repeat != 0) return false;
      out = InputEvent::Key(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
