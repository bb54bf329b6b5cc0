#include "utility/RegisterUiKitTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "utility/AnchorPresets.h"
#include "utility/PivotPresets.h"

namespace util {

namespace {

void RegisterPresets(engine::TypeRegistry& registry) {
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

}  // namespace

void RegisterUiKitTypes(engine::TypeRegistry& registry) {
  RegisterPresets(registry);
}

}  // namespace util
