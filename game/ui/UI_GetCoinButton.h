#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace game {

// The result screen's coin label; its view element hooks do nothing.
class UI_GetCoinButton : public engine::Component,
                         public vs::IViewElementInjectable,
                         public vs::IViewElementLifeCycle {
 public:
  engine::Ref<engine::Text> text;

  // Shows `value` as a decimal number; nothing without a text.
  void SetCoinValue(std::int32_t value);

  void OnBeforeShow() override {}
  void OnBeforeLeave() override {}
  void OnStartShow() override {}
  void OnStartLeave() override {}
  void OnChangePage(bool /*show*/) override {}
  void OnChangedPage() override {}
};

}  // namespace game
