/*
 * Each Build call copies the camera's values and the light into members, then turns meshes,
 * sprites and billboards into camera-space triangles. They share one route: AddTriangle rejects or
 * clips, and Emit projects to the screen and appends to triangles_. The Add methods read the
 * members Build sets first, so that setup must stay ahead of them. In camera space the eye is at
 * the origin and z grows with distance ahead.
 */
#include "engine/render/ScenePass.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Added to the directional light, so a face turned away from it still shows 35% of its base
// colour.
constexpr float kAmbient = 0.35f;
// The way the light travels, not the way towards it: the negative y shines downwards.
const Vector3 kDefaultLight = Vector3(0.4f, -0.8f, 0.45f).normalized();

Matrix4x4 ModelMatrix(const Transform& transform) {
  return Matrix4x4::TRS(transform.position(), transform.rotation(), transform.lossyScale());
}

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void ScenePass::Build(const Camera& camera, const std::vector<Ref<MeshRenderer>>& meshes,
                      const std::vector<Ref<SpriteRenderer>>& sprites,
                      const DirectionalLight* light, const std::vector<Billboard>& billboards) {
  triangles_.clear();
  view_ = camera.worldToCameraMatrix();
  near_ = camera.nearClipPlane();
  far_ = camera.farClipPlane();
  screen_ = camera.pixelSize();
  // Scales y / z so that the edge of the view lands on 1. With a 60 degree field of view, tan(30°)
  // is about 0.577 and focalY_ about 1.73; an aspect of 2 then gives a focalX_ of about 0.87.
  focalY_ = 1.0f / std::tan(camera.fieldOfView() * Mathf::Deg2Rad * 0.5f);
  focalX_ = focalY_ / camera.aspect();
  const Vector3 lightDirection = light ? light->transform().forward() : kDefaultLight;
  // Turned into camera space once here, because AddMesh computes its face normals there.
  lightInCamera_ = view_.MultiplyVector(lightDirection).normalized();
  lightColor_ = light ? light->color() * light->intensity() : Color::white();
  for (const Ref<MeshRenderer>& mesh : meshes) {
    if (const MeshRenderer* m = mesh.get(); m && m->isActiveAndEnabled()) AddMesh(*m);
  }
  for (const Ref<SpriteRenderer>& sprite : sprites) {
    if (const SpriteRenderer* s = sprite.get(); s && s->isActiveAndEnabled()) AddSprite(*s);
  }
  // The scene is sorted before any billboard is added. Sorting again from sceneEnd leaves that
  // part alone, so billboards come after the scene even when they are farther away.
  SortBackToFront(0);
  const std::size_t sceneEnd = triangles_.size();
  for (const Billboard& billboard : billboards) AddBillboard(billboard);
  SortBackToFront(sceneEnd);
}

void ScenePass::AddMesh(const MeshRenderer& mesh) {
  const Matrix4x4 modelView = view_ * ModelMatrix(mesh.transform());
  const Vector3 scale = mesh.transform().lossyScale();
  // An odd number of negative scale factors reverses the winding: (-1, 1, 1) mirrors, while (-1,
  // -1, 1) is only a half turn.
  const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
  const std::vector<Vector3>& corners = PrimitiveTriangles(mesh.mesh());
  const Color base = mesh.color();
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    CameraPoint p[3];
    for (int k = 0; k < 3; ++k) p[k].position = modelView.MultiplyPoint3x4(corners[i + k]);
    Vector3 normal = Vector3::Cross(p[1].position - p[0].position, p[2].position - p[0].position);
    if (mirrored) normal = -normal;
    // The eye is the origin, so p[0].position is also the view direction to the face, and a
    // visible face has a normal pointing against it. The negated test also drops a NaN result.
    if (!(Vector3::Dot(normal, p[0].position) < 0.0f)) continue;  // faces away, or degenerate
    // The light vector points along the light's travel, hence the minus: a face met head on gets
    // 1, and one edge on or turned away gets 0.
    const float lit = std::max(0.0f, -Vector3::Dot(normal.normalized(), lightInCamera_));
    const Color light = Color(kAmbient, kAmbient, kAmbient) + lightColor_ * lit;
    // Ambient plus a full white light reaches 1.35, so a base channel of 0.8 would become 1.08 and
    // is held at 1. Alpha is not lit.
    const Color shaded{std::min(1.0f, base.r * light.r), std::min(1.0f, base.g * light.g),
                       std::min(1.0f, base.b * light.b), base.a};
    // Gives mirrored triangles the same winding as the others; the normal was already flipped
    // above, so this must come after it.
    if (mirrored) std::swap(p[1], p[2]);
    AddTriangle(p[0], p[1], p[2], shaded, nullptr);
  }
}

void ScenePass::AddSprite(const SpriteRenderer& renderer) {
  const Sprite* sprite = renderer.sprite().get();
  const Texture* texture = sprite ? sprite->texture() : nullptr;
  if (!texture) return;
  const Transform& transform = renderer.transform();
  const Vector3 scale = transform.lossyScale();
  // World units before scaling: 200 pixels at 100 pixels per unit give 2 units.
  const Vector2 size = sprite->pixelSize() / renderer.pixelsPerUnit();
  const Vector3 centre = view_.MultiplyPoint3x4(transform.position());
  Vector3 right;
  Vector3 up;
  if (renderer.faceCamera()) {
    // These are the camera's own axes, so the object's rotation is ignored while its scale still
    // counts.
    right = Vector3::right() * (size.x * scale.x);
    up = Vector3::up() * (size.y * scale.y);
  } else {
    right = view_.MultiplyVector(transform.right()) * (size.x * scale.x);
    up = view_.MultiplyVector(transform.up()) * (size.y * scale.y);
  }
  const Vector2 pivot = sprite->pivot();
  // Steps back from the object's position to the picture's bottom left corner, so that the pivot
  // lands on the position. A 2 x 2 quad with pivot (0.5, 0.5) starts one unit left and one below.
  const Vector3 origin = centre - right * pivot.x - up * pivot.y;
  const Rect uv = sprite->uv();
  const CameraPoint quad[4] = {{origin, uv.min()},
                               {origin + right, {uv.xMax(), uv.yMin()}},
                               {origin + right + up, uv.max()},
                               {origin + up, {uv.xMin(), uv.yMax()}}};
  AddQuad(quad, renderer.color(), texture);
}

