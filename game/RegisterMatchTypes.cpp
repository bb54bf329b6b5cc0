/*
 * Describes the UI manager and three message box value types to the type registry. The public
 * function passes one registry to two file-local helpers, which work independently of each other
 * and keep nothing between calls. The strings are separate from the C++ identifiers, so renaming a
 * member leaves its registered name as it was.
 */
#include "game/RegisterMatchTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "framework/ComponentLifeCycle.h"
#include "framework/InjectAttribute.h"
#include "game/MainGamePlayData.h"
#include "game/UIManager.h"
#include "game/ui/BtnColor.h"
#include "game/ui/BtnLayout.h"
#include "game/ui/BtnWrapper.h"

namespace game {

namespace {

void RegisterUIManager(engine::TypeRegistry& registry) {
  // Mark takes no field name: its place right after gamePlaydata is what ties the inject attribute
  // to that field, so a new field must not go between them.
  registry.Class<UIManager>("VandrelGames.UIManager")
      .Base<fw::ComponentLifeCycle>()
      .Field("gamePlaydata", &UIManager::gamePlaydata)
      .Mark(fw::InjectAttribute{})
      .Method("OnPlayButtonClick", &UIManager::OnPlayButtonClick)
      .Method("OnExitGameButtonClick", &UIManager::OnExitGameButtonClick)
      .Method("OnGameResultClick", &UIManager::OnGameResultClick)
      .Method("OnGameWinBtnClick", &UIManager::OnGameWinBtnClick)
      .Method("OnGameLoseBtnClick", &UIManager::OnGameLoseBtnClick);
}

void RegisterMessageBoxValues(engine::TypeRegistry& registry) {
  // Each entry pairs a name with its enumerator explicitly, so reordering the C++ enum does not
  // shift which name means which value. A new enumerator needs its own entry here to have a name.
  registry.Enum<BtnColor>("VandrelGames.UI_MessageBox.BtnColor")
      .Entry("Primary", BtnColor::Primary)
      .Entry("Secondary", BtnColor::Secondary)
      .Entry("Success", BtnColor::Success)
      .Entry("Danger", BtnColor::Danger)
      .Entry("Warning", BtnColor::Warning);
  registry.Enum<BtnLayout>("VandrelGames.UI_MessageBox.BtnLayout")
      .Entry("Hide", BtnLayout::Hide)
      .Entry("Horizon", BtnLayout::Horizon)
      .Entry("Vertical", BtnLayout::Vertical);
  registry.Struct<BtnWrapper>("VandrelGames.UI_MessageBox.BtnWrapper")
      .Field("text", &BtnWrapper::text)
      .Field("color", &BtnWrapper::color)
      .Field("interactable", &BtnWrapper::interactable);
}

}  // namespace

void RegisterMatchTypes(engine::TypeRegistry& registry) {
  RegisterUIManager(registry);
  RegisterMessageBoxValues(registry);
}

}  // namespace game
