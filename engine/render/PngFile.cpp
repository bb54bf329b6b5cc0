/*
 * Turns textures into PNG bytes and back through SDL surfaces, and builds file saving and loading
 * on top of that. Saving encodes the whole picture in memory, writes it to a temporary file and
 * renames that into place. Loading reads the whole file before decoding it. The row flip between
 * textures and surfaces is left to the PixelBytes functions.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/render/PixelBytes.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A write-only stream into a growing byte vector.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  // The stream holds a bare pointer to the vector, so `out` has to outlive it.
  rw->hidden.unknown.data1 = &out;
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
  };
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  // A seek moves nothing, because writes append; whatever offset is asked for, the answer is the
  // current end.
  rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

bool EncodePng(const Texture& texture, std::vector<std::uint8_t>& out, std::string& error) {
  std::vector<std::uint8_t> rgba;
  TextureToTopDownBytes(texture, rgba);
  // The surface borrows the memory of `rgba` instead of copying it. `rgba` is declared first, so
  // it is destroyed after the surface.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), texture.width(),
                                                        texture.height(), 32, texture.width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  out.clear();
  SDL_RWops* rw = VectorWriter(out);
  // The 1 hands the stream to IMG_SavePNG_RW, which closes it; the close callback then frees it.
  if (!rw || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
    error = std::string("PNG encoding failed: ") + SDL_GetError();
    return false;
  }
  return true;
}

std::unique_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.empty()) {
    error = "no PNG data";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The loader closes the stream here too. A stream that could not be made gives a null surface,
  // so both failures share the check below.
  SurfacePtr loaded(rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr);
  if (!loaded) {
    error = std::string("not a readable PNG: ") + SDL_GetError();
    return nullptr;
  }
  // A PNG may be grey, palette-based or without alpha; this brings it to the four bytes per pixel
  // that TopDownBytesToTexture reads.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  if (rgba->w > Texture::kMaxSize || rgba->h > Texture::kMaxSize) {
    error = "the PNG is larger than a texture may be";
    return nullptr;
  }
  auto texture = std::make_unique<Texture>(rgba->w, rgba->h);
  SDL_LockSurface(rgba.get());
  TopDownBytesToTexture(static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, *texture);
  SDL_UnlockSurface(rgba.get());
  return texture;
}

bool SavePng(const Texture& texture, const std::filesystem::path& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!EncodePng(texture, bytes, error)) return false;
  // Writing under another name first leaves an existing file at `path` untouched if the write
  // fails. "a/b.png" is written as "a/b.png.tmp", in the same directory.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // The flush brings a late write error to light here, where it can still be reported. A file
    // that failed to open also lands here, as its stream is already in a failed state.
    if (!file.flush()) {
      // Asked before close(), after which is_open() would be false.
      const bool created = file.is_open();
      file.close();
      // A half-written file of ours is not left behind (a full disk, a size limit).
      std::error_code ignored;
      if (created) std::filesystem::remove(temporary, ignored);
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  // The block above has closed the file by now; some platforms refuse to rename an open one.
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    std::filesystem::remove(temporary, code);
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

std::unique_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path.string();
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  auto texture = DecodePng(bytes, error);
  if (!texture) error = path.string() + ": " + error;
  return texture;
}

}  // namespace engine
