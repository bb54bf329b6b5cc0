#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/ViewElementLifeCycle.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class UI_NavBtn;

// The lobby's tab bar. Tab i opens navPageNames[i]; the selected tab's icon rises and takes
// IconColorSelected over a circle while its label fades, and a highlight glides under it with a
// filler panel stretched on either side.
class UI_NavigationBar : public vs::ViewElementLifeCycle, public vs::IViewElementInjectable {
 public:
  static constexpr float kSelectionTime = 0.4f;

  // Class-wide: overlay pages, and overlay states, that leave when the tab changes.
  static inline std::vector<std::string> leaveIfNavigationChange;
  static inline std::vector<std::string> leaveStateIfNavigationChange;
  static inline const std::array<std::string, 3> navPageNames{"Welcome_P1", "Welcome_P2",
                                                              "Welcome_P3"};

  engine::Ref<engine::RectTransform> navBgLRect;
  engine::Ref<engine::RectTransform> navBgRRect;
  engine::Ref<engine::RectTransform> navBgCenterRect;
  engine::Ref<engine::SceneObject> NavBtnRoot;
  std::vector<engine::Ref<UI_NavBtn>> NavBtns;
  engine::Color IconColorSelected{52.0f / 255.0f, 98.0f / 255.0f, 110.0f / 255.0f, 1.0f};
  float navWidth = 0.0f;
  std::int32_t currentIndex = 0;
  float navTargetPosition = 0.0f;
  float leftTargetWidth = 0.0f;
  float rightTargetWidth = 0.0f;
  engine::Sequence moveSequence;
  float NavIconYSelected = 2.0f;
  float NavIconYNormal = -42.0f;
  engine::Sequence previewSequence;
  float previewAmount = 0.0f;

  // GoToPage(page, navPageNames[page]); false for a page without a name.
  bool GoToPage(std::int32_t page);
  // False for a tab out of range, the selected tab, or while a full-page change runs; false
  // with a logged error, changing nothing, when the selection could not be animated (icon
  // heights or selection colour not finite); otherwise changes the page, animates the selection
  // and returns true.
  bool GoToPage(std::int32_t page, const std::string& pageName);
  // Selects `index` and animates icons, circles and labels over `time` seconds.
  // ArgumentError, before anything changes, for a tab out of range, a time that is not finite
  // and 0 or more, or icon heights or a selection colour that are not finite.
  void MoveBackground(std::int32_t index, float time = kSelectionTime);
  void Preview(float progress);
  // Leaves the listed overlays, then changes the full page to `page`.
  void TransitionUI(const std::string& page);
  // The lower edge offset of `rt` to `bottom`; its horizontal offset stays.
  static void SetBottom(engine::RectTransform& rt, float bottom);

  void OnCreated() override;
  void OnFrameStep() override;
  void OnStartShow() override;

 private:
  void WatchNavWidth();
  void LeaveListedOverlays();
  // Joins the selection tweens of `index` to `sequence`.
  void JoinSelection(engine::Sequence& sequence, std::int32_t index, float time) const;
  bool IsTab(std::int32_t index) const;
  // What keeps the selection from being animated (a non-finite icon height or selection
  // colour), or nullptr.
  const char* SelectionLookFault() const;
  void MoveHighlight(engine::RectTransform& highlight, float targetX);
  void FitFillers(float highlightX, float highlightWidth);

  // The show's tweens when no selection animation was running to take them.
  engine::Sequence showSequence_;
};

}  // namespace game
