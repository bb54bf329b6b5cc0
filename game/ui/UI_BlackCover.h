#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "viewsystem/IViewElementInjectable.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace game {

// The black cover that the result sequence fades; its view element hooks do nothing.
class UI_BlackCover : public engine::Component,
                      public vs::IViewElementInjectable,
                      public vs::IViewElementLifeCycle {
 public:
  engine::Ref<engine::Image> blackCover;

  void OnBeforeShow() override;
  void OnBeforeLeave() override;
  void OnStartShow() override;
  void OnStartLeave() override;
  void OnChangePage(bool show) override;
  void OnChangedPage() override;
};

}  // namespace game
