#pragma once

#include <cstdint>

namespace vs {

enum class EdgeEvaluationMode : std::int32_t { Off = 0, On = 1 };

// Per-edge safe-area settings: which edges keep out of the unsafe border, and their weights.
struct PerEdgeValues {
  EdgeEvaluationMode left = EdgeEvaluationMode::Off;
  EdgeEvaluationMode bottom = EdgeEvaluationMode::Off;
  EdgeEvaluationMode top = EdgeEvaluationMode::Off;
  EdgeEvaluationMode right = EdgeEvaluationMode::Off;
  float influence = 1.0f;
  float influenceLeft = 1.0f;
  float influenceBottom = 1.0f;
  float influenceTop = 1.0f;
  float influenceRight = 1.0f;
};

}  // namespace vs
