/*
 * Owns an SDL window with its renderer and offers a render target, an event pump and a clock on
 * top of them. Open builds the parts in order and hands over a finished Window, or nothing; the
 * other methods rely on that and do not test the handles. A frame pumps events, draws into the
 * target, presents, and can then sleep on the clock that Open started.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/input/SdlInputTranslator.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTargetImpl.h"

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Uint64 start = 0;
  std::unique_ptr<RenderTarget> target;  // drawn-with textures go before their renderer
  SdlInputTranslator input;
  std::function<void(const InputEvent&)> inputHandler;
  // Runs for half-built windows too, which is why the handles are tested. Open creates an Impl
  // only after the video subsystem started, so the quit here pairs with that one start.
  ~Impl() {
    target.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

bool Window::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE);
  if (!impl->window) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  if (!impl->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  auto target = std::make_unique<RenderTarget::Impl>();
  target->renderer = impl->renderer;
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->target = std::make_unique<RenderTarget>(std::move(target));
  impl->start = SDL_GetPerformanceCounter();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying impl_ needs the complete Impl.
Window::~Window() = default;

void Window::SetInputHandler(std::function<void(const InputEvent&)> handler) {
  impl_->inputHandler = std::move(handler);
}

Window::Events Window::PumpEvents() {
  Events events;
  SDL_Event event;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(impl_->window, &width, &height);
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) events.quit = true;
    InputEvent input;
    if (impl_->inputHandler && impl_->input.Translate(event, width, height, input)) {
      impl_->inputHandler(input);
    }
    if (event.type != SDL_WINDOWEVENT) continue;
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
        event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      events.focusChanged = true;
      // With several focus changes in one pump, the last one wins.
      events.focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    }
  }
  return events;
}

RenderTarget& Window::renderTarget() {
  return *impl_->target;
}

void Window::Present() {
  SDL_RenderPresent(impl_->renderer);
}

double Window::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - impl_->start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::WaitUntil(double targetSeconds) const {
  const double remaining = targetSeconds - Seconds();
  // SDL_Delay takes whole milliseconds, so the fraction is cut: 0.0165 s left sleeps for 16 ms. A
  // target that has passed, or is at most 1 ms away, returns at once.
  if (remaining > 0.001) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

}  // namespace engine
