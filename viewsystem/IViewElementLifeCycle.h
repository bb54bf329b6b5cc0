#pragma once

namespace vs {

// Hook receiver of a view element: the element calls these around its page changes, shows and
// leaves (see ViewElement).
class IViewElementLifeCycle {
 public:
  virtual ~IViewElementLifeCycle() = default;

  virtual void OnBeforeShow() = 0;
  virtual void OnBeforeLeave() = 0;
  virtual void OnStartShow() = 0;
  virtual void OnStartLeave() = 0;
  virtual void OnChangePage(bool show) = 0;
  virtual void OnChangedPage() = 0;
};

}  // namespace vs
