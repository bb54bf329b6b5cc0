#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventList.h"
#include "viewsystem/ViewElementLifeCycle.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One tab of the navigation bar: an icon with a circle behind it, a label and a button that
// asks the bar for the tab's page.
class UI_NavBtn : public vs::ViewElementLifeCycle {
 public:
  std::int32_t Index = 0;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Image> ImageCircle;
  engine::Ref<engine::Text> Text;
  engine::Ref<engine::Button> Button;
  engine::Color activeColor = engine::Color::white();

  // Stores the index and listens to the button's presses; a second call replaces the listener.
  void Init(std::int32_t index);
  // Asks the bar registered with the view system for this tab's page.
  void OnClick();
  // Icon and label back to activeColor at once.
  void RefreshView();

  void OnStartShow() override;

 private:
  engine::Ref<engine::Button> listenedButton_;
  engine::EventList<>::ListenerId listener_{};
};

}  // namespace game
