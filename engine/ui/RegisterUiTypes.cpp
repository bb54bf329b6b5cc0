/*
 * Describes the UI toolkit's enums, components and one struct to a TypeRegistry, so that they can
 * be reached by string name. RegisterUiTypes is the single entry point and passes the same
 * registry through five helpers, which keep no state of their own. Each chain binds a C++ type to
 * a name, gives its base where it has one, then pairs member names with getters, setters and
 * methods. A property written through the registry therefore goes through the class's own setter,
 * with the checks and refreshes that setter does.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicHitTester.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/StyleClassList.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalMirror.h"

namespace engine {

namespace {

// Each entry pairs a name with an enumerator explicitly, so the order of the lines carries no
// meaning and the numeric values stay those of the C++ enum. An enumerator added in C++ has no
// name in the registry until it gets an entry here too.
void RegisterEnums(TypeRegistry& registry) {
  registry.Enum<RectEdge>("Engine.UI.RectEdge")
      .Entry("Left", RectEdge::Left)
      .Entry("Right", RectEdge::Right)
      .Entry("Top", RectEdge::Top)
      .Entry("Bottom", RectEdge::Bottom);
  registry.Enum<RectAxis>("Engine.UI.RectAxis")
      .Entry("Horizontal", RectAxis::Horizontal)
      .Entry("Vertical", RectAxis::Vertical);
  // Canvas exposes this enum through its "screenMatchMode" property, whose setter takes a
  // ScreenMatchMode.
  registry.Enum<ScreenMatchMode>("Engine.UI.ScreenMatchMode")
      .Entry("MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight)
      .Entry("Expand", ScreenMatchMode::Expand)
      .Entry("Shrink", ScreenMatchMode::Shrink);
  // The one name in these helpers without the "UI." part: it is "Engine.TextAnchor", so a lookup
  // under "Engine.UI.TextAnchor" would not match this entry.
  registry.Enum<TextAnchor>("Engine.TextAnchor")
      .Entry("UpperLeft", TextAnchor::UpperLeft)
      .Entry("UpperCenter", TextAnchor::UpperCenter)
      .Entry("UpperRight", TextAnchor::UpperRight)
      .Entry("MiddleLeft", TextAnchor::MiddleLeft)
      .Entry("MiddleCenter", TextAnchor::MiddleCenter)
      .Entry("MiddleRight", TextAnchor::MiddleRight)
      .Entry("LowerLeft", TextAnchor::LowerLeft)
      .Entry("LowerCenter", TextAnchor::LowerCenter)
      .Entry("LowerRight", TextAnchor::LowerRight);
  registry.Enum<ImageType>("Engine.UI.ImageType")
      .Entry("Simple", ImageType::Simple)
      .Entry("Filled", ImageType::Filled);
  registry.Enum<FillMethod>("Engine.UI.FillMethod")
      .Entry("Horizontal", FillMethod::Horizontal)
      .Entry("Vertical", FillMethod::Vertical)
      .Entry("Radial360", FillMethod::Radial360);
  // A separate enum from RectEdge although the four names are the same. "Left" here yields
  // FillOrigin::Left and there RectEdge::Left, so the type has to be known before the name can be
  // resolved.
  registry.Enum<FillOrigin>("Engine.UI.FillOrigin")
      .Entry("Left", FillOrigin::Left)
      .Entry("Right", FillOrigin::Right)
      .Entry("Bottom", FillOrigin::Bottom)
      .Entry("Top", FillOrigin::Top);
}

// The writable properties bind a getter and a setter of RectTransform directly. The last four,
// width, height, xMin and yMin, have only a getter: they are read from rect() at the moment of the
// call, so they follow the anchors and offsets and cannot be assigned. A resize goes through a
// writable property such as sizeDelta, or through one of the two methods.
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

// The scaling settings belong to the canvas's scaler, not to Canvas itself, so small lambdas
// forward to c.scaler() and make them look like the canvas's own properties. The scaler is fetched
// on each access and never stored. isRootCanvas has no setter and is read-only.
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
  // These are the group's own settings, not the combined result of the groups above it. A control
  // asks for that result through CanvasGroupState, as Selectable::IsInteractable does, so reading
  // "interactable" here can give true while a group higher up still blocks the control.
  registry.Class<CanvasGroup>("Engine.UI.CanvasGroup")
      .Base<Component>()
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                &CanvasGroup::SetIgnoreParentGroups);
  // Registered with a base and no members: it can be named and found as a component, but offers
  // nothing of its own to read or set.
  registry.Class<GraphicHitTester>("Engine.UI.GraphicHitTester").Base<Component>();
  // The list is replaced as a whole through "classes": the setter's lambda takes the vector by
  // value and moves it on, which spares a second copy of the strings. To add a single class,
  // AddClass avoids the round trip of reading the list, changing it and writing it back.
  registry.Class<StyleClassList>("Engine.UI.StyleClassList")
      .Base<Component>()
      .Property(
          "classes", [](StyleClassList& l) { return l.classes(); },
          [](StyleClassList& l, std::vector<std::string> classes) {
            l.SetClasses(std::move(classes));
          })
      .Method("AddClass", &StyleClassList::AddClass)
      .Method("HasClass", &StyleClassList::HasClass);
}

// Graphic comes before Image and Text, and MeshModifier before Shadow and VerticalMirror, so each
// base is already registered when a derived class names it. What Graphic declares, such as "color"
// and "raycastTarget", is not repeated in the derived chains.
void RegisterGraphics(TypeRegistry& registry) {
  registry.Class<Graphic>("Engine.UI.Graphic")
      .Base<Component>()
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
      .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
      .Method("SetAllDirty", &Graphic::SetAllDirty);
  // The sprite passes through the registry as a Ref<Sprite>: the getter wraps what sprite()
  // returns, and the setter moves the Ref it was given into SetSprite. The other properties need
  // no such conversion and bind the members directly.
  registry.Class<Image>("Engine.UI.Image")
      .Base<Graphic>()
      .Property(
          "sprite", [](Image& i) { return Ref<Sprite>(i.sprite()); },
          [](Image& i, Ref<Sprite> sprite) { i.SetSprite(std::move(sprite)); })
      .Property("type", &Image::type, &Image::SetType)
      .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
      .Method("SetNativeSize", &Image::SetNativeSize);
  // spriteSet uses the same Ref wrapping as the sprite of Image, while font binds its getter and
  // setter as they are.
  registry.Class<Text>("Engine.UI.Text")
      .Base<Graphic>()
      .Property("text", &Text::text, &Text::SetText)
      .Property("font", &Text::font, &Text::SetFont)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Property("wrap", &Text::wrap, &Text::SetWrap)
      .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
      .Property(
          "spriteSet", [](Text& t) { return Ref<SpriteSet>(t.spriteSet()); },
          [](Text& t, Ref<SpriteSet> sprites) { t.SetSpriteSet(std::move(sprites)); });
  // NoFactory() marks a type that serves only as a base here: the registry gets no way to create a
  // MeshModifier by itself, while Shadow and VerticalMirror below carry no such mark.
  registry.Class<MeshModifier>("Engine.UI.MeshModifier").Base<Component>().NoFactory();
  // Writes go through Shadow's setters, so a non-finite effectDistance raises ArgumentError here
  // as it does in C++, and each change marks the graphic dirty.
  registry.Class<Shadow>("Engine.UI.Shadow")
      .Base<MeshModifier>()
      .Property("effectColor", &Shadow::effectColor, &Shadow::SetEffectColor)
      .Property("effectDistance", &Shadow::effectDistance, &Shadow::SetEffectDistance)
      .Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::SetUseGraphicAlpha);
  registry.Class<VerticalMirror>("Engine.UI.VerticalMirror").Base<MeshModifier>();
}

void RegisterLayout(TypeRegistry& registry) {
  // A plain value type: Field binds the data members themselves, so no setter runs when one is
  // written. LayoutGroup takes its padding through SetPadding instead.
  registry.Struct<RectOffset>("Engine.UI.RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
  // Holds all the settings the two concrete groups share. It is marked NoFactory() because only a
  // horizontal or vertical group is meant to be created by name.
  registry.Class<LayoutGroup>("Engine.UI.LayoutGroup")
      .Base<Component>()
      .NoFactory()
      .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
      .Property("spacing", &LayoutGroup::spacing, &LayoutGroup::SetSpacing)
      .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment)
      .Property("childControlWidth", &LayoutGroup::childControlWidth,
                &LayoutGroup::SetChildControlWidth)
      .Property("childControlHeight", &LayoutGroup::childControlHeight,
                &LayoutGroup::SetChildControlHeight)
      .Property("childForceExpandWidth", &LayoutGroup::childForceExpandWidth,
                &LayoutGroup::SetChildForceExpandWidth)
      .Property("childForceExpandHeight", &LayoutGroup::childForceExpandHeight,
                &LayoutGroup::SetChildForceExpandHeight);
  // Both concrete groups add no members. They differ from each other only in their type, so a new
  // shared setting belongs in the LayoutGroup chain above.
  registry.Class<HorizontalLayoutGroup>("Engine.UI.HorizontalLayoutGroup").Base<LayoutGroup>();
  registry.Class<VerticalLayoutGroup>("Engine.UI.VerticalLayoutGroup").Base<LayoutGroup>();
  registry.Class<LayoutElement>("Engine.UI.LayoutElement")
      .Base<Component>()
      .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
      .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
      .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
      .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
      .Property("preferredHeight", &LayoutElement::preferredHeight,
                &LayoutElement::SetPreferredHeight)
      .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
      .Property("flexibleHeight", &LayoutElement::flexibleHeight,
                &LayoutElement::SetFlexibleHeight);
}

}  // namespace

// Enums go first, so they are known before the classes whose properties use them. A new helper has
// to be called from here, or its types stay unknown to the registry.
void RegisterUiTypes(TypeRegistry& registry) {
  RegisterEnums(registry);
  RegisterRectTransform(registry);
  RegisterLayers(registry);
  RegisterGraphics(registry);
  RegisterLayout(registry);
}

}  // namespace engine
