/*
 * Multiplies a two-colour gradient into the vertex colours of a UI mesh. ModifyMesh reads the
 * target graphic's colour and passes the mesh on by mode: ModifyGlobal blends by position along
 * one axis, ModifyLocal repeats four fixed colours per quad. Both skip vertices that are not in
 * the graphic's colour unless overwriteAllColor_ is set, and both round their results to 8 bits.
 * The setters store a value and mark the target dirty, so the change shows at its next rebuild.
 */
#include "utility/Gradient.h"

#include <cmath>
#include <cstddef>

#include "engine/ui/VertexHelper.h"

namespace util {

namespace {

using engine::Color;

float ClampUnit(float value) {
  if (!(value > 0.0f)) return 0.0f;  // NaN too
  return value < 1.0f ? value : 1.0f;
}

// The colour as the mesh stores it, 8 bits per channel.
Color To8Bit(Color c) {
  // Rounds to the nearest 1/255 step: 0.5 becomes 128/255, about 0.502.
  const auto channel = [](float v) { return std::round(ClampUnit(v) * 255.0f) / 255.0f; };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

float Coordinate(const engine::UiMeshVertex& vertex, GradientDir dir) {
  return dir == GradientDir::Vertical ? vertex.position.y : vertex.position.x;
}

// The coordinates whose gradient colours are _vertex1 (`first`) and _vertex2 (`last`): the
// first and last vertex of the triangle stream. When those coincide (a single quad), the
// mesh's extent on the axis, _vertex1 at its top or right end.
void GradientEnds(const engine::VertexHelper& vh, GradientDir dir, float& first, float& last) {
  const auto& indices = vh.indices();
  const auto& vertices = vh.vertices();
  if (!indices.empty()) {
    first = Coordinate(vertices[indices.front()], dir);
    last = Coordinate(vertices[indices.back()], dir);
    if (first != last) return;
  }
  // Both ends start at one vertex and spread: heights from 0 to 10 give first = 10 and last = 0.
  // front() needs a vertex, which ModifyMesh ensures by returning early on an empty mesh.
  first = last = Coordinate(vertices.front(), dir);
  for (const engine::UiMeshVertex& vertex : vertices) {
    const float c = Coordinate(vertex, dir);
    if (c > first) first = c;
    if (c < last) last = c;
  }
}

}  // namespace

void Gradient::SetGradientMode(util::GradientMode mode) {
  gradientMode_ = mode;
  SetVerticesDirty();
}

void Gradient::SetGradientDir(util::GradientDir dir) {
  gradientDir_ = dir;
  SetVerticesDirty();
}

void Gradient::SetOverwriteAllColor(bool overwrite) {
  overwriteAllColor_ = overwrite;
  SetVerticesDirty();
}

void Gradient::SetVertex1(Color color) {
  vertex1_ = color;
  SetAllDirty();
}

void Gradient::SetVertex2(Color color) {
  vertex2_ = color;
  SetAllDirty();
}

void Gradient::Refresh() {
  SetAllDirty();
}

void Gradient::OnCreated() {
  targetGraphic_ = GetComponent<engine::Graphic>();
}

bool Gradient::CompareCarefully(Color col1, Color col2) {
  // Rounding to 8 bits moves a channel in 0..1 by at most 1/510, about 0.002, so a rounded colour
  // still matches its source. A NaN channel matches nothing.
  return std::abs(col1.r - col2.r) < 0.003f && std::abs(col1.g - col2.g) < 0.003f &&
         std::abs(col1.b - col2.b) < 0.003f && std::abs(col1.a - col2.a) < 0.003f;
}

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
  if (vh.currentVertCount() == 0 || !isActiveAndEnabled()) return;
  const engine::Graphic* target = Target();
  const Color graphicColor = target != nullptr ? target->color() : Color::white();
  if (gradientMode_ == util::GradientMode::Global) {
    ModifyGlobal(vh, graphicColor);
  } else if (gradientMode_ == util::GradientMode::Local) {
    ModifyLocal(vh, graphicColor);
  }
}

void Gradient::ModifyGlobal(engine::VertexHelper& vh, Color graphicColor) {
  if (gradientDir_ == util::GradientDir::DiagonalLeftToRight ||
      gradientDir_ == util::GradientDir::DiagonalRightToLeft) {
    // The field itself changes, so GradientDir() reports Vertical from here on.
    gradientDir_ = util::GradientDir::Vertical;
  }
  if (gradientDir_ != util::GradientDir::Vertical &&
      gradientDir_ != util::GradientDir::Horizontal) {
    return;
  }
  float first = 0.0f;
  float last = 0.0f;
  GradientEnds(vh, gradientDir_, first, last);
  // The span is signed, so either end may be the higher one. With first = 0 and last = 100, a
  // vertex at 25 gets t = (25 - 100) / -100 = 0.75, three quarters of the way to vertex1_. A span
  // of 0 gives vertex1_ throughout.
  const float span = first - last;
  for (engine::UiMeshVertex& vertex : vh.vertices()) {
    if (!overwriteAllColor_ && !(vertex.color == graphicColor)) continue;
    const float t =
        span != 0.0f ? ClampUnit((Coordinate(vertex, gradientDir_) - last) / span) : 1.0f;
    vertex.color = To8Bit(vertex.color * Color::LerpUnclamped(vertex2_, vertex1_, t));
  }
}

void Gradient::ModifyLocal(engine::VertexHelper& vh, Color graphicColor) const {
  const Color mix = (vertex1_ + vertex2_) * 0.5f;
  // Stays null for a direction outside the enum, which leaves the mesh as it was.
  const Color* table = nullptr;
  const Color vertical[4] = {vertex1_, vertex1_, vertex2_, vertex2_};
  const Color horizontal[4] = {vertex1_, vertex2_, vertex2_, vertex1_};
  const Color leftToRight[4] = {vertex1_, mix, vertex2_, mix};
  const Color rightToLeft[4] = {mix, vertex1_, mix, vertex2_};
  switch (gradientDir_) {
    case util::GradientDir::Vertical:
      table = vertical;
      break;
    case util::GradientDir::Horizontal:
      table = horizontal;
      break;
    case util::GradientDir::DiagonalLeftToRight:
      table = leftToRight;
      break;
    case util::GradientDir::DiagonalRightToLeft:
      table = rightToLeft;
      break;
  }
  if (table == nullptr) return;
  auto& vertices = vh.vertices();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    engine::UiMeshVertex& vertex = vertices[i];
    if (!overwriteAllColor_ && !CompareCarefully(vertex.color, graphicColor)) continue;
    // Relies on quads being stored as four vertices in a row: in the vertical table vertices 0 and
    // 1 take vertex1_, 2 and 3 take vertex2_.
    vertex.color = To8Bit(vertex.color * table[i % 4]);
  }
}

engine::Graphic* Gradient::Target() const {
  // The stored reference is empty until OnCreated runs, so earlier setter calls use the fallback.
  if (engine::Graphic* target = targetGraphic_.get()) return target;
  return graphic();
}

void Gradient::SetVerticesDirty() const {
  if (engine::Graphic* target = Target()) target->SetVerticesDirty();
}

void Gradient::SetAllDirty() const {
  if (engine::Graphic* target = Target()) target->SetAllDirty();
}

}  // namespace util
