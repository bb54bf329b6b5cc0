#pragma once

namespace engine {

// One of the three world or local axes.
enum class Axis { X = 0, Y = 1, Z = 2 };

}  // namespace engine
