#pragma once

#include <memory>
#include <string>

#include "viewsystem/PageChanger.h"

namespace vs {

// A full-page request: Show runs ViewControllerBase::ChangePage with the changer's fields.
class FullPageChanger final : public PageChanger {
 public:
  // Sets the class-wide controller and resets.
  static std::shared_ptr<FullPageChanger> Create(const engine::Ref<ViewControllerBase>& controller);

  FullPageChanger& SetPage(std::string targetPageName);
  FullPageChanger& OnStart(Callback cb);
  FullPageChanger& OnChanged(Callback cb);
  FullPageChanger& OnComplete(Callback cb);
  using PageChanger::SetIgnoreTimeScale;
  using PageChanger::SetWaitPreviousPageFinish;

  engine::RoutineHandle _Show() override;

  // Only Create makes changers.
  explicit FullPageChanger(Key) {}
};

}  // namespace vs
