#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Light from far away, shining along its object's forward. The renderer uses the first
// enabled one; without one, light falls from above and behind the camera's left.
class DirectionalLight : public Component {
 public:
  DirectionalLight() = default;
  DirectionalLight(const DirectionalLight& other);

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // How much of the light reaches surfaces facing it; 0 to 8.
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Color color_ = Color::white();
  float intensity_ = 1.0f;
};

}  // namespace engine
