/*
 * Gathers a button's shadow and gradient colours into one set per state and pushes such a set into
 * UI components. The sets are built on each call, so an edit to a stored colour shows in the next
 * set fetched but reaches the screen only through ChangeColor.
 */
#include "utility/SelectablePalette.h"

#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "utility/Gradient.h"

namespace util {

PaletteSet SelectablePalette::GetNormalColor() const {
  return {shadowNormalColor, normalColorV1, normalColorV2};
}

// With the default offsets a normal channel of 0.5 becomes 0.55 here and 0.6 when pressed, while
// alpha stays as it is.
PaletteSet SelectablePalette::GetHighlightedColor() const {
  return {shadowHighlightedColor(), highlightedColorV1(), highlightedColorV2()};
}

PaletteSet SelectablePalette::GetPressedColor() const {
  return {shadowPressedColor(), pressedColorV1(), pressedColorV2()};
}

PaletteSet SelectablePalette::GetSelectedColor() const {
  return {shadowSelectedColor(), selectedColorV1(), selectedColorV2()};
}

PaletteSet SelectablePalette::GetDisabledColor() const {
  return {shadowDisabledColor, disabledColorV1, disabledColorV2};
}

void SelectablePalette::ChangeColor(const PaletteSet& paletteSet, engine::Image* shadowImage,
                                    engine::Shadow* shadowComponent,
                                    Gradient* mainGradientComponent) {
  if (shadowImage != nullptr && !(shadowImage->color() == paletteSet.shadowColor))
    shadowImage->SetColor(paletteSet.shadowColor);
  if (shadowComponent != nullptr && !(shadowComponent->effectColor() == paletteSet.shadowColor))
    shadowComponent->SetEffectColor(paletteSet.shadowColor);
  // The gradient comes last, so returning here skips no other target.
  if (mainGradientComponent == nullptr) return;
  if (!(mainGradientComponent->Vertex1() == paletteSet.color1))
    mainGradientComponent->SetVertex1(paletteSet.color1);
  if (!(mainGradientComponent->Vertex2() == paletteSet.color2))
    mainGradientComponent->SetVertex2(paletteSet.color2);
}

}  // namespace util
