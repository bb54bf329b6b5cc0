#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/InputEvent.h"

namespace engine {

class RenderTarget;

// The desktop window: opens a resizable portrait window, pumps its events and presents
// each frame. Rendering itself belongs to the render facility.
class Window {
 public:
  struct Events {
    bool quit = false;
    bool focusChanged = false;
    bool focused = true;
  };

  // Opens the window; returns nullptr (with the reason in `error`) when no display is usable.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      std::string& error);
  // True when a display is there to open a window on.
  static bool DisplayAvailable();

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Receives the pointer and key events PumpEvents reads (the game queues them on its Input).
  void SetInputHandler(std::function<void(const InputEvent&)> handler);
  Events PumpEvents();
  // The window's screen, for the renderer to draw into.
  RenderTarget& renderTarget();
  // Shows what was drawn into the render target.
  void Present();
  // Seconds since the window opened, from the high-resolution counter.
  double Seconds() const;
  // Sleeps until `targetSeconds` on the window clock.
  void WaitUntil(double targetSeconds) const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
