#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"
#include "utility/PaletteSet.h"

namespace engine {
class Image;
class Shadow;
}  // namespace engine

namespace util {

class Gradient;

// A data asset with a button's colours. Content gives the normal and disabled looks; the
// highlighted, pressed and selected ones add fixed offsets (per channel, unclamped).
class SelectablePalette : public engine::DataAsset {
 public:
  static constexpr const char* Main_Gradient_Color = "Main Gradient Color";
  static constexpr const char* Shadow_Image_Color = "Shadow Image Color";

  engine::Color addHighlightedColor{0.05f, 0.05f, 0.05f, 0.0f};
  engine::Color addPressedColor{0.1f, 0.1f, 0.1f, 0.0f};
  engine::Color normalColorV1;
  engine::Color normalColorV2;
  engine::Color disabledColorV1;
  engine::Color disabledColorV2;
  engine::Color shadowNormalColor;
  engine::Color shadowDisabledColor;

  engine::Color highlightedColorV1() const { return normalColorV1 + addHighlightedColor; }
  engine::Color highlightedColorV2() const { return normalColorV2 + addHighlightedColor; }
  engine::Color pressedColorV1() const { return normalColorV1 + addPressedColor; }
  engine::Color pressedColorV2() const { return normalColorV2 + addPressedColor; }
  engine::Color selectedColorV1() const { return highlightedColorV1(); }
  engine::Color selectedColorV2() const { return highlightedColorV2(); }
  engine::Color shadowHighlightedColor() const { return shadowNormalColor + addHighlightedColor; }
  engine::Color shadowPressedColor() const { return shadowNormalColor + addPressedColor; }
  engine::Color shadowSelectedColor() const { return shadowHighlightedColor(); }

  PaletteSet GetNormalColor() const;
  PaletteSet GetHighlightedColor() const;
  PaletteSet GetPressedColor() const;
  PaletteSet GetSelectedColor() const;
  PaletteSet GetDisabledColor() const;

  // Pushes the set into whichever of the three targets is given, touching only colours that
  // differ (so unchanged ones cause no rebuild).
  static void ChangeColor(const PaletteSet& paletteSet, engine::Image* shadowImage,
                          engine::Shadow* shadowComponent, Gradient* mainGradientComponent);
};

}  // namespace util
