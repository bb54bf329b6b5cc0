#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture;

// From firstIndex on (up to the next run) the triangles sample `texture`.
struct TextureRun {
  std::uint32_t firstIndex = 0;
  const Texture* texture = nullptr;
};

// One vertex of a graphic's mesh, in the graphic's local space.
struct UiMeshVertex {
  Vector3 position;
  Color color;
  Vector2 uv;
};

// A graphic's mesh while it is built: vertices and triangles that the graphic writes and mesh
// modifiers rewrite. Quads are added lower left, upper left, upper right, lower right (vertex
// i of a quad is i mod 4). A mesh without texture runs samples the graphic's main texture; one
// that draws from several (a text's glyphs and inline pictures) names them by runs. Storage is
// kept from build to build.
class VertexHelper {
 public:
  void Clear();
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UiMeshVertex& vertex) { vertices_.push_back(vertex); }
  void AddVert(Vector3 position, Color color, Vector2 uv) {
    vertices_.push_back({position, color, uv});
  }
  // ArgumentOutOfRangeError for an index that names no vertex.
  void AddTriangle(int a, int b, int c);
  void AddQuad(const UiMeshVertex (&quad)[4]);

  // ArgumentOutOfRangeError outside [0, currentVertCount).
  UiMeshVertex GetVertex(int index) const;
  void SetVertex(int index, const UiMeshVertex& vertex);

  // Every triangle's three vertices in turn.
  void GetTriangleStream(std::vector<UiMeshVertex>& stream) const;
  // Replaces the mesh by a triangle stream (three vertices per triangle; a partial triangle at
  // the end is dropped).
  void SetTriangleStream(const std::vector<UiMeshVertex>& stream);

  // The triangles added from now on sample `texture`.
  void SetTexture(const Texture* texture);
  std::vector<TextureRun>& textureRuns() { return runs_; }
  const std::vector<TextureRun>& textureRuns() const { return runs_; }

  std::vector<UiMeshVertex>& vertices() { return vertices_; }
  const std::vector<UiMeshVertex>& vertices() const { return vertices_; }
  std::vector<std::uint32_t>& indices() { return indices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  void CheckIndex(int index) const;

  std::vector<UiMeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<TextureRun> runs_;
};

}  // namespace engine
