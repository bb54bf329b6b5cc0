/*
 * Keeps a mesh as vertices, triangle indices and texture runs that each start at an index.
 * SetTexture works from the current end of the indices, so call it before adding the triangles it
 * is for. Going through a triangle stream unshares the vertices, and setting the mesh from one
 * also discards the runs.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Errors.h"

namespace engine {

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

void VertexHelper::SetTexture(const Texture* texture) {
  const auto at = static_cast<std::uint32_t>(indices_.size());
  if (!runs_.empty() && runs_.back().texture == texture) return;
  // The last run has no triangles yet, so it is retargeted instead of leaving an empty run. At 6
  // indices, setting a red and then a blue texture leaves one run from 6 with blue.
  if (!runs_.empty() && runs_.back().firstIndex == at) {
    runs_.back().texture = texture;
    return;
  }
  runs_.push_back({at, texture});
}

void VertexHelper::CheckIndex(int index) const {
  if (index < 0 || index >= currentVertCount()) {
    throw ArgumentOutOfRangeError("vertex " + std::to_string(index) + " is not in the mesh of " +
                                  std::to_string(currentVertCount()));
  }
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  // All three are checked before the insert, so a bad index throws with the mesh unchanged.
  CheckIndex(a);
  CheckIndex(b);
  CheckIndex(c);
  indices_.insert(indices_.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                   static_cast<std::uint32_t>(c)});
}

void VertexHelper::AddQuad(const UiMeshVertex (&quad)[4]) {
  // Taken before the vertices go in: with 4 already present, the triangles are 4, 5, 6 and 6, 7,
  // 4.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), quad, quad + 4);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

UiMeshVertex VertexHelper::GetVertex(int index) const {
  CheckIndex(index);
  return vertices_[static_cast<std::size_t>(index)];
}

void VertexHelper::SetVertex(int index, const UiMeshVertex& vertex) {
  CheckIndex(index);
  vertices_[static_cast<std::size_t>(index)] = vertex;
}

void VertexHelper::GetTriangleStream(std::vector<UiMeshVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (std::uint32_t index : indices_) stream.push_back(vertices_[index]);
}

void VertexHelper::SetTriangleStream(const std::vector<UiMeshVertex>& stream) {
  Clear();
  // A stream of 7 vertices keeps 6, giving two triangles.
  const std::size_t whole = stream.size() - stream.size() % 3;
  vertices_.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(whole));
  for (std::size_t i = 0; i < whole; ++i) indices_.push_back(static_cast<std::uint32_t>(i));
}

}  // namespace engine
