#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace vs {

// The layout values of one placement.
struct ViewSystemRectData {
  engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 localEulerAngles{0.0f, 0.0f, 0.0f};
  engine::Vector3 anchoredPosition{0.0f, 0.0f, 0.0f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 sizeDelta{100.0f, 100.0f};
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};

  // x and y of anchoredPosition; setting it keeps z.
  engine::Vector2 anchoredPosition2D() const;
  void SetAnchoredPosition2D(engine::Vector2 value);

  // The lower-left and upper-right edges relative to the anchors.
  engine::Vector2 offsetMin() const;
  void SetOffsetMin(engine::Vector2 value);
  engine::Vector2 offsetMax() const;
  void SetOffsetMax(engine::Vector2 value);
};

}  // namespace vs
