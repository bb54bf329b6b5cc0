#pragma once

#include "engine/math/Color.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a built-in shape in one colour, lit by the directional light with flat shading.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);

  PrimitiveType mesh() const { return mesh_; }
  void SetMesh(PrimitiveType mesh) { mesh_ = mesh; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  PrimitiveType mesh_ = PrimitiveType::Box;
  Color color_ = Color::white();
};

}  // namespace engine
