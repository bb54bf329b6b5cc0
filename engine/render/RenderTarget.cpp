/*
 * Wraps an SDL renderer as a target that can be cleared, drawn into and read back, and caches the
 * textures uploaded to it. An offscreen target owns a software renderer and the surface beneath
 * it; having a surface is also what lets Resize act. An upload is made on first use, refreshed
 * when the texture's version changes and destroyed after a run of frames without use. EndFrame
 * does that counting, so it has to be called once for each drawn frame.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/render/PixelBytes.h"
#include "engine/render/RenderTargetImpl.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr std::uint64_t kUnusedFrames = 120;

void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
    throw ArgumentError("A render target is 1 to " + std::to_string(Texture::kMaxSize) +
                        " pixels each way, not " + std::to_string(width) + " x " +
                        std::to_string(height));
  }
}

void MakeSoftware(RenderTarget::Impl& impl, int width, int height) {
  // Both handles are stored in `impl` as soon as they exist, so if a later step throws, its
  // destructor still frees what was made.
  impl.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!impl.surface)
    throw InvalidOperationError(std::string("No offscreen surface: ") + SDL_GetError());
  impl.renderer = SDL_CreateSoftwareRenderer(impl.surface);
  if (!impl.renderer)
    throw InvalidOperationError(std::string("No software renderer: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace

RenderTarget::Impl::~Impl() {
  Release();
}

void RenderTarget::Impl::Release() {
  // The order matters: destroying a renderer also frees its textures, so they go first, and the
  // surface goes last because the renderer draws on it.
  for (auto& [id, upload] : uploads) SDL_DestroyTexture(upload.texture);
  uploads.clear();
  if (owned && renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  // With these cleared, a second call finds nothing left to free, as when the destructor runs
  // after a Resize that threw.
  renderer = nullptr;
  surface = nullptr;
}

SDL_Texture* RenderTarget::Impl::Upload(const Texture& texture) {
  // A new id gets a fresh entry, which has no texture yet and so goes on to creation below.
  auto& upload = uploads[texture.id()];
  // Marked on a cache hit too, or EndFrame would drop textures that are in steady use.
  upload.lastUsed = frame;
  if (upload.texture && upload.version == texture.version()) return upload.texture;
  int w = 0;
  int h = 0;
  if (upload.texture) SDL_QueryTexture(upload.texture, nullptr, nullptr, &w, &h);
  // An SDL texture's size is fixed when it is made, so a new size needs a new texture; at the same
  // size the pixels are replaced in place.
  if (!upload.texture || w != texture.width() || h != texture.height()) {
    if (upload.texture) SDL_DestroyTexture(upload.texture);
    upload.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.width(), texture.height());
    // The entry stays without a texture, so the next call tries again.
    if (!upload.texture) return nullptr;
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(upload.texture, texture.filterMode() == FilterMode::Point
                                              ? SDL_ScaleModeNearest
                                              : SDL_ScaleModeLinear);
  TextureToTopDownBytes(texture, scratch);
  SDL_UpdateTexture(upload.texture, nullptr, scratch.data(), texture.width() * 4);
  upload.version = texture.version();
  return upload.texture;
}

void RenderTarget::Impl::EndFrame() {
  ++frame;
  std::erase_if(uploads, [this](auto& entry) {
    // An upload last used at frame 10 is kept while the count is at most 129 and destroyed when it
    // reaches 130.
    if (frame - entry.second.lastUsed < kUnusedFrames) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

RenderTarget::RenderTarget(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderTarget::~RenderTarget() = default;

std::unique_ptr<RenderTarget> RenderTarget::CreateOffscreen(int width, int height) {
  CheckSize(width, height);
  auto impl = std::make_unique<Impl>();
  // Set before the renderer is made, since Release destroys a renderer only when it is owned.
  impl->owned = true;
  MakeSoftware(*impl, width, height);
  return std::make_unique<RenderTarget>(std::move(impl));
}

int RenderTarget::width() const {
  int w = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, nullptr);
  return w;
}

int RenderTarget::height() const {
  int h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, nullptr, &h);
  return h;
}

void RenderTarget::Resize(int width, int height) {
  if (!impl_->surface || (width == this->width() && height == this->height())) return;
  // Checked before anything is released, so a refused size leaves the picture as it was.
  CheckSize(width, height);
  // The uploads go with the old renderer and are made again when next drawn.
  impl_->Release();
  MakeSoftware(*impl_, width, height);
}

void RenderTarget::Clear(Color color) {
  // The clip rectangle stays set on the renderer between draws; one left from earlier would cut
  // off what is drawn next.
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  SDL_SetRenderDrawColor(impl_->renderer, ChannelToByte(color.r), ChannelToByte(color.g),
                         ChannelToByte(color.b), ChannelToByte(color.a));
  SDL_RenderClear(impl_->renderer);
}

void RenderTarget::ReadPixels(Texture& into) const {
  ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())), into);
}

bool RenderTarget::ReadPixels(Rect region, Texture& into) const {
  const int w = width();
  const int h = height();
  if (!std::isfinite(region.x) || !std::isfinite(region.y) || !std::isfinite(region.width) ||
      !std::isfinite(region.height))
    return false;
  // Clamped while still floats: a float past the range of int has no int value.
  const auto pixel = [](float v, int limit) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
  };
  // Rounds outwards so that partly covered pixels count: x from 1.2 to 3.5 becomes 1 to 4, three
  // pixels wide.
  const int x0 = pixel(std::floor(region.xMin()), w);
  const int y0 = pixel(std::floor(region.yMin()), h);
  const int x1 = pixel(std::ceil(region.xMax()), w);
  const int y1 = pixel(std::ceil(region.yMax()), h);
  if (x1 <= x0 || y1 <= y0) return false;
  // SDL counts rows from the top. In a target 100 high, a region from y = 10 to 30 starts at row
  // 70 and is 20 high.
  const SDL_Rect rect{x0, h - y1, x1 - x0, y1 - y0};
  // Shares its buffer with Upload; each fills it anew before use, so nothing has to last between
  // calls.
  std::vector<std::uint8_t>& bytes = impl_->scratch;
  bytes.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h) * 4);
  SDL_RenderFlush(impl_->renderer);
  if (SDL_RenderReadPixels(impl_->renderer, &rect, SDL_PIXELFORMAT_RGBA32, bytes.data(),
                           rect.w * 4) != 0)
    throw InvalidOperationError(std::string("Reading the frame back failed: ") + SDL_GetError());
  // Has to come before the copy, which takes its width and height from the texture.
  if (into.width() != rect.w || into.height() != rect.h) into.Resize(rect.w, rect.h);
  TopDownBytesToTexture(bytes.data(), rect.w * 4, into);
  return true;
}

}  // namespace engine
