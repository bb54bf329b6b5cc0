#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

enum class ImageType { Simple, Filled };
// Filled images show fillAmount of the picture: a horizontal or vertical part from the origin
// edge, or a radial sweep about the centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// The edge a fill starts from: Left/Right for horizontal fills (Bottom/Top for vertical ones),
// and for radial fills the direction of the sweep's start: Bottom, Right, Top, Left.
enum class FillOrigin { Left, Right, Bottom, Top };

// A picture (a sprite, or plain white without one) stretched over the rectangle and tinted by
// the colour.
class Image : public Graphic, public ILayoutElement {
 public:
  Image() = default;
  Image(const Image& other) = default;

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Ref<Sprite> sprite);
  ImageType type() const { return type_; }
  void SetType(ImageType type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin);
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; ArgumentError for a value that is not a number.
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  // Draws the picture as large as fits inside the rectangle with its own proportions.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  // Sizes the rectangle to the picture's pixel size (nothing without a sprite).
  void SetNativeSize();

  const Texture* mainTexture() const override;
  LayoutSizes GetLayoutSizes(RectAxis axis) override;

 protected:
  void PopulateMesh(VertexHelper& vh, const Rect& rect) override;

 private:
  Rect DrawnRect(const Rect& rect) const;
  void AddLinearFill(VertexHelper& vh, const Rect& area, const Rect& uv) const;
  void AddRadialFill(VertexHelper& vh, const Rect& area, const Rect& uv) const;

  Ref<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = FillOrigin::Bottom;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
