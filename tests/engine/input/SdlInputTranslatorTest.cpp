/*
 * Feeds hand-made SDL events to one SdlInputTranslator and compares a short text for each outcome.
 * Mouse, Finger and Key fill in the events, Translate says whether an InputEvent came out, and
 * Describe writes it down. The translator remembers between calls which finger holds which pointer
 * id, so the order of the event list is part of the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/SdlInputTranslator.h"

namespace engine {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  // SDL_Event is a union whose motion and button members are laid out differently, so the fields
  // must be written through the member that fits the type.
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
  } else {
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    event.button.button = button;
  }
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  // SDL gives finger positions as fractions of the window from 0 to 1, while mouse positions are
  // in window units.
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

// "kind pointer x,y" or "key" for what came out, "-" for nothing.
std::string Describe(bool made, const InputEvent& e) {
  if (!made) return "-";
  // The kind's number is the index here, so these names must stay in the order of InputEvent::Kind
  // and grow with it.
  const char* kinds[] = {"down", "up", "move", "scroll", "keydown", "keyup"};
  std::string text = kinds[static_cast<int>(e.kind)];
  if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
    return text + " " + std::to_string(static_cast<int>(e.key));
  }
  return text + " " + std::to_string(e.pointerId) + " " +
         std::to_string(static_cast<int>(e.position.x)) + "," +
         std::to_string(static_cast<int>(e.position.y));
}

TEST(SdlInputTranslatorTest, TurnsWindowEventsIntoBottomLeftPointerAndKeyEvents) {
  SdlInputTranslator translator;
  const std::vector<SDL_Event> events{
      Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
      Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT),
      Mouse(SDL_MOUSEMOTION, 30, 40, SDL_TOUCH_MOUSEID),
      Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f),
      Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f),
      Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f),
      Finger(SDL_FINGERDOWN, 7, 1.0f, 0.0f),
      Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f),
      Key(SDL_KEYDOWN, SDLK_RETURN),
      Key(SDL_KEYDOWN, SDLK_RETURN, 1),
      Key(SDL_KEYDOWN, SDLK_q),
      Key(SDL_KEYDOWN, SDLK_s),
      Key(SDL_KEYUP, SDLK_s),
  };
  std::vector<std::string> out;
  for (const SDL_Event& event : events) {
    InputEvent made;
    // Describe takes the event by reference and so reads what Translate wrote, whichever argument
    // is evaluated first. The window is 100 by 200 and y is flipped: mouse y 20 becomes 180, and
    // the finger at 0.5, 0.25 becomes 50, 150. Finger 9001 gets id 0 and finger 42 gets id 1;
    // after 9001 lifts, finger 7 takes over id 0.
    out.push_back(Describe(translator.Translate(event, 100, 200, made), made));
  }
  const std::string enter = std::to_string(static_cast<int>(KeyCode::Return));
  const std::string s = std::to_string(static_cast<int>(KeyCode::S));
  EXPECT_EQ(out,
            (std::vector<std::string>{"down -1 10,180", "-", "-", "down 0 50,150", "down 1 0,0",
                                      "up 0 50,150", "down 0 100,200", "-", "keydown " + enter, "-",
                                      "-", "keydown " + s, "keyup " + s}))
      << "right button, touch-made mouse events, unknown fingers, repeats and other keys "
         "are dropped; a lifted finger's id is reused; S, the finish's test key, comes through";
}

}  // namespace
}  // namespace engine
