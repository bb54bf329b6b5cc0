#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "utility/TransformCacheBase.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace vs {

// The holder that pooled view elements wait under. It keeps its own size equal to the
// screen's drawing layer, so pooled elements keep a parent of screen size.
class ViewElementPool : public util::TransformCacheBase {
 public:
  ViewElementPool() = default;
  ViewElementPool(const ViewElementPool& other);

  void OnFrameStep() override;

  // Authoring only.
  bool EnableWidthAndHeightSyneInEditorMode = false;
  float oriX = 0.0f;
  float oriY = 0.0f;

 private:
  // The first drawing layer of the loaded scenes, looked up until one is found.
  engine::Canvas* canvas();
  engine::RectTransform* canvasRect();
  engine::RectTransform* selfRect();

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::RectTransform> canvasRect_;
  engine::Ref<engine::RectTransform> selfRect_;
  bool sizeSeen_ = false;
};

}  // namespace vs
