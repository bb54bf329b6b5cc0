#pragma once

// Inside the render facility only: the SDL side of a render target.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTarget.h"

namespace engine {

struct RenderTarget::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen targets own their surface and renderer
  bool owned = false;

  struct Upload {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::uint64_t, Upload> uploads;
  std::uint64_t frame = 0;
  std::vector<std::uint8_t> scratch;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  ~Impl();
  // The texture's pixels on this renderer, uploaded again when they changed.
  SDL_Texture* Upload(const Texture& texture);
  // Frees uploads not used for a while (their textures may be gone).
  void EndFrame();
  void Release();
};

}  // namespace engine
