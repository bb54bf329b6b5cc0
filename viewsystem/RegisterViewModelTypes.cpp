/*
 * Describes the view system's data model to the type registry: enumerations, layout records,
 * component overrides, page items, views and the assets that hold them. Each helper in the unnamed
 * namespace covers one of these areas, and RegisterViewModelTypes runs them from the simplest
 * values up to the assets, then adds the helper components. Records that share members name a
 * common base and list just what they add. The helpers keep no state of their own; their results
 * go into the registry passed in.
 */
#include "viewsystem/RegisterViewModelTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "viewsystem/PerEdgeValues.h"
#include "viewsystem/PlatformOption.h"
#include "viewsystem/RectFlag.h"
#include "viewsystem/ViewElementOverrideAsset.h"
#include "viewsystem/ViewPageType.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace vs {

namespace {

// Entry names are string literals beside the C++ enumerators, so a new enumerator stays unknown to
// the registry until an entry is added here. Flags() marks the enumerations whose values may be
// combined; the others hold one choice at a time.
void RegisterEnums(engine::TypeRegistry& registry) {
  registry.Enum<ViewPageType>("VandrelGames.ViewPageType")
      .Entry("FullPage", ViewPageType::FullPage)
      .Entry("Overlay", ViewPageType::Overlay);
  registry.Enum<ViewPageTransitionTimingType>("VandrelGames.ViewPageTransitionTimingType")
      .Entry("WithPervious", ViewPageTransitionTimingType::WithPervious)
      .Entry("AfterPervious", ViewPageTransitionTimingType::AfterPervious)
      .Entry("Custom", ViewPageTransitionTimingType::Custom);
  // SafePadding reads this mode once per edge: On scales the edge's safe area fraction to canvas
  // units, and other values give no padding for that edge.
  registry.Enum<EdgeEvaluationMode>("VandrelGames.EdgeEvaluationMode")
      .Entry("Off", EdgeEvaluationMode::Off)
      .Entry("On", EdgeEvaluationMode::On);
  registry.Enum<PlatformOption>("VandrelGames.PlatformOption")
      .Flags()
      .Entry("Nothing", PlatformOption::Nothing)
      .Entry("Android", PlatformOption::Android)
      .Entry("iOS", PlatformOption::iOS)
      .Entry("UWP", PlatformOption::UWP)
      .Entry("tvOS", PlatformOption::tvOS)
      .Entry("All", PlatformOption::All);
  // The named flags are single bits, apart from All, which is -1 and so has all 32 bits set.
  // SizeDelta with AnchoredPosition is 1 | 2 = 3. Taking Pivot out of All with WithoutRectFlag
  // gives -1 & ~64 = -65, which still passes HasRectFlag for the other six flags but no longer
  // equals All.
  registry.Enum<RectFlag>("VandrelGames.RectFlag")
      .Flags()
      .Entry("SizeDelta", RectFlag::SizeDelta)
      .Entry("AnchoredPosition", RectFlag::AnchoredPosition)
      .Entry("AnchorMax", RectFlag::AnchorMax)
      .Entry("AnchorMin", RectFlag::AnchorMin)
      .Entry("LocalEulerAngles", RectFlag::LocalEulerAngles)
      .Entry("LocalScale", RectFlag::LocalScale)
      .Entry("Pivot", RectFlag::Pivot)
      .Entry("All", RectFlag::All);
  // The registered name places S_Type inside PropertyOverride, although in C++ it stands directly
  // in the namespace. It is not marked with Flags(), because an override has one kind at a time;
  // _enumFlag says that the stored text is a flag number, not that the kinds combine.
  registry.Enum<S_Type>("VandrelGames.PropertyOverride.S_Type")
      .Entry("_bool", S_Type::_bool)
      .Entry("_float", S_Type::_float)
      .Entry("_int", S_Type::_int)
      .Entry("_color", S_Type::_color)
      .Entry("_objcetReferenct", S_Type::_objcetReferenct)
      .Entry("_string", S_Type::_string)
      .Entry("_enum", S_Type::_enum)
      .Entry("_vector3", S_Type::_vector3)
      .Entry("_vector2", S_Type::_vector2)
      .Entry("_enumFlag", S_Type::_enumFlag);
}

void RegisterLayoutRecords(engine::TypeRegistry& registry) {
  // The influence field weights all four edges and is multiplied with the edge's own weight in
  // SafePadding::UpdateRect. With influence 0.5 and influenceLeft 0.5, the left padding shrinks to
  // a quarter, and an influence of 0 removes the padding on every edge.
  registry.Struct<PerEdgeValues>("VandrelGames.PerEdgeValues")
      .Field("left", &PerEdgeValues::left)
      .Field("bottom", &PerEdgeValues::bottom)
      .Field("top", &PerEdgeValues::top)
      .Field("right", &PerEdgeValues::right)
      .Field("influence", &PerEdgeValues::influence)
      .Field("influenceLeft", &PerEdgeValues::influenceLeft)
      .Field("influenceBottom", &PerEdgeValues::influenceBottom)
      .Field("influenceTop", &PerEdgeValues::influenceTop)
      .Field("influenceRight", &PerEdgeValues::influenceRight);
  // The seven fields correspond by name to the seven single-bit entries of RectFlag. A new layout
  // value needs a field here and a flag there, or it could not be switched on and off by itself.
  registry.Struct<ViewSystemRectData>("VandrelGames.ViewSystemRectData")
      .Field("localScale", &ViewSystemRectData::localScale)
      .Field("localEulerAngles", &ViewSystemRectData::localEulerAngles)
      .Field("anchoredPosition", &ViewSystemRectData::anchoredPosition)
      .Field("pivot", &ViewSystemRectData::pivot)
      .Field("sizeDelta", &ViewSystemRectData::sizeDelta)
      .Field("anchorMin", &ViewSystemRectData::anchorMin)
      .Field("anchorMax", &ViewSystemRectData::anchorMax);
  // Stores rectData beside rectFlag, because the values alone do not tell which of them are meant
  // to be applied.
  registry.Struct<ViewElementTransform>("VandrelGames.ViewElementTransform")
      .Field("parent", &ViewElementTransform::parent)
      .Field("parentPath", &ViewElementTransform::parentPath)
      .Field("rectData", &ViewElementTransform::rectData)
      .Field("rectFlag", &ViewElementTransform::rectFlag);
  registry.Struct<BreakPointViewElementTransform>("VandrelGames.BreakPointViewElementTransform")
      .Field("breakPointName", &BreakPointViewElementTransform::breakPointName)
      .Field("transformData", &BreakPointViewElementTransform::transformData);
}

void RegisterComponentData(engine::TypeRegistry& registry) {
  // The value lies in ObjectReferenceValue or in StringValue depending on s_Type, so all three are
  // needed to restore an override. SetType changes just the tag and leaves the text alone, so the
  // same text is then read as another kind. defaultBindingFlags is not registered.
  registry.Struct<PropertyOverride>("VandrelGames.PropertyOverride")
      .Field("s_Type", &PropertyOverride::s_Type)
      .Field("ObjectReferenceValue", &PropertyOverride::ObjectReferenceValue)
      .Field("StringValue", &PropertyOverride::StringValue);
  // Base of the four records below that point at a component: it supplies the transform path,
  // component type and property name, and each of them registers just its additions. Renaming a
  // field here affects all four.
  registry.Struct<ViewSystemComponentData>("VandrelGames.ViewSystemComponentData")
      .Field("targetTransformPath", &ViewSystemComponentData::targetTransformPath)
      .Field("targetComponentType", &ViewSystemComponentData::targetComponentType)
      .Field("targetPropertyName", &ViewSystemComponentData::targetPropertyName);
  registry.Struct<ViewElementNavigationData>("VandrelGames.ViewElementNavigationData")
      .Base<ViewSystemComponentData>()
      .Field("mode", &ViewElementNavigationData::mode);
  registry.Struct<ViewElementNavigationTarget>("VandrelGames.ViewElementNavigationTarget")
      .Base<ViewSystemComponentData>()
      .Field("viewPageItemId", &ViewElementNavigationTarget::viewPageItemId);
  registry.Struct<ViewElementEventData>("VandrelGames.ViewElementEventData")
      .Base<ViewSystemComponentData>()
      .Field("scriptName", &ViewElementEventData::scriptName)
      .Field("methodName", &ViewElementEventData::methodName);
  registry.Struct<ViewElementPropertyOverrideData>("VandrelGames.ViewElementPropertyOverrideData")
      .Base<ViewSystemComponentData>()
      .Field("Value", &ViewElementPropertyOverrideData::Value);
  // Has no ViewSystemComponentData base, since it points at no component itself; it groups
  // navigation entries under the id of one page item.
  registry
      .Struct<ViewElementNavigationDataViewState>("VandrelGames.ViewElementNavigationDataViewState")
      .Field("viewPageItemId", &ViewElementNavigationDataViewState::viewPageItemId)
      .Field("navigationDatas", &ViewElementNavigationDataViewState::navigationDatas);
}

void RegisterPageItem(engine::TypeRegistry& registry) {
  // The names parent and parentPath also occur in ViewElementTransform, but those are separate
  // members of a separate record, so changing one entry does not change the other. The flag beside
  // transformData is called transformFlag here and rectFlag there.
  registry.Struct<ViewPageItem>("VandrelGames.ViewPageItem")
      .Field("Id", &ViewPageItem::Id)
      .Field("name", &ViewPageItem::name)
      .Field("viewElementObject", &ViewPageItem::viewElementObject)
      .Field("overrideDatas", &ViewPageItem::overrideDatas)
      .Field("eventDatas", &ViewPageItem::eventDatas)
      .Field("parent", &ViewPageItem::parent)
      .Field("parentPath", &ViewPageItem::parentPath)
      .Field("transformData", &ViewPageItem::transformData)
      .Field("transformFlag", &ViewPageItem::transformFlag)
      .Field("defaultTransformDatas", &ViewPageItem::defaultTransformDatas)
      .Field("breakPointViewElementTransforms", &ViewPageItem::breakPointViewElementTransforms)
      .Field("TweenTime", &ViewPageItem::TweenTime)
      .Field("easeType", &ViewPageItem::easeType)
      .Field("delayIn", &ViewPageItem::delayIn)
      .Field("delayOut", &ViewPageItem::delayOut)
      .Field("navigationDatas", &ViewPageItem::navigationDatas)
      .Field("excludePlatform", &ViewPageItem::excludePlatform)
      .Field("sortingOrder", &ViewPageItem::sortingOrder);
}

void RegisterViews(engine::TypeRegistry& registry) {
  // View goes in ahead of ViewPage and ViewState, which take name and viewPageItems from it and so
  // do not list them again.
  registry.Struct<View>("VandrelGames.View")
      .Field("name", &View::name)
      .Field("viewPageItems", &View::viewPageItems);
  registry.Struct<ViewPage>("VandrelGames.ViewPage")
      .Base<View>()
      .Field("customPageTransitionWaitTime", &ViewPage::customPageTransitionWaitTime)
      .Field("viewState", &ViewPage::viewState)
      .Field("viewPageType", &ViewPage::viewPageType)
      .Field("viewPageTransitionTimingType", &ViewPage::viewPageTransitionTimingType)
      .Field("canvasSortOrder", &ViewPage::canvasSortOrder)
      .Field("edgeValues", &ViewPage::edgeValues)
      .Field("flipPadding", &ViewPage::flipPadding)
      .Field("IsNavigation", &ViewPage::IsNavigation)
      .Field("_firstSelectSetting", &ViewPage::_firstSelectSetting)
      .Field("navigationDatasForViewState", &ViewPage::navigationDatasForViewState);
  registry.Struct<ViewState>("VandrelGames.ViewState")
      .Base<View>()
      .Field("targetFrameRate", &ViewState::targetFrameRate);
  // The save records wrap a page or a state together with its node position instead of deriving
  // from it, which keeps the position out of ViewPage and ViewState themselves.
  registry.Struct<ViewPageSaveData>("VandrelGames.ViewPageSaveData")
      .Field("nodePosition", &ViewPageSaveData::nodePosition)
      .Field("viewPage", &ViewPageSaveData::viewPage);
  registry.Struct<ViewStateSaveData>("VandrelGames.ViewStateSaveData")
      .Field("nodePosition", &ViewStateSaveData::nodePosition)
      .Field("viewState", &ViewStateSaveData::viewState);
}

void RegisterAssets(engine::TypeRegistry& registry) {
  registry.Struct<ViewSystemBaseSetting>("VandrelGames.ViewSystemBaseSetting")
      .Field("UseNavigationSetting", &ViewSystemBaseSetting::UseNavigationSetting)
      .Field("ViewControllerObjectPath", &ViewSystemBaseSetting::ViewControllerObjectPath)
      .Field("UIRoot", &ViewSystemBaseSetting::UIRoot)
      .Field("UIRootScene", &ViewSystemBaseSetting::UIRootScene)
      .Field("_maxWaitingTime", &ViewSystemBaseSetting::_maxWaitingTime)
      .Field("minimumTimeInterval", &ViewSystemBaseSetting::minimumTimeInterval)
      .Field("userBreakPoints", &ViewSystemBaseSetting::userBreakPoints);
  // The viewStates and viewPages getters have no written return type, so they return by value, and
  // assignment goes through SetViewStates or SetViewPages. Registering them as plain fields would
  // bypass whatever those setters do. globalSetting has no such step and is a direct field.
  registry.Class<ViewSystemSaveData>("VandrelGames.ViewSystemSaveData")
      .Base<engine::DataAsset>()
      .Field("globalSetting", &ViewSystemSaveData::globalSetting)
      .Property(
          "viewStates", [](ViewSystemSaveData& data) { return data.viewStates; },
          &ViewSystemSaveData::SetViewStates)
      .Property(
          "viewPages", [](ViewSystemSaveData& data) { return data.viewPages; },
          &ViewSystemSaveData::SetViewPages);
  registry.Class<ViewElementOverrideAsset>("VandrelGames.ViewElementOverrideAsset")
      .Base<engine::DataAsset>()
      .Field("targetViewElement", &ViewElementOverrideAsset::targetViewElement)
      .Field("viewElementOverride", &ViewElementOverrideAsset::viewElementOverride);
  // A component, unlike the asset above it, so its override data belongs to an instance on a scene
  // object.
  registry.Class<ViewElementOverrideHelper>("VandrelGames.ViewElementOverrideHelper")
      .Base<engine::Component>()
      .Field("overrideData", &ViewElementOverrideHelper::overrideData);
}

}  // namespace

// Keep a base ahead of the records built on it when adding types, as the steps do now with View
// and ViewSystemComponentData. A second run is held off by the BeginModule check in RegisterTypes,
// not here.
void RegisterViewModelTypes(engine::TypeRegistry& registry) {
  RegisterEnums(registry);
  RegisterLayoutRecords(registry);
  RegisterComponentData(registry);
  RegisterPageItem(registry);
  RegisterViews(registry);
  RegisterAssets(registry);
  RegisterViewHelperTypes(registry);
}

}  // namespace vs
