#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/InplaceFunction.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"

namespace util {
class WaitForStandardWait;
}

namespace vs {

class ViewControllerBase;

// A reusable page request built with chained calls and sent with Show:
//   ViewControllerBase::FullPageChanger()->SetPage("Play").OnComplete(done).Show();
// Changers come from the controller's pools (ViewControllerBase::FullPageChanger(),
// OverlayPageChanger()). While `_OnComplete` holds its default, the changer goes back to its
// pool when the request completes; a callback set with OnComplete replaces that default, and
// the changer is then not reused.
class PageChanger : public std::enable_shared_from_this<PageChanger> {
 public:
  // Callables of up to 64 bytes are kept in place: making, copying and passing a request's
  // callbacks allocates nothing.
  using Callback = engine::InplaceFunction<void()>;

  virtual ~PageChanger() = default;

  // The controller every changer talks to, set by each construction.
  static inline engine::Ref<ViewControllerBase> _viewController;

  // Back to the defaults: no callbacks, the pooling completion, no page, time scale ignored,
  // no wait for the previous page.
  virtual void Reset();

  PageChanger& SetPage(std::string targetPageName);
  PageChanger& OnStart(Callback cb);
  PageChanger& OnChanged(Callback cb);
  PageChanger& OnComplete(Callback cb);
  PageChanger& SetWaitPreviousPageFinish(bool wait);
  PageChanger& SetIgnoreTimeScale(bool ignoreTimeScale);

  // Sends the request: the handle of its routine, or an empty one when it was refused.
  engine::RoutineHandle Show();
  // The same request, as a wait object (hosted by the controller) that routines can yield
  // until the request's routine ends.
  std::shared_ptr<util::WaitForStandardWait> Show(bool customYieldInstruction);

  // The changer's own show; the base sends nothing.
  virtual engine::RoutineHandle _Show() { return {}; }

  Callback _OnStart;
  Callback _OnChanged;
  Callback _OnComplete;
  std::string _targetPage;
  bool _ignoreTimeScale = true;
  bool _waitPreviousPageFinish = false;

 protected:
  // The key of the changers' constructors, which only they can name.
  struct Key {
    explicit Key() = default;
  };

  PageChanger() = default;

  // The completion to hand to a request: `_OnComplete`, or, while it holds the pooling
  // default, a callback that keeps this changer alive until it is back in its pool.
  Callback RequestCompletion();
  // The controller, or nullptr with an error when there is none.
  static ViewControllerBase* Controller();

 private:
  // The pooling default of `_OnComplete`.
  struct ReturnToPool {
    std::weak_ptr<PageChanger> changer;
    void operator()() const;
  };
};

}  // namespace vs
