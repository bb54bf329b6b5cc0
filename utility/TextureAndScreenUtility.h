#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/routine/Enumerator.h"

namespace engine {
class Camera;
class RenderTarget;
}  // namespace engine

namespace util {

// Screenshots of the screen's centre, watermarks, and rescaling of textures on the processor
// or through a render target. Main thread only.
class TextureAndScreenUtility {
 public:
  enum class WaterMarkPosition : int32_t {
    RightTop = 0,
    LeftTop = 1,
    RightBottom = 2,
    LeftBottom = 3
  };

  // Receives the captured image, then the end of the capture.
  struct Observer {
    std::function<void(std::shared_ptr<engine::Texture>)> onNext;
    std::function<void()> onCompleted;
  };

  // The path of the last screenshot written; "" from the start of each capture until a file
  // is written.
  static inline std::string photoFilePath;

  // A routine that waits `delay` seconds of scaled time and the end of that frame, then
  // captures a centred part of the screen (shifted up by `yOffect`, `ratio` times as high as
  // wide), writes it as `screenShotName`.png when `writeToDisk`, and hands it to `observer`.
  // `cancellationToken` and `camera` are accepted and not used. ArgumentError at once for a
  // delay or ratio that is not finite, a ratio that is not positive, or (when writing) a name
  // that WriteImageToDisk refuses.
  static engine::Enumerator ScreenShotRoutine(Observer observer, std::stop_token cancellationToken,
                                              std::string screenShotName, int32_t yOffect,
                                              float ratio, float delay, engine::Camera* camera,
                                              bool writeToDisk);

  // Stamps `watermark` into `background` at the corner `position`, blending by the watermark's
  // alpha, uploads the background and returns it. The stamped area may reach past the
  // watermark's own size; it is then sampled as its wrap mode says (clamped or repeated).
  static engine::Texture& AddWatermark(engine::Texture& background,
                                       const engine::Texture& watermark,
                                       WaterMarkPosition position);

  // Scales `src` in place on worker threads, bilinear for the bilinear filter mode and
  // nearest-pixel otherwise, and returns it.
  static engine::Texture& ScaleTextureUseMutilThread(engine::Texture& src, int32_t width,
                                                     int32_t height, engine::FilterMode mode);
  // Draws `src` into a render target of the new size and reads it back into a new image
  // (opaque RGB, clamped wrap, not uploaded).
  static std::unique_ptr<engine::Texture> ScaleTextureUseRenderTarget(engine::Texture& src,
                                                                      int32_t width, int32_t height,
                                                                      engine::FilterMode mode);
  // Draws `src` with filter mode `fmode` over the whole of a new width × height render target,
  // which becomes the active one.
  static void _gpu_scale(engine::Texture& src, int32_t width, int32_t height,
                         engine::FilterMode fmode);
  // The render target the last _gpu_scale drew into, or nullptr.
  static engine::RenderTarget* activeRenderTarget();

  // Writes `imageOverview` as PNG to the temporary cache folder as `fileName` + ".png",
  // replacing a file of that name, and stores its path in photoFilePath. ArgumentError, with
  // nothing written, for a name that is empty, longer than 200 characters, holds a path
  // separator or "..", or has characters other than letters, digits, '-', '_' and '.'.
  // std::filesystem::filesystem_error when the file cannot be written; photoFilePath is then
  // left as it was and an earlier file of that name is kept.
  static void WriteImageToDisk(std::string_view fileName, const engine::Texture& imageOverview);

 private:
  static engine::Enumerator Capture(Observer observer, std::string screenShotName, int32_t yOffect,
                                    float ratio, float delay, bool writeToDisk);
  static std::shared_ptr<engine::Texture> ReadScreen(int32_t yOffect, float ratio);
};

}  // namespace util
