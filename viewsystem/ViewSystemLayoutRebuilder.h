#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Enumerator.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace vs {

// Rebuilds its element's layout one frame after the element starts to show, once the
// element's content has settled.
class ViewSystemLayoutRebuilder : public engine::Component, public IViewElementLifeCycle {
 public:
  void OnBeforeShow() override {}
  void OnBeforeLeave() override {}
  void OnStartShow() override;
  void OnStartLeave() override {}
  void OnChangePage(bool) override {}
  void OnChangedPage() override {}

 private:
  engine::Enumerator RebuildNextFrame();

  engine::Ref<engine::RectTransform> rect_;
};

}  // namespace vs
