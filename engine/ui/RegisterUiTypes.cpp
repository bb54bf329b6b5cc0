#include "engine/ui/RegisterUiTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void RegisterEnums(TypeRegistry& registry) {
  registry.Enum<RectEdge>("Engine.UI.RectEdge")
      .Entry("Left", RectEdge::Left)
      .Entry("Right", RectEdge::Right)
      .Entry("Top", RectEdge::Top)
      .Entry("Bottom", RectEdge::Bottom);
  registry.Enum<RectAxis>("Engine.UI.RectAxis")
      .Entry("Horizontal", RectAxis::Horizontal)
      .Entry("Vertical", RectAxis::Vertical);
  registry.Enum<ScreenMatchMode>("Engine.UI.ScreenMatchMode")
      .Entry("MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight)
      .Entry("Expand", ScreenMatchMode::Expand)
      .Entry("Shrink", ScreenMatchMode::Shrink);
}

void RegisterRectTransform(TypeRegistry& registry) {
  registry.Class<RectTransform>("Engine.UI.RectTransform")
      .Base<Transform>()
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition,
                &RectTransform::SetAnchoredPosition)
      .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D,
                &RectTransform::SetAnchoredPosition3D)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
      .Property("width", [](RectTransform& r) { return r.rect().width; })
      .Property("height", [](RectTransform& r) { return r.rect().height; })
      .Property("xMin", [](RectTransform& r) { return r.rect().xMin(); })
      .Property("yMin", [](RectTransform& r) { return r.rect().yMin(); })
      .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge)
      .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors);
}

void RegisterLayers(TypeRegistry& registry) {
  registry.Class<Canvas>("Engine.UI.Canvas")
      .Base<Component>()
      .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Property("isRootCanvas", &Canvas::isRootCanvas)
      .Property(
          "referenceResolution", [](Canvas& c) { return c.scaler().referenceResolution(); },
          [](Canvas& c, Vector2 v) { c.scaler().SetReferenceResolution(v); })
      .Property(
          "screenMatchMode", [](Canvas& c) { return c.scaler().screenMatchMode(); },
          [](Canvas& c, ScreenMatchMode m) { c.scaler().SetScreenMatchMode(m); })
      .Property(
          "matchWidthOrHeight", [](Canvas& c) { return c.scaler().matchWidthOrHeight(); },
          [](Canvas& c, float m) { c.scaler().SetMatchWidthOrHeight(m); });
  registry.Class<CanvasGroup>("Engine.UI.CanvasGroup")
      .Base<Component>()
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                &CanvasGroup::SetIgnoreParentGroups);
  registry.Class<GraphicHitTester>("Engine.UI.GraphicHitTester").Base<Component>();
}

void RegisterGraphics(TypeRegistry& registry) {
  registry.Class<Graphic>("Engine.UI.Graphic")
      .Base<Component>()
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
      .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
      .Method("SetAllDirty", &Graphic::SetAllDirty);
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
  RegisterEnums(registry);
  RegisterRectTransform(registry);
  RegisterLayers(registry);
  RegisterGraphics(registry);
}

}  // namespace engine
