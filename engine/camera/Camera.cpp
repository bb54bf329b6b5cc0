/*
 * Keeps a per-World list of enabled cameras and converts points between world, viewport and screen
 * space. OnEnabled and OnDisabled maintain the list, and main searches it in order. The
 * conversions share one model: in camera space a point at depth z sees a view whose half height is
 * z times the tangent of half the field of view, and whose half width is that times the aspect.
 * The setters refuse values that would break this arithmetic.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The World's enabled cameras in enable order.
class CameraList : public IFrameSystem {
 public:
  // Held as Refs, so an entry can turn null if its camera goes away without being removed; readers
  // check for that.
  std::vector<Ref<Camera>> cameras;
};

// Returns nullptr when there is no current World, which callers treat as having no cameras.
std::vector<Ref<Camera>>* Cameras() {
  World* world = World::Current();
  return world ? &world->GetOrAddSystem<CameraList>().cameras : nullptr;
}

void RequireFinite(float value, const char* what) {
  if (!std::isfinite(value)) throw ArgumentError(std::string(what) + " must be finite");
}

}  // namespace

// Copies the view settings only. The copy joins the camera list through its own OnEnabled.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView_(other.fieldOfView_),
      near_(other.near_),
      far_(other.far_),
      background_(other.background_),
      pixelSize_(other.pixelSize_) {}

Camera::~Camera() = default;

Camera* Camera::main() {
  auto* cameras = Cameras();
  if (!cameras) return nullptr;
  for (const Ref<Camera>& ref : *cameras) {
    Camera* camera = ref.get();
    if (camera && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

void Camera::OnEnabled() {
  if (auto* cameras = Cameras()) cameras->push_back(Ref<Camera>(this));
}

void Camera::OnDisabled() {
  if (auto* cameras = Cameras()) {
    // Also clears out entries whose camera no longer exists.
    std::erase_if(*cameras, [this](const Ref<Camera>& ref) { return !ref || ref.get() == this; });
  }
}

void Camera::SetFieldOfView(float degrees) {
  RequireFinite(degrees, "A field of view");
  if (degrees <= 0.0f || degrees >= 180.0f)
    throw ArgumentError("A field of view is between 0 and 180 degrees, not " +
                        std::to_string(degrees));
  fieldOfView_ = degrees;
}

// Near must stay below far at each call, so the order matters when both change. From the default
// 0.3 and 1000, moving to 2000 and 5000 needs the far plane set first; moving to 0.1 and 0.2 needs
// the near plane first.
void Camera::SetNearClipPlane(float distance) {
  RequireFinite(distance, "The near clip plane");
  if (distance <= 0.0f || distance >= far_)
    throw ArgumentError("The near clip plane lies between 0 and the far plane");
  near_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
  RequireFinite(distance, "The far clip plane");
  if (distance <= near_) throw ArgumentError("The far clip plane lies beyond the near plane");
  far_ = distance;
}

void Camera::SetPixelSize(Vector2 size) {
  // The negated comparisons refuse NaN. A size of at least 1 keeps aspect and the screen
  // conversions from dividing by 0.
  if (!(size.x >= 1.0f) || !(size.y >= 1.0f) || !std::isfinite(size.x) || !std::isfinite(size.y))
    throw ArgumentError("A camera's screen is at least one pixel each way");
  pixelSize_ = size;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Built with a scale of one, so scaling the camera's object does not distort the view.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
  const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  const float depth = local.z;
  // A point level with the camera has no projection; it is reported at the centre with depth 0
  // instead of dividing by almost nothing.
  if (std::fabs(depth) < 1e-12f) return {0.5f, 0.5f, 0.0f};
  // At 60 degrees and depth 10 the half height is about 5.77, so a local y of 5.77 gives 1 here
  // and 1 in the viewport, the top edge. A point behind the camera has negative depth and comes
  // out mirrored, so callers need to look at z.
  const float x = local.x / (depth * tanHalf * aspect());
  const float y = local.y / (depth * tanHalf);
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelSize_.x, v.y * pixelSize_.y, v.z};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  // A point on the plane one unit ahead; viewport (0.5, 0.5) gives (0, 0, 1), straight forward.
  // The ray starts at the camera's position, not at the near plane.
  const Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(),
                      (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
  const Transform& t = transform();
  return {t.position(), (t.rotation() * local).normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  return ViewportPointToRay({screen.x / pixelSize_.x, screen.y / pixelSize_.y});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  // The inverse of WorldToScreenPoint: screen.z is depth along forward, not distance along the
  // ray, so it scales all three components. A z of 0 gives the camera's own position.
  const Vector3 local{(screen.x / pixelSize_.x * 2.0f - 1.0f) * tanHalf * aspect() * screen.z,
                      (screen.y / pixelSize_.y * 2.0f - 1.0f) * tanHalf * screen.z, screen.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

bool Camera::ScreenToWorldOnPlane(Vector2 screen, Vector3 planePoint, Vector3 planeNormal,
                                  Vector3& hit) const {
  const Ray ray = ScreenPointToRay(screen);
  const float facing = Vector3::Dot(ray.direction, planeNormal);
  if (std::fabs(facing) < 1e-6f) return false;
  // For a camera 10 above a ground plane looking straight down this is -10 / -1 = 10. Flipping the
  // normal flips both signs, so either side of the plane can be hit.
  const float distance = Vector3::Dot(planePoint - ray.origin, planeNormal) / facing;
  // The negated test also catches NaN. On each false return `hit` is left untouched.
  if (!(distance >= 0.0f) || !std::isfinite(distance)) return false;
  hit = ray.GetPoint(distance);
  return true;
}

}  // namespace engine
