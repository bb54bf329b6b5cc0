/*
 * Builds the mesh of a picture, whole or partly filled, and reports its pixel size to the layout.
 * PopulateMesh first fits the drawn area with DrawnRect, then picks a quad or a radial fan. Both
 * place vertices through Corner, which works in 0..1 coordinates of the area, so position and
 * texture are cut alike.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Errors.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Maps t to the same fraction of the area and of the texture rectangle, so a partial fill crops
// the picture instead of squeezing it. With x 10, width 200 and t.x 0.25 the vertex lies at 60.
UiMeshVertex Corner(const Rect& area, const Rect& uv, Vector2 t, Color color) {
  return {{area.x + area.width * t.x, area.y + area.height * t.y, 0.0f},
          color,
          {uv.x + uv.width * t.x, uv.y + uv.height * t.y}};
}

// Where a ray from the centre at `radians` leaves the unit square, in 0..1 coordinates.
Vector2 SquareExit(float radians) {
  // Dividing by the larger component puts that coordinate exactly on an edge. At 0 degrees the
  // reach is 0.5 and the exit (1, 0.5); at 45 degrees it is about 0.707 and the exit is the corner
  // (1, 1). Sine and cosine are not both zero, so the divisor is never zero.
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float reach = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * reach, 0.5f + s * reach};
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0.0f;
    case FillOrigin::Top:
      return 90.0f;
    case FillOrigin::Left:
      return 180.0f;
    case FillOrigin::Bottom:
      break;
  }
  return 270.0f;
}

}  // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
  sprite_ = std::move(sprite);
  SetAllDirty();
}

void Image::SetType(ImageType type) {
  type_ = type;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // Checked first because clamp would let a NaN through; infinities are clamped to 0 or 1.
  if (std::isnan(amount)) throw ArgumentError("a fill amount is not a number");
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
  SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
  preserveAspect_ = preserve;
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  const Sprite* picture = sprite_.get();
  if (picture == nullptr) return;
  const Vector2 size = picture->pixelSize();
  RectTransform& rect = rectTransform();
  // Brings the anchors together so that the size delta alone gives the size, not an addition to a
  // stretched span.
  rect.SetAnchorMax(rect.anchorMin());
  rect.SetSizeDelta(size);
}

const Texture* Image::mainTexture() const {
  const Sprite* picture = sprite_.get();
  return picture != nullptr ? picture->texture() : nullptr;
}

LayoutSizes Image::GetLayoutSizes(RectAxis axis) {
  const Sprite* picture = sprite_.get();
  if (picture == nullptr) return {};
  const Vector2 size = picture->pixelSize();
  return {0.0f, axis == RectAxis::Horizontal ? size.x : size.y, 0.0f};
}

Rect Image::DrawnRect(const Rect& rect) const {
  const Sprite* picture = sprite_.get();
  if (!preserveAspect_ || picture == nullptr) return rect;
  const Vector2 size = picture->pixelSize();
  // Written as negated comparisons so that a NaN size also keeps the full rectangle, as zero and
  // negative sizes do.
  if (!(size.x > 0.0f) || !(size.y > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) {
    return rect;
  }
  // The smaller ratio fits both axes: a 50 by 50 picture in a 200 by 100 rectangle gets min(4, 2)
  // = 2, is drawn 100 by 100 and leaves 50 free on the left and right.
  const float scale = std::min(rect.width / size.x, rect.height / size.y);
  const Vector2 drawn = size * scale;
  const Vector2 centre = rect.center();
  return {centre.x - drawn.x * 0.5f, centre.y - drawn.y * 0.5f, drawn.x, drawn.y};
}

void Image::PopulateMesh(VertexHelper& vh, const Rect& rect) {
  const Sprite* picture = sprite_.get();
  const Rect uv = picture != nullptr ? picture->uv() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
  const Rect area = DrawnRect(rect);
  if (type_ == ImageType::Filled && fillAmount_ < 1.0f) {
    // An empty fill adds no vertices, so the mesh stays empty before any modifiers run.
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == FillMethod::Radial360) {
      AddRadialFill(vh, area, uv);
    } else {
      AddLinearFill(vh, area, uv);
    }
    return;
  }
  AddLinearFill(vh, area, uv);
}

void Image::AddLinearFill(VertexHelper& vh, const Rect& area, const Rect& uv) const {
  Vector2 from{0.0f, 0.0f};
  Vector2 to{1.0f, 1.0f};
  if (type_ == ImageType::Filled && fillMethod_ != FillMethod::Radial360) {
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    // An origin that does not belong to the axis counts as the low edge, so a horizontal fill with
    // origin Bottom starts at the left. From the right, an amount of 0.3 covers 0.7 to 1.
    const bool fromEnd =
        horizontal ? fillOrigin_ == FillOrigin::Right : fillOrigin_ == FillOrigin::Top;
    float& low = horizontal ? from.x : from.y;
    float& high = horizontal ? to.x : to.y;
    if (fromEnd) {
      low = 1.0f - fillAmount_;
    } else {
      high = fillAmount_;
    }
  }
  const Color tint = color();
  const UiMeshVertex quad[4] = {
      Corner(area, uv, {from.x, from.y}, tint), Corner(area, uv, {from.x, to.y}, tint),
      Corner(area, uv, {to.x, to.y}, tint), Corner(area, uv, {to.x, from.y}, tint)};
  vh.AddQuad(quad);
}

void Image::AddRadialFill(VertexHelper& vh, const Rect& area, const Rect& uv) const {
  constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
  const Color tint = color();
  const float direction = fillClockwise_ ? -1.0f : 1.0f;
  const float start = StartAngle(fillOrigin_);
  const float sweep = 360.0f * fillAmount_;
  const auto centre = static_cast<std::uint32_t>(vh.currentVertCount());
  vh.AddVert(Corner(area, uv, {0.5f, 0.5f}, tint));
  // The boundary from the start to the end of the sweep, through every corner passed.
  vh.AddVert(Corner(area, uv, SquareExit(start * kDegrees), tint));
  float passed = 0.0f;
  // Each turn goes on to the next corner or to the end of the sweep, whichever is nearer. From
  // Bottom, clockwise with amount 0.25, start is 270 and sweep 90: the first step of 45 reaches
  // the lower left corner at 225, the second is cut to end at 180, the middle of the left edge.
  while (passed < sweep) {
    const float at = start + direction * passed;
    // The next corner lies at 45 + k * 90 degrees in the sweep's direction.
    const float phase = std::fmod(std::fmod(at - 45.0f, 90.0f) + 90.0f, 90.0f);
    float step = direction < 0.0f ? phase : 90.0f - phase;
    // Standing on a corner gives a step of zero or nearly so; going on to the following corner
    // keeps the loop moving and avoids a sliver triangle.
    if (step <= 1e-3f) step = 90.0f;
    passed = std::min(passed + step, sweep);
    vh.AddVert(Corner(area, uv, SquareExit((start + direction * passed) * kDegrees), tint));
    const int last = vh.currentVertCount() - 1;
    vh.AddTriangle(static_cast<int>(centre), last - 1, last);
  }
}

}  // namespace engine
