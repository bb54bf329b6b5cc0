/*
 * Forwards every static call to the screen of the current UiSystem, looked up afresh each time.
 * Nothing is cached here, so a change of World takes effect at once and ScreenState's argument
 * checks apply unchanged.
 */
#include "engine/ui/Screen.h"

#include "engine/ui/UiSystem.h"

namespace engine {

int Screen::width() {
  return UiSystem::Get().screen().width();
}

int Screen::height() {
  return UiSystem::Get().screen().height();
}

void Screen::SetResolution(int width, int height) {
  UiSystem::Get().screen().SetResolution(width, height);
}

Rect Screen::safeArea() {
  return UiSystem::Get().screen().safeArea();
}

void Screen::SetSafeArea(const Rect& area) {
  UiSystem::Get().screen().SetSafeArea(area);
}

float Screen::dpi() {
  return UiSystem::Get().screen().dpi();
}

ScreenOrientation Screen::orientation() {
  return UiSystem::Get().screen().orientation();
}

}  // namespace engine
