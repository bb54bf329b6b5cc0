#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a sprite as a quad in the scene: upright in its object's x-y plane, or turned to face
// the camera. One world unit shows `pixelsPerUnit` of the picture's pixels.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other);

  const Ref<Sprite>& sprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool faceCamera() const { return faceCamera_; }
  void SetFaceCamera(bool face) { faceCamera_ = face; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // ArgumentError unless finite and positive.
  void SetPixelsPerUnit(float pixels);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool faceCamera_ = false;
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
