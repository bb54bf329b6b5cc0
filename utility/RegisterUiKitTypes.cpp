/*
 * Describes the UI helper types to the engine's type registry, giving each a string name and then
 * its enum entries, or its base class and members. RegisterUiKitTypes is the way in: it passes the
 * same registry to three local helpers, one for each group of related types, and then adds the
 * watermark enum and the sprite list itself. Where a group has both enums and classes, a class
 * follows the enums that belong to it. No state is held here, so each call makes the same
 * registrations again and the results live in the registry.
 */
#include "utility/RegisterUiKitTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/MeshModifier.h"
#include "utility/AnchorPresets.h"
#include "utility/Gradient.h"
#include "utility/PaletteControl.h"
#include "utility/PivotPresets.h"
#include "utility/SelectablePalette.h"
#include "utility/SpriteList.h"
#include "utility/TextureAndScreenUtility.h"

namespace util {

namespace {

// Both enums pass their text and their enumerator as separate arguments. Renaming an enumerator in
// C++ therefore leaves the registered text as it was, and the two have to be changed together to
// stay in step.
void RegisterPresets(engine::TypeRegistry& registry) {
  // Each string equals its enumerator letter for letter, so a name written anywhere else has to
  // use exactly this spelling.
  registry.Enum<AnchorPresets>("VandrelGames.AnchorPresets")
      .Entry("TopLeft", AnchorPresets::TopLeft)
      .Entry("TopCenter", AnchorPresets::TopCenter)
      .Entry("TopRight", AnchorPresets::TopRight)
      .Entry("MiddleLeft", AnchorPresets::MiddleLeft)
      .Entry("MiddleCenter", AnchorPresets::MiddleCenter)
      .Entry("MiddleRight", AnchorPresets::MiddleRight)
      .Entry("BottomLeft", AnchorPresets::BottomLeft)
      .Entry("BottonCenter", AnchorPresets::BottonCenter)
      .Entry("BottomRight", AnchorPresets::BottomRight)
      .Entry("BottomStretch", AnchorPresets::BottomStretch)
      .Entry("VertStretchLeft", AnchorPresets::VertStretchLeft)
      .Entry("VertStretchRight", AnchorPresets::VertStretchRight)
      .Entry("VertStretchCenter", AnchorPresets::VertStretchCenter)
      .Entry("HorStretchTop", AnchorPresets::HorStretchTop)
      .Entry("HorStretchMiddle", AnchorPresets::HorStretchMiddle)
      .Entry("HorStretchBottom", AnchorPresets::HorStretchBottom)
      .Entry("StretchAll", AnchorPresets::StretchAll)
      .Entry("UnKnown", AnchorPresets::UnKnown);
  // Three rows by three columns give nine entries, with no stretch entries as the anchors have.
  // Names such as TopLeft occur in both enums but are registered under different type names.
  registry.Enum<PivotPresets>("VandrelGames.PivotPresets")
      .Entry("TopLeft", PivotPresets::TopLeft)
      .Entry("TopCenter", PivotPresets::TopCenter)
      .Entry("TopRight", PivotPresets::TopRight)
      .Entry("MiddleLeft", PivotPresets::MiddleLeft)
      .Entry("MiddleCenter", PivotPresets::MiddleCenter)
      .Entry("MiddleRight", PivotPresets::MiddleRight)
      .Entry("BottomLeft", PivotPresets::BottomLeft)
      .Entry("BottomCenter", PivotPresets::BottomCenter)
      .Entry("BottomRight", PivotPresets::BottomRight);
}

void RegisterGradient(engine::TypeRegistry& registry) {
  // At this scope GradientMode and GradientDir are the enum types. Inside Gradient the same names
  // belong to getters, which is what the class registration below passes as
  // &Gradient::GradientMode.
  registry.Enum<GradientMode>("VandrelGames.GradientMode")
      .Entry("Global", GradientMode::Global)
      .Entry("Local", GradientMode::Local);
  registry.Enum<GradientDir>("VandrelGames.GradientDir")
      .Entry("Vertical", GradientDir::Vertical)
      .Entry("Horizontal", GradientDir::Horizontal)
      .Entry("DiagonalLeftToRight", GradientDir::DiagonalLeftToRight)
      .Entry("DiagonalRightToLeft", GradientDir::DiagonalRightToLeft);
  // The colours and modes are bound through getter and setter pairs, not as raw fields, so access
  // by these names goes through Gradient's own code. The registered names start with an underscore
  // and differ from the accessor names.
  registry.Class<Gradient>("VandrelGames.Gradient")
      .Base<engine::MeshModifier>()
      .Property("_gradientMode", &Gradient::GradientMode, &Gradient::SetGradientMode)
      .Property("_gradientDir", &Gradient::GradientDir, &Gradient::SetGradientDir)
      .Property("_overwriteAllColor", &Gradient::OverwriteAllColor, &Gradient::SetOverwriteAllColor)
      .Property("_vertex1", &Gradient::Vertex1, &Gradient::SetVertex1)
      .Property("_vertex2", &Gradient::Vertex2, &Gradient::SetVertex2)
      .Method("Refresh", &Gradient::Refresh);
}

void RegisterPalettes(engine::TypeRegistry& registry) {
  // These are plain data members, bound directly. Only the stored colours and the two offsets
  // appear: the highlighted, pressed and selected colours are computed from them on demand and
  // have no storage to bind.
  registry.Class<SelectablePalette>("VandrelGames.SelectablePalette")
      .Base<engine::DataAsset>()
      .Field("addHighlightedColor", &SelectablePalette::addHighlightedColor)
      .Field("addPressedColor", &SelectablePalette::addPressedColor)
      .Field("normalColorV1", &SelectablePalette::normalColorV1)
      .Field("normalColorV2", &SelectablePalette::normalColorV2)
      .Field("disabledColorV1", &SelectablePalette::disabledColorV1)
      .Field("disabledColorV2", &SelectablePalette::disabledColorV2)
      .Field("shadowNormalColor", &SelectablePalette::shadowNormalColor)
      .Field("shadowDisabledColor", &SelectablePalette::shadowDisabledColor);
  // The enum is nested in PaletteControl, and its registered name repeats that nesting with a dot.
  registry.Enum<PaletteControl::SelectionState>("VandrelGames.PaletteControl.SelectionState")
      .Entry("Normal", PaletteControl::SelectionState::Normal)
      .Entry("Highlighted", PaletteControl::SelectionState::Highlighted)
      .Entry("Pressed", PaletteControl::SelectionState::Pressed)
      .Entry("Selected", PaletteControl::SelectionState::Selected)
      .Entry("Disabled", PaletteControl::SelectionState::Disabled);
  // Five members are bound as fields. currentSelectionState is passed with a single accessor and
  // no setter, unlike the properties of Gradient.
  registry.Class<PaletteControl>("VandrelGames.PaletteControl")
      .Base<engine::Component>()
      .Field("gradient", &PaletteControl::gradient)
      .Field("shadowImage", &PaletteControl::shadowImage)
      .Field("shadowComponent", &PaletteControl::shadowComponent)
      .Field("palette", &PaletteControl::palette)
      .Field("selectable", &PaletteControl::selectable)
      .Property("currentSelectionState", &PaletteControl::currentSelectionState);
}

}  // namespace

void RegisterUiKitTypes(engine::TypeRegistry& registry) {
  RegisterPresets(registry);
  RegisterGradient(registry);
  RegisterPalettes(registry);
  using WaterMarkPosition = TextureAndScreenUtility::WaterMarkPosition;
  // Only the nested enum is registered here, not TextureAndScreenUtility itself, although its name
  // is part of the enum's registered name.
  registry.Enum<WaterMarkPosition>("VandrelGames.TextureAndScreenUtility.WaterMarkPosition")
      .Entry("RightTop", WaterMarkPosition::RightTop)
      .Entry("LeftTop", WaterMarkPosition::LeftTop)
      .Entry("RightBottom", WaterMarkPosition::RightBottom)
      .Entry("LeftBottom", WaterMarkPosition::LeftBottom);
  registry.Class<SpriteList>("VandrelGames.SpriteList")
      .Base<engine::DataAsset>()
      .Field("spriteList", &SpriteList::spriteList);
}

}  // namespace util
