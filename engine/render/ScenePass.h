#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/WorldBillboards.h"

namespace engine {

class Camera;
class DirectionalLight;
class MeshRenderer;
class SpriteRenderer;
class Texture;

// A triangle ready to draw: corners in screen pixels (origin at the bottom left, y up),
// texture coordinates (v up), one colour, and its distance from the camera.
struct SceneTriangle {
  Vector2 corners[3];
  Vector2 uv[3];
  Color color;
  const Texture* texture = nullptr;
  float depth = 0.0f;
  std::uint32_t order = 0;  // submission order, to break depth ties the same way every frame
};

// Turns the scene into triangles for one camera: meshes lit with flat shading and sprites,
// sorted together back to front by their farthest corner, then the world billboards sorted
// among themselves. Faces turned away are dropped and triangles are clipped at the near
// plane. Storage is reused.
class ScenePass {
 public:
  void Build(const Camera& camera, const std::vector<Ref<MeshRenderer>>& meshes,
             const std::vector<Ref<SpriteRenderer>>& sprites, const DirectionalLight* light,
             const std::vector<Billboard>& billboards);

  // The scene's triangles, back to front, then the billboards' triangles.
  const std::vector<SceneTriangle>& triangles() const { return triangles_; }

 private:
  struct CameraPoint {
    Vector3 position;  // camera space
    Vector2 uv;
  };

  void AddMesh(const MeshRenderer& mesh);
  void AddSprite(const SpriteRenderer& sprite);
  void AddBillboard(const Billboard& billboard);
  void AddQuad(const CameraPoint (&corners)[4], Color color, const Texture* texture);
  // Clips at the near plane, projects and appends.
  void AddTriangle(const CameraPoint& a, const CameraPoint& b, const CameraPoint& c, Color color,
                   const Texture* texture);
  void Emit(const CameraPoint* points, Color color, const Texture* texture);
  Vector2 Project(Vector3 cameraPoint) const;
  void SortBackToFront(std::size_t begin);

  Matrix4x4 view_;
  Vector3 lightInCamera_;
  Color lightColor_;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float focalX_ = 1.0f;
  float focalY_ = 1.0f;
  Vector2 screen_;
  std::vector<SceneTriangle> triangles_;
};

}  // namespace engine
