#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/assets/DataAsset.h"

namespace engine {

// The data of a state machine: its parameters and layers. A data asset loaded from content;
// animators bind to it and follow later changes.
class AnimatorController : public DataAsset {
 public:
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  // ArgumentError for an empty or repeated name.
  void SetParameters(std::vector<AnimatorParameter> parameters);
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  // ArgumentError for a layer whose state names are empty or repeated, whose default state or
  // transition ends are not its states, or whose speeds or exit times are negative, NaN or
  // infinite.
  void SetLayers(std::vector<AnimatorLayer> layers);

  // The parameter's index, or -1.
  int FindParameter(std::string_view name) const;
  // Counts changes, so animators can tell they must bind again.
  std::uint32_t revision() const { return revision_; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::uint32_t revision_ = 0;
};

}  // namespace engine
