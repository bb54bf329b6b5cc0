#pragma once

namespace fw {

// Something an executor can step: resumed once per pass with the pass's time step.
class IResumable {
 public:
  virtual ~IResumable() = default;
  virtual bool Finished() const = 0;
  virtual void Resume(float delta) = 0;
};

}  // namespace fw