void ScenePass::AddBillboard(const Billboard& billboard) {
  // A non-finite size is not tested here; it makes the corners non-finite, and AddTriangle drops
  // those.
  if (!Finite(billboard.position) || !std::isfinite(billboard.rotation)) return;
  const Vector3 centre = view_.MultiplyPoint3x4(billboard.position);
  const float angle = billboard.rotation * Mathf::Deg2Rad;
  // Half extents, since the position is the centre. At 90 degrees right becomes (0, 1) and up
  // becomes (-1, 0), a counter-clockwise turn on the screen.
  const Vector3 right = Vector3(std::cos(angle), std::sin(angle), 0.0f) * (billboard.size.x * 0.5f);
  const Vector3 up = Vector3(-std::sin(angle), std::cos(angle), 0.0f) * (billboard.size.y * 0.5f);
  const Rect& uv = billboard.uv;
  const CameraPoint quad[4] = {{centre - right - up, uv.min()},
                               {centre + right - up, {uv.xMax(), uv.yMin()}},
                               {centre + right + up, uv.max()},
                               {centre - right + up, {uv.xMin(), uv.yMax()}}};
  AddQuad(quad, billboard.color, billboard.texture);
}

// Corners must run around the edge, because both triangles share the diagonal from 0 to 2. There
// is no facing test on this route, so sprites show from both sides.
void ScenePass::AddQuad(const CameraPoint (&corners)[4], Color color, const Texture* texture) {
  AddTriangle(corners[0], corners[1], corners[2], color, texture);
  AddTriangle(corners[0], corners[2], corners[3], color, texture);
}

void ScenePass::AddTriangle(const CameraPoint& a, const CameraPoint& b, const CameraPoint& c,
                            Color color, const Texture* texture) {
  const CameraPoint in[3] = {a, b, c};
  if (!Finite(a.position) || !Finite(b.position) || !Finite(c.position)) return;
  // Dropped only when wholly beyond the far plane; a triangle that crosses it is kept whole.
  if (a.position.z > far_ && b.position.z > far_ && c.position.z > far_) return;
  // Sutherland–Hodgman against the near plane: a triangle becomes at most a quad.
  CameraPoint out[4];
  int count = 0;
  // Each edge p to q adds p when it is inside, then the crossing point when the ends lie on
  // different sides. One corner inside gives 3 points, two give 4, and none gives 0.
  for (int i = 0; i < 3; ++i) {
    const CameraPoint& p = in[i];
    const CameraPoint& q = in[(i + 1) % 3];
    const bool pIn = p.position.z >= near_;
    const bool qIn = q.position.z >= near_;
    if (pIn) out[count++] = p;
    if (pIn != qIn) {
      // The ends lie on different sides, so their z differs and the divisor is not zero. With
      // near_ 0.3, p at 0.1 and q at 0.5, t is 0.2 / 0.4 = 0.5.
      const float t = (near_ - p.position.z) / (q.position.z - p.position.z);
      out[count++] = {Vector3::Lerp(p.position, q.position, t), Vector2::Lerp(p.uv, q.uv, t)};
    }
  }
  if (count < 3) return;
  Emit(out, color, texture);
  if (count == 4) {
    // Fans out from out[0], which keeps the winding of the first triangle.
    const CameraPoint second[3] = {out[0], out[2], out[3]};
    Emit(second, color, texture);
  }
}

void ScenePass::Emit(const CameraPoint* points, Color color, const Texture* texture) {
  SceneTriangle triangle;
  float depth = 0.0f;
  for (int k = 0; k < 3; ++k) {
    triangle.corners[k] = Project(points[k].position);
    triangle.uv[k] = points[k].uv;
    // Distance from the eye rather than z, measured on the clipped corners.
    depth = std::max(depth, points[k].position.magnitude());
  }
  triangle.color = color;
  triangle.texture = texture;
  triangle.depth = depth;
  // The index at the time of adding, taken before sorting moves anything, so it is unique within
  // one Build.
  triangle.order = static_cast<std::uint32_t>(triangles_.size());
  triangles_.push_back(triangle);
}

// Needs a z other than zero, which clipping at near_ provides. After the divide, -1 to 1 spans the
// screen: on a width of 1920, x = 0 gives 960 and x = 1 gives 1920.
Vector2 ScenePass::Project(Vector3 p) const {
  const float x = p.x * focalX_ / p.z;
  const float y = p.y * focalY_ / p.z;
  return {(x + 1.0f) * 0.5f * screen_.x, (y + 1.0f) * 0.5f * screen_.y};
}

void ScenePass::SortBackToFront(std::size_t begin) {
  std::sort(triangles_.begin() + static_cast<std::ptrdiff_t>(begin), triangles_.end(),
            [](const SceneTriangle& a, const SceneTriangle& b) {
              // std::sort does not keep equal elements in order, so equal depths, such as those of
              // coplanar faces, fall back on the submission order and do not flicker.
              return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
            });
}

}  // namespace engine
